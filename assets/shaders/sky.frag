in vec2 vNdc;
layout(location = 0) out vec4 fragColor;

uniform mat4 uInverseViewProjection; // of the view without its translation

void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w);
    fragColor = vec4(SkyColor(dir, true), 1.0);
}
