// Canvas images of their own texture (RawImage): the texture times the widget's tint.
// An sRGB texture reads back linear, so the screen pass (which blends sRGB) turns it
// back; world canvases stay linear.
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;

uniform sampler2D uImage;
uniform int uImageDecoded; // 1: the texture is sRGB and reads back linear

void main() {
    vec4 texel = texture(uImage, vUv);
    vec3 linear = uImageDecoded == 1 ? texel.rgb : SrgbToLinear(texel.rgb);
#ifdef UI_LINEAR_OUTPUT
    vec3 color = linear * SrgbToLinear(vColor.rgb);
#else
    vec3 color = LinearToSrgb(linear) * vColor.rgb;
#endif
    fragColor = vec4(color, texel.a * vColor.a);
}
