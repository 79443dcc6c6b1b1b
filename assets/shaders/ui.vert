// Canvas quads: widget sprites and text glyphs. Screen canvases arrive in output pixels
// (origin bottom left, y up); world canvases in canvas units, placed by uTransform.
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal; // shapes: canvas units from the rect centre; glyphs: atlas pixels
layout(location = 2) in vec4 aColor; // sRGB, straight alpha
layout(location = 3) in vec4 aShape; // half width, half height (canvas units), corner radius, fill amount
layout(location = 4) in vec4 aStyle; // shape, fill method, fill origin, flags

uniform mat4 uTransform; // aPosition to clip space

out vec2 vLocal;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vStyle;

void main() {
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vStyle = aStyle;
    gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
