// Effects: flat quads, soft round puffs (smoke: lit as a ball by the sun and the
// ambient light, faded out toward the ground they sink into) and strips faded at
// their edges (trails, skid marks).
in vec2 vUv;
in vec4 vColor;
in float vDistance;
in float vGround;
layout(location = 0) out vec4 fragColor;

uniform int uShape;    // 0 flat, 1 soft round puff, 2 strip faded at its edges
uniform vec3 uLight;   // linear light on lit effects (marks, unlit puffs); 1 for glowing ones
uniform int uLitPuff;  // 1: puffs take uAmbient and the sun instead of uLight
uniform vec3 uAmbient; // linear, times intensity
uniform vec3 uViewRight;
uniform vec3 uViewUp;
uniform vec3 uViewBack; // toward the camera

void main() {
    float alpha = vColor.a * smoothstep(0.0, 1.0, vGround);
    vec3 light = uLight;
    if (uShape == 1) {
        vec2 p = vUv * 2.0 - 1.0;
        float r2 = dot(p, p);
        float edge = clamp(1.0 - r2, 0.0, 1.0);
        alpha *= edge * edge; // dense in the middle, nothing at the rim
        if (uLitPuff == 1) {
            vec3 n = uViewRight * p.x + uViewUp * p.y + uViewBack * sqrt(edge);
            // Wrapped: smoke lets light through, so the far side is dim, not black.
            float facing = clamp((dot(n, uSunDirection) + 0.6) / 1.6, 0.0, 1.0);
            light = uAmbient + uSunColor * (0.15 + 0.7 * facing);
        }
    } else if (uShape == 2) {
        alpha *= smoothstep(0.0, 0.25, vUv.x) * smoothstep(1.0, 0.75, vUv.x);
    }
    if (alpha <= 0.002) discard;
    fragColor = vec4(ApplyFog(vColor.rgb * light, vDistance), alpha);
}
