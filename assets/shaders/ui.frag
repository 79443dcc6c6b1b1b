// Canvas quads. One path for every pixel, with no branching on the kind of quad: a
// software rasterizer (Mesa's llvmpipe) runs every side of a branch. A quad is a glyph
// (coverage from the atlas), a box (a rounded rectangle or a ring of one, shaded by
// numbers) or an icon (a signed distance from the atlas's icon strip); the weights in
// vKind pick one. Shading multiplies the widget's tint.
// Colours are sRGB and the screen pass blends them as they are; world canvases convert
// to linear for the HDR scene.
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vTone;
flat in vec4 vRing;
flat in vec4 vFill;
flat in vec4 vKind;
layout(location = 0) out vec4 fragColor;

uniform sampler2D uAtlas;  // glyph coverage, and icon distances in a strip below the glyphs
uniform vec2 uAtlasSize;   // pixels
uniform float uIconDecode; // icon units of distance per unit of red
uniform int uLinearOutput;

const float kShadowDrop = 6.0;  // canvas units
const float kShadowBlur = 18.0; // canvas units
const float kGlowReach = 14.0;  // canvas units

// 0..4 anticlockwise from +x, rising with the true angle (cheaper than atan).
float DiamondAngle(vec2 v) {
    float r = v.x / max(abs(v.x) + abs(v.y), 1e-6);
    return mix(3.0 + r, 1.0 - r, step(0.0, v.y));
}

// Above 0 where the fill leaves the pixel out.
float OutsideFill(vec2 p) {
    float linear = dot(p, vFill.xy) - vFill.z;
    vec2 from = vFill.xy; // the radial fill's start direction
    vec2 q = vec2(dot(p, from), vFill.w * (from.x * p.y - from.y * p.x));
    float radial = DiamondAngle(vec2(q.x, -q.y)) - vFill.z; // clockwise when vFill.w is 1
    return mix(linear, radial, abs(vFill.w));
}

void main() {
    float px = max(length(fwidth(vLocal)) * 0.7071, 1e-4); // one output pixel in canvas units
    vec2 h = vShape.xy;

    // Box.
    float d = SdRoundBox(vLocal, h, vShape.z);
    float t = clamp(vLocal.y / h.y * 0.5 + 0.5, 0.0, 1.0); // 0 at the bottom, 1 at the top
    float solid = Cover(d, px);
    float ringWidth = vShape.w;
    float ring = mix(solid, Cover(abs(d + ringWidth * 0.5) - ringWidth * 0.5, px), step(1e-4, ringWidth));
    float edge = ring * vRing.x;
    float inside = solid * (1.0 - ring) * vRing.y;
    float boxAlpha = edge + inside;
    float boxShade = (edge * mix(vTone.x, vTone.y, t) + inside * vRing.z) / max(boxAlpha, 1e-4);
    float glow = vRing.w * (1.0 - smoothstep(0.0, kGlowReach, d)) * step(0.0, d);
    boxAlpha += glow * (1.0 - boxAlpha);
    float rim = 1.0 - smoothstep(0.0, max(2.5, 1.5 * px), -d); // a hairline just inside the edge
    float boxLight = vTone.z * rim * (0.4 + 0.6 * t) + vTone.w * smoothstep(0.55, 0.9, t);

    // Icon and glyph.
    float atlas = texture(uAtlas, vUv / uAtlasSize).r;
    float iconAlpha = Cover((0.5 - atlas) * uIconDecode, px / min(h.x, h.y));

    float alpha = vKind.x * atlas + vKind.y * boxAlpha + vKind.z * iconAlpha;
    float shade = vKind.x + vKind.y * boxShade + vKind.z;
    vec4 color = vec4(vColor.rgb * shade + vKind.y * boxLight, vColor.a * alpha);

    float flags = vKind.w;
    float shadowOn = mod(flags, 2.0); // a soft black shadow under a box
    float sd = SdRoundBox(vLocal - vec2(0.0, -kShadowDrop), h, vShape.z);
    float shadow = shadowOn * 0.32 * vColor.a * (1.0 - smoothstep(-kShadowBlur * 0.3, kShadowBlur, sd));
    float under = color.a + shadow * (1.0 - color.a);
    color.rgb *= color.a / max(under, 1e-4);
    color.a = under;

    // Discarded last: the derivatives and samples above need every pixel of the block.
    if (OutsideFill(vLocal) > 0.0 || color.a <= 0.002) discard;
    color.rgb = clamp(color.rgb, 0.0, 1.0);
    if (uLinearOutput == 1) color.rgb = SrgbToLinear(color.rgb);
    fragColor = color;
}
