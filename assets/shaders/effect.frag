in vec2 vUv;
in vec4 vColor;
in float vDistance;
layout(location = 0) out vec4 fragColor;

uniform int uShape;  // 0 flat, 1 soft round puff, 2 strip faded at its edges
uniform vec3 uLight; // linear light on lit effects (smoke, marks); 1 for glowing ones

void main() {
    float alpha = vColor.a;
    if (uShape == 1) {
        float r = length(vUv * 2.0 - 1.0);
        alpha *= smoothstep(1.0, 0.2, r);
    } else if (uShape == 2) {
        alpha *= smoothstep(0.0, 0.25, vUv.x) * smoothstep(1.0, 0.75, vUv.x);
    }
    if (alpha <= 0.002) discard;
    fragColor = vec4(ApplyFog(vColor.rgb * uLight, vDistance), alpha);
}
