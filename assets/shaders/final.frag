// HDR to the screen in one pass: edge smoothing (#define SMOOTH_EDGES, for scenes that
// are not multisampled), bloom (#define BLOOM), exposure, ACES tone mapping, grading,
// vignette, sRGB. With #define SAME_SIZE the scene has the output's size, so its pixels
// are read unfiltered (a software rasteriser's filtered tap reads and weighs four).
// Variants rather than uniform switches: software rasterisers run both sides of a branch.
in vec2 vUv;
layout(location = 0) out vec4 fragColor;

uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform vec2 uSceneTexel;      // 1 / scene size
uniform float uBloomIntensity;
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

// Linear 0..1 to sRGB from square roots (Ian Taylor's fit, within 0.4/255 of the exact
// curve); a power per channel costs far more on software rasterisers.
vec3 LinearToSrgbFast(vec3 c) {
    vec3 s1 = sqrt(c);
    vec3 s2 = sqrt(s1);
    vec3 s3 = sqrt(s2);
    vec3 curve = 0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * s3;
    return mix(curve, c * 12.92, lessThanEqual(c, vec3(0.0031308)));
}

#if defined(SMOOTH_EDGES)
// Brightness as tone mapping will show it, for finding edges.
float EdgeLuma(vec3 hdr) {
    float y = dot(hdr, vec3(0.299, 0.587, 0.114));
    return sqrt(y / (1.0 + y));
}

// Lottes' fast approximate anti-aliasing, its smallest form: four neighbours find the edge
// and its direction, two filtered taps along the edge blend. The neighbours are the four
// corners (each a filtered tap, the mean of 2 x 2 pixels) or, at the output's size, the
// four diagonal pixels, unfiltered. No early way out: a software rasteriser would run the
// blend anyway.
vec3 SmoothEdges(vec3 centre) {
#if defined(SAME_SIZE)
    // Held inside the image: a read past its edge is undefined.
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    ivec2 low = max(pixel - 1, ivec2(0));
    ivec2 high = min(pixel + 1, textureSize(uScene, 0) - 1);
    float lNw = EdgeLuma(texelFetch(uScene, low, 0).rgb);
    float lNe = EdgeLuma(texelFetch(uScene, ivec2(high.x, low.y), 0).rgb);
    float lSw = EdgeLuma(texelFetch(uScene, ivec2(low.x, high.y), 0).rgb);
    float lSe = EdgeLuma(texelFetch(uScene, high, 0).rgb);
    float lM = EdgeLuma(centre);
    vec2 dir = vec2((lSw + lSe) - (lNw + lNe), (lNw + lSw) - (lNe + lSe));
#else
    float lNw = EdgeLuma(texture(uScene, vUv + vec2(-0.5, -0.5) * uSceneTexel).rgb);
    float lNe = EdgeLuma(texture(uScene, vUv + vec2(0.5, -0.5) * uSceneTexel).rgb);
    float lSw = EdgeLuma(texture(uScene, vUv + vec2(-0.5, 0.5) * uSceneTexel).rgb);
    float lSe = EdgeLuma(texture(uScene, vUv + vec2(0.5, 0.5) * uSceneTexel).rgb);
    float lM = EdgeLuma(centre);
    vec2 dir = vec2((lSw + lSe) - (lNw + lNe), (lNw + lSw) - (lNe + lSe));
#endif
    float lMin = min(lM, min(min(lNw, lNe), min(lSw, lSe)));
    float lMax = max(lM, max(max(lNw, lNe), max(lSw, lSe)));
    float reduce = max((lNw + lNe + lSw + lSe) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uSceneTexel;
    vec3 along = 0.5 * (texture(uScene, vUv - dir * (1.0 / 6.0)).rgb + texture(uScene, vUv + dir * (1.0 / 6.0)).rgb);
    return mix(centre, along, step(max(0.05, lMax * 0.125), lMax - lMin));
}
#endif

void main() {
#if defined(SAME_SIZE)
    vec3 hdr = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#else
    vec3 hdr = texture(uScene, vUv).rgb;
#endif
#if defined(SMOOTH_EDGES)
    hdr = SmoothEdges(hdr);
#endif
#if defined(BLOOM)
    hdr += texture(uBloom, vUv).rgb * uBloomIntensity;
#endif
    hdr *= uExposure * uColorFilter;
    vec3 display = LinearToSrgbFast(AcesFitted(hdr));
    float grey = dot(display, vec3(0.2126, 0.7152, 0.0722));
    display = mix(vec3(grey), display, uSaturation);
    display = (display - 0.5) * uContrast + 0.5;
    vec2 fromCentre = vUv - 0.5;
    display *= 1.0 - uVignette * smoothstep(0.2, 0.75, dot(fromCentre, fromCentre) * 2.0);
    fragColor = vec4(clamp(display, 0.0, 1.0), 1.0);
}
