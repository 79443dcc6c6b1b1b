// Metallic/glossiness shading: GGX highlights, Lambert diffuse, the sun with PCF shadows,
// point lights, hemisphere ambient and reflections (of the environment cube map, blurred
// by roughness through its mips, or of the sky's gradient), fog; or unlit colour.
// Variants (ShadingVariant) #define UNLIT, TEXTURED, SHADOWS 0..3, POINT_LIGHTS,
// ENVIRONMENT_MAP and FOG_FORMULA,
// and the code has no other branches: software rasterisers run both sides of each.
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;

layout(location = 0) out vec4 fragColor;

uniform vec4 uColor;      // linear, alpha
uniform float uMetallic;
uniform float uGlossiness;
uniform vec3 uEmission;   // linear
uniform sampler2D uMainTex;

uniform vec3 uCameraPosition;
uniform vec3 uAmbientSky;     // linear, times intensity
uniform vec3 uAmbientGround;
uniform float uReflectionIntensity;

#if defined(ENVIRONMENT_MAP)
uniform samplerCube uEnvironment; // linear HDR, world directions
uniform float uEnvironmentLods;   // its last mip level
#endif

#if defined(SHADOWS) && SHADOWS > 0
in vec3 vShadowCoord;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;   // 1 / resolution
uniform float uShadowStrength;
uniform float uShadowDistance; // metres; shadows fade out before it
#endif

#if defined(POINT_LIGHTS)
const int kMaxPointLights = 8;
uniform int uPointCount;
uniform vec3 uPointPosition[kMaxPointLights];
uniform vec3 uPointColor[kMaxPointLights];
uniform float uPointRange[kMaxPointLights];
#endif

float DistributionGgx(float nDotH, float alpha) {
    float a2 = alpha * alpha;
    float d = nDotH * nDotH * (a2 - 1.0) + 1.0;
    return a2 / (PI * d * d);
}

float VisibilitySmith(float nDotV, float nDotL, float alpha) {
    float a2 = alpha * alpha;
    float gv = nDotL * sqrt(nDotV * nDotV * (1.0 - a2) + a2);
    float gl = nDotV * sqrt(nDotL * nDotL * (1.0 - a2) + a2);
    return 0.5 / max(gv + gl, 1e-5);
}

vec3 FresnelSchlick(vec3 f0, float cosTheta) {
    float m = 1.0 - cosTheta;
    float m2 = m * m;
    return f0 + (1.0 - f0) * (m2 * m2 * m);
}

// Split-sum environment response, fitted (no lookup texture needed).
vec3 EnvironmentBrdf(vec3 f0, float roughness, float nDotV) {
    const vec4 c0 = vec4(-1.0, -0.0275, -0.572, 0.022);
    const vec4 c1 = vec4(1.0, 0.0425, 1.04, -0.04);
    vec4 r = roughness * c0 + c1;
    float a004 = min(r.x * r.x, exp2(-9.28 * nDotV)) * r.x + r.y;
    vec2 ab = vec2(-1.04, 1.04) * a004 + r.zw;
    return f0 * ab.x + ab.y;
}

// The sun's shadow. One filtered tap (SHADOWS 1) is already a 2 x 2 compare; SHADOWS 2
// and 3 put a grid of SHADOWS x SHADOWS such taps 1.5 texels apart. Everything in view out to uShadowDistance lies inside the map
// (it is fitted around that slice of the view) and the fade is 0 beyond it, so the
// lookup needs no bounds test.
float SunShadow(float viewDistance) {
#if defined(SHADOWS) && SHADOWS > 0
    vec3 coord = vec3(vShadowCoord.xy, min(vShadowCoord.z - 0.0008, 1.0));
#if SHADOWS == 1
    float lit = texture(uShadowMap, coord);
#else
    float lit = 0.0;
    const float centre = float(SHADOWS - 1) * 0.5;
    for (int y = 0; y < SHADOWS; ++y)
        for (int x = 0; x < SHADOWS; ++x) {
            vec2 offset = (vec2(float(x), float(y)) - centre) * (1.5 * uShadowTexel);
            lit += texture(uShadowMap, vec3(coord.xy + offset, coord.z));
        }
    lit /= float(SHADOWS * SHADOWS);
#endif
    float fade = clamp((uShadowDistance - viewDistance) / (uShadowDistance * 0.1), 0.0, 1.0);
    return mix(1.0, lit, uShadowStrength * fade);
#else
    return 1.0;
#endif
}

