// A separable Gaussian blur step along uDirection (in texels).
in vec2 vUv;
layout(location = 0) out vec4 fragColor;

uniform sampler2D uSource;
uniform vec2 uDirection;

void main() {
    const float w0 = 0.2270270270;
    const float w1 = 0.3162162162;
    const float w2 = 0.0702702703;
    vec3 c = texture(uSource, vUv).rgb * w0;
    c += texture(uSource, vUv + uDirection * 1.3846153846).rgb * w1;
    c += texture(uSource, vUv - uDirection * 1.3846153846).rgb * w1;
    c += texture(uSource, vUv + uDirection * 3.2307692308).rgb * w2;
    c += texture(uSource, vUv - uDirection * 3.2307692308).rgb * w2;
    fragColor = vec4(c, 1.0);
}
