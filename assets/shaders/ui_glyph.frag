// Canvas text: a glyph's coverage from the atlas times the label's colour (sRGB; linear
// for world canvases). Nothing else, so a label's pixels cost one texture read.
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;

uniform sampler2D uAtlas; // glyph coverage
uniform vec2 uAtlasSize;  // pixels

void main() {
    float coverage = texture(uAtlas, vUv / uAtlasSize).r;
    vec3 color = vColor.rgb;
#ifdef UI_LINEAR_OUTPUT
    color = SrgbToLinear(color);
#endif
    fragColor = vec4(color, vColor.a * coverage);
}