// The light a surface sends to the eye from one light of colour `radiance` along `l`.
vec3 DirectLight(vec3 n, vec3 v, vec3 l, vec3 radiance, vec3 diffuseColor, vec3 f0, float a, float nDotV) {
    float nDotL = clamp(dot(n, l), 0.0, 1.0);
    vec3 h = normalize(l + v);
    float nDotH = clamp(dot(n, h), 0.0, 1.0);
    vec3 f = FresnelSchlick(f0, clamp(dot(l, h), 0.0, 1.0));
    vec3 highlight = DistributionGgx(nDotH, a) * VisibilitySmith(nDotV, max(nDotL, 1e-4), a) * f;
    return (diffuseColor * (1.0 - f) + PI * highlight) * radiance * nDotL;
}

void main() {
#if defined(TEXTURED)
    vec4 texel = texture(uMainTex, vUv);
#else
    vec4 texel = vec4(1.0);
#endif
    vec3 albedo = uColor.rgb * texel.rgb;
    float alpha = uColor.a * texel.a;
    vec3 toCamera = uCameraPosition - vWorldPosition;
    float viewDistance = length(toCamera);
#if defined(UNLIT)
    fragColor = vec4(ApplyFog(albedo + uEmission, viewDistance), alpha);
#else
    vec3 n = normalize(vNormal);
    vec3 v = toCamera / max(viewDistance, 1e-5);
    // Thin blended surfaces seen from behind light as their front.
    n *= (dot(n, v) < 0.0 && alpha < 1.0) ? -1.0 : 1.0;
    float nDotV = clamp(dot(n, v), 1e-4, 1.0);
    float metallic = clamp(uMetallic, 0.0, 1.0);
    float roughness = clamp(1.0 - uGlossiness, 0.03, 1.0);
    float a = roughness * roughness;
    vec3 f0 = mix(vec3(0.04), albedo, metallic);
    vec3 diffuseColor = albedo * (1.0 - metallic);

    vec3 color = DirectLight(n, v, uSunDirection, uSunColor * SunShadow(viewDistance), diffuseColor, f0, a, nDotV);
#if defined(POINT_LIGHTS)
    for (int i = 0; i < uPointCount; ++i) { // at most kMaxPointLights
        vec3 toLight = uPointPosition[i] - vWorldPosition;
        float d = length(toLight);
        float ratio = d / max(uPointRange[i], 1e-3);
        float ratio2 = ratio * ratio;
        float falloff = clamp(1.0 - ratio2 * ratio2, 0.0, 1.0);
        float attenuation = falloff * falloff / (1.0 + d * d);
        color += DirectLight(n, v, toLight / max(d, 1e-4), uPointColor[i] * attenuation, diffuseColor, f0, a, nDotV);
    }
#endif
    // Ambient from the sky above and the ground below, and sky reflections.
    vec3 hemisphere = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    color += diffuseColor * hemisphere;
    vec3 r = reflect(-v, n);
#if defined(ENVIRONMENT_MAP)
    vec3 environment = textureLod(uEnvironment, r, roughness * uEnvironmentLods).rgb;
#else
    vec3 blurredSky = mix(uAmbientGround, uAmbientSky, clamp(r.y * 0.5 + 0.5, 0.0, 1.0));
    vec3 environment = mix(SkyReflection(r), blurredSky, roughness);
#endif
    color += environment * EnvironmentBrdf(f0, roughness, nDotV) * uReflectionIntensity;
    color += uEmission;
    fragColor = vec4(ApplyFog(color, viewDistance), alpha);
#endif
}
