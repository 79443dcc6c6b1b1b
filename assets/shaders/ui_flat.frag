// Canvas quads that cover their whole area with their vertex colours (the cells of the
// backgrounds): the colour, dithered so the gradients show no bands. sRGB, or linear for
// world canvases.
in vec4 vColor;
layout(location = 0) out vec4 fragColor;

uniform int uLinearOutput;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

void main() {
    vec3 color = clamp(vColor.rgb + (Hash(gl_FragCoord.xy) - 0.5) / 255.0, 0.0, 1.0);
    if (uLinearOutput == 1) color = SrgbToLinear(color);
    fragColor = vec4(color, vColor.a);
}
