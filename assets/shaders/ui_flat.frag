// Canvas quads that cover their whole area with their vertex colours (the cells of the
// backgrounds, and the insides of opaque boxes): the colour, dithered so the gradients
// show no bands. sRGB, or linear for world canvases.
in vec4 vColor;
layout(location = 0) out vec4 fragColor;

// Interleaved gradient noise: a dither with no sine, which a software rasterizer pays for.
float Hash(vec2 p) { return fract(52.9829189 * fract(dot(p, vec2(0.06711056, 0.00583715)))); }

void main() {
    vec3 color = clamp(vColor.rgb + (Hash(gl_FragCoord.xy) - 0.5) / 255.0, 0.0, 1.0);
#ifdef UI_LINEAR_OUTPUT
    color = SrgbToLinear(color);
#endif
    fragColor = vec4(color, vColor.a);
}
