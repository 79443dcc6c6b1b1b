// HDR to the screen: bloom, exposure, ACES tone mapping, grading, vignette, sRGB.
in vec2 vUv;
layout(location = 0) out vec4 fragColor;

uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity; // 0: no bloom
uniform float uExposure;       // linear multiplier
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uColorFilter;     // linear
uniform float uVignette;       // 0..1

// Stephen Hill's fit of the ACES reference rendering and output transforms.
vec3 AcesFitted(vec3 color) {
    const mat3 inputMatrix = mat3(0.59719, 0.07600, 0.02840, 0.35458, 0.90834, 0.13383, 0.04823, 0.01566, 0.83777);
    const mat3 outputMatrix = mat3(1.60475, -0.10208, -0.00327, -0.53108, 1.10813, -0.07276, -0.07367, -0.00605, 1.07602);
    color = inputMatrix * color;
    vec3 a = color * (color + 0.0245786) - 0.000090537;
    vec3 b = color * (0.983729 * color + 0.4329510) + 0.238081;
    return clamp(outputMatrix * (a / b), 0.0, 1.0);
}

void main() {
    vec3 hdr = texture(uScene, vUv).rgb;
    if (uBloomIntensity > 0.0) hdr += texture(uBloom, vUv).rgb * uBloomIntensity;
    hdr *= uExposure * uColorFilter;
    vec3 mapped = AcesFitted(hdr);
    vec3 display = LinearToSrgb(mapped);
    float grey = dot(display, vec3(0.2126, 0.7152, 0.0722));
    display = mix(vec3(grey), display, uSaturation);
    display = (display - 0.5) * uContrast + 0.5;
    vec2 fromCentre = vUv - 0.5;
    display *= 1.0 - uVignette * smoothstep(0.2, 0.75, dot(fromCentre, fromCentre) * 2.0);
    fragColor = vec4(clamp(display, 0.0, 1.0), 1.0);
}
