// Canvas quads, for every ui program (background cells, boxes, icons, glyphs, images).
// Screen canvases arrive in output pixels (origin bottom left, y up); world canvases in
// canvas units, placed by uTransform.
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal; // canvas units from the widget's centre
layout(location = 2) in vec2 aUv;    // glyphs, icons: atlas pixels; images: 0..1; boxes: x is the shadow flag
layout(location = 3) in vec4 aColor; // sRGB, straight alpha (normalised bytes)
layout(location = 4) in vec4 aShape; // half width, half height, corner radius, ring width
layout(location = 5) in vec4 aTone;  // shade at the bottom, shade at the top, rim light, gloss
layout(location = 6) in vec4 aRing;  // ring alpha, inside alpha, inside shade, glow
layout(location = 7) in vec4 aFill;  // direction x, y, limit, mode (0 linear, +-1 radial)

uniform mat4 uTransform; // aPosition to clip space

out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vTone;
flat out vec4 vRing;
flat out vec4 vFill;

void main() {
    vLocal = aLocal;
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vTone = aTone;
    vRing = aRing;
    vFill = aFill;
    gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
