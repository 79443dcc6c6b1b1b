// Shared helpers. Each program is this file's dialect header (GLSL 330 core or 300 es)
// followed by the files it lists, so nothing here may rely on one dialect alone.
const float PI = 3.14159265;

vec3 SrgbToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}

vec3 LinearToSrgb(vec3 c) {
    c = max(c, vec3(0.0));
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

// Fog. Programs that #define FOG_FORMULA (0 off, 1 linear, 2 exponential, 3 exponential
// squared) compute only that one; the others choose on uFogMode (-1 off, 0 linear, 1
// exponential, 2 exponential squared).
uniform vec3 uFogColor;   // linear
uniform vec3 uFogParams;  // density, start, end (metres)

#if defined(FOG_FORMULA)
vec3 ApplyFog(vec3 color, float distance) {
#if FOG_FORMULA == 1
    float visible = clamp((uFogParams.z - distance) / max(uFogParams.z - uFogParams.y, 0.001), 0.0, 1.0);
#elif FOG_FORMULA == 2
    float visible = exp(-uFogParams.x * distance);
#elif FOG_FORMULA == 3
    float visible = exp(-(uFogParams.x * distance) * (uFogParams.x * distance));
#else
    float visible = 1.0;
#endif
    return mix(uFogColor, color, visible);
}
#else
uniform int uFogMode;

vec3 ApplyFog(vec3 color, float distance) {
    if (uFogMode < 0) return color;
    float visible;
    if (uFogMode == 0) visible = clamp((uFogParams.z - distance) / max(uFogParams.z - uFogParams.y, 0.001), 0.0, 1.0);
    else if (uFogMode == 1) visible = exp(-uFogParams.x * distance);
    else visible = exp(-(uFogParams.x * distance) * (uFogParams.x * distance));
    return mix(uFogColor, color, visible);
}
#endif
