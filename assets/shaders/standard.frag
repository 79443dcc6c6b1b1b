// Metallic/glossiness shading: GGX highlights, Lambert diffuse, the sun with PCF shadows,
// point lights, hemisphere ambient and sky reflections, fog.
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;

layout(location = 0) out vec4 fragColor;

uniform vec4 uColor;      // linear, alpha
uniform float uMetallic;
uniform float uGlossiness;
uniform vec3 uEmission;   // linear
uniform sampler2D uMainTex;
uniform int uUnlit;

uniform vec3 uCameraPosition;
uniform vec3 uAmbientSky;     // linear, times intensity
uniform vec3 uAmbientGround;
uniform float uReflectionIntensity;

uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform int uShadowTaps;      // 0 no shadows, else the PCF grid width (1 to 3)
uniform float uShadowTexel;   // 1 / resolution
uniform float uShadowNormalOffset; // metres
uniform float uShadowStrength;
uniform float uShadowDistance; // metres; shadows fade out before it
uniform int uReceiveShadows;

const int kMaxPointLights = 8;
uniform int uPointCount;
uniform vec3 uPointPosition[kMaxPointLights];
uniform vec3 uPointColor[kMaxPointLights];
uniform float uPointRange[kMaxPointLights];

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
    return f0 + (1.0 - f0) * pow(1.0 - cosTheta, 5.0);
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

// The sun's shadow: a k x k grid of filtered (2 x 2 compare) taps 1.5 texels apart.
float SunShadow(vec3 normal, float nDotL, float viewDistance) {
    if (uShadowTaps <= 0 || uReceiveShadows == 0) return 1.0;
    vec3 offsetPosition = vWorldPosition + normal * uShadowNormalOffset * (1.0 - nDotL * 0.5);
    vec4 p = uShadowMatrix * vec4(offsetPosition, 1.0);
    vec3 coord = p.xyz / p.w;
    if (coord.x <= 0.0 || coord.x >= 1.0 || coord.y <= 0.0 || coord.y >= 1.0 || coord.z >= 1.0) return 1.0;
    coord.z -= 0.0008;
    float lit = 0.0;
    float centre = float(uShadowTaps - 1) * 0.5;
    for (int y = 0; y < uShadowTaps; ++y)
        for (int x = 0; x < uShadowTaps; ++x) {
            vec2 offset = (vec2(float(x), float(y)) - centre) * (1.5 * uShadowTexel);
            lit += texture(uShadowMap, vec3(coord.xy + offset, coord.z));
        }
    lit /= float(uShadowTaps * uShadowTaps);
    float fade = clamp((uShadowDistance - viewDistance) / (uShadowDistance * 0.1), 0.0, 1.0);
    return mix(1.0, lit, uShadowStrength * fade);
}

void main() {
    vec4 texel = texture(uMainTex, vUv);
    vec3 albedo = uColor.rgb * texel.rgb;
    float alpha = uColor.a * texel.a;
    vec3 toCamera = uCameraPosition - vWorldPosition;
    float viewDistance = length(toCamera);
    if (uUnlit != 0) {
        fragColor = vec4(ApplyFog(albedo + uEmission, viewDistance), alpha);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 v = toCamera / max(viewDistance, 1e-5);
    if (dot(n, v) < 0.0 && alpha < 1.0) n = -n; // thin blended surfaces seen from behind
    float nDotV = clamp(dot(n, v), 1e-4, 1.0);
    float metallic = clamp(uMetallic, 0.0, 1.0);
    float roughness = clamp(1.0 - uGlossiness, 0.03, 1.0);
    float a = roughness * roughness;
    vec3 f0 = mix(vec3(0.04), albedo, metallic);
    vec3 diffuseColor = albedo * (1.0 - metallic);

    vec3 color = vec3(0.0);
    // The sun.
    vec3 l = uSunDirection;
    float nDotL = clamp(dot(n, l), 0.0, 1.0);
    if (nDotL > 0.0) {
        vec3 h = normalize(l + v);
        float nDotH = clamp(dot(n, h), 0.0, 1.0);
        vec3 f = FresnelSchlick(f0, clamp(dot(l, h), 0.0, 1.0));
        vec3 highlight = DistributionGgx(nDotH, a) * VisibilitySmith(nDotV, nDotL, a) * f;
        float shadow = SunShadow(n, nDotL, viewDistance);
        color += (diffuseColor * (1.0 - f) + PI * highlight) * uSunColor * nDotL * shadow;
    }
    // Point lights.
    for (int i = 0; i < kMaxPointLights; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointPosition[i] - vWorldPosition;
        float d = length(toLight);
        vec3 pl = toLight / max(d, 1e-4);
        float pnDotL = clamp(dot(n, pl), 0.0, 1.0);
        float ratio = d / max(uPointRange[i], 1e-3);
        float falloff = clamp(1.0 - ratio * ratio * ratio * ratio, 0.0, 1.0);
        float attenuation = falloff * falloff / (1.0 + d * d);
        vec3 ph = normalize(pl + v);
        vec3 pf = FresnelSchlick(f0, clamp(dot(pl, ph), 0.0, 1.0));
        vec3 pointHighlight = DistributionGgx(clamp(dot(n, ph), 0.0, 1.0), a) * VisibilitySmith(nDotV, max(pnDotL, 1e-4), a) * pf;
        color += (diffuseColor * (1.0 - pf) + PI * pointHighlight) * uPointColor[i] * pnDotL * attenuation;
    }
    // Ambient from the sky above and the ground below, and sky reflections.
    vec3 hemisphere = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    color += diffuseColor * hemisphere;
    vec3 r = reflect(-v, n);
    vec3 blurredSky = mix(uAmbientGround, uAmbientSky, clamp(r.y * 0.5 + 0.5, 0.0, 1.0));
    vec3 environment = mix(SkyReflection(r), blurredSky, roughness);
    color += environment * EnvironmentBrdf(f0, roughness, nDotV) * uReflectionIntensity;
    color += uEmission;
    fragColor = vec4(ApplyFog(color, viewDistance), alpha);
}
