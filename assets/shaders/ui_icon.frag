// Canvas icons: the icon's signed distance, baked in the strip below the glyphs of the
// atlas, gives a crisp edge at any size; the fill leaves part of it out. The colour is
// the widget's tint (sRGB; linear for world canvases).
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vFill;
layout(location = 0) out vec4 fragColor;

uniform sampler2D uAtlas;  // icon distances in a strip below the glyphs
uniform vec2 uAtlasSize;   // pixels
uniform float uIconDecode; // icon units of distance per unit of red

void main() {
    float px = max(length(fwidth(vLocal)) * 0.7071, 1e-4); // one output pixel in canvas units
    float distance = texture(uAtlas, vUv / uAtlasSize).r;
    float alpha = Cover((0.5 - distance) * uIconDecode, px / min(vShape.x, vShape.y));
    if (OutsideFill(vLocal, vFill) > 0.0 || alpha <= 0.002) discard;
    vec3 color = vColor.rgb;
#ifdef UI_LINEAR_OUTPUT
    color = SrgbToLinear(color);
#endif
    fragColor = vec4(color, vColor.a * alpha);
}
