// Canvas boxes: a rounded rectangle or a ring of one, shaded by numbers (panels, bars,
// circles' rings, the focus outline), with a soft shadow under it or a glow around it.
// Each kind of quad has its own program, so the work here is only what a box needs: a
// software rasterizer (Mesa's llvmpipe) runs every side of a branch on every pixel.
// Colours are sRGB and the screen pass blends them as they are; world canvases convert
// to linear for the HDR scene.
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vTone;
flat in vec4 vRing;
flat in vec4 vFill;
layout(location = 0) out vec4 fragColor;


const float kShadowDrop = 6.0;  // canvas units
const float kShadowBlur = 18.0; // canvas units
const float kGlowReach = 14.0;  // canvas units

void main() {
    float px = max(length(fwidth(vLocal)) * 0.7071, 1e-4); // one output pixel in canvas units
    vec2 h = vShape.xy;

    float d = SdRoundBox(vLocal, h, vShape.z);
    float t = clamp(vLocal.y / h.y * 0.5 + 0.5, 0.0, 1.0); // 0 at the bottom, 1 at the top
    float solid = Cover(d, px);
    float ringWidth = vShape.w;
    float ring = mix(solid, Cover(abs(d + ringWidth * 0.5) - ringWidth * 0.5, px), step(1e-4, ringWidth));
    float edge = ring * vRing.x;
    float inside = solid * (1.0 - ring) * vRing.y;
    float alpha = edge + inside;
    float shade = (edge * mix(vTone.x, vTone.y, t) + inside * vRing.z) / max(alpha, 1e-4);
    float glow = vRing.w * (1.0 - smoothstep(0.0, kGlowReach, d)) * step(0.0, d);
    alpha += glow * (1.0 - alpha);
    float rim = 1.0 - smoothstep(0.0, max(2.5, 1.5 * px), -d); // a hairline just inside the edge
    float light = vTone.z * rim * (0.4 + 0.6 * t) + vTone.w * smoothstep(0.55, 0.9, t);
    vec4 color = vec4(vColor.rgb * shade + light, vColor.a * alpha);

    float sd = SdRoundBox(vLocal - vec2(0.0, -kShadowDrop), h, vShape.z);
    float shadow = vUv.x * 0.32 * vColor.a * (1.0 - smoothstep(-kShadowBlur * 0.3, kShadowBlur, sd));
    float under = color.a + shadow * (1.0 - color.a);
    color.rgb *= color.a / max(under, 1e-4);
    color.a = under;

    // Discarded last: the derivatives above need every pixel of the block.
    if (OutsideFill(vLocal, vFill) > 0.0 || color.a <= 0.002) discard;
    color.rgb = clamp(color.rgb, 0.0, 1.0);
#ifdef UI_LINEAR_OUTPUT
    color.rgb = SrgbToLinear(color.rgb);
#endif
    fragColor = color;
}
