// The procedural sky: a zenith-to-horizon gradient, the ground colour below, a glow
// around the sun and its disc. Colours are linear; the result is HDR.
uniform vec3 uSkyTint;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSunDirection; // towards the sun
uniform vec3 uSunColor;     // linear, times intensity
uniform float uSunSize;
uniform float uSunConvergence;
uniform float uAtmosphere;
uniform float uSkyExposure;

vec3 SkyColor(vec3 dir, bool withSun) {
    float y = dir.y;
    float height = pow(clamp(y, 0.0, 1.0), 0.5 / max(uAtmosphere, 0.05));
    vec3 sky = mix(uSkyHorizon, uSkyTint, smoothstep(0.0, 1.0, height));
    float below = clamp(-y * 12.0, 0.0, 1.0);
    sky = mix(sky, uSkyGround, below);
    float toSun = max(dot(dir, uSunDirection), 0.0);
    // Powers by squaring: far cheaper than pow on software rasterisers.
    float toSun2 = toSun * toSun;
    float toSun4 = toSun2 * toSun2;
    float toSun8 = toSun4 * toSun4;
    float toSun64 = toSun8 * toSun8;
    toSun64 *= toSun64;
    toSun64 *= toSun64;
    vec3 glow = uSunColor * (toSun4 * toSun2 * 0.25 + toSun64 * 0.5) * (1.0 - below);
    sky += glow;
    if (withSun) {
        float disc = smoothstep(1.0 - uSunSize * uSunSize * 0.5, 1.0 - uSunSize * uSunSize * 0.5 / uSunConvergence, toSun);
        sky += uSunColor * disc * 40.0 * (1.0 - below);
    }
    return sky * uSkyExposure;
}

// A cheaper sky for reflections on every surface: the gradient without sun disc or glow.
vec3 SkyReflection(vec3 dir) {
    float height = sqrt(clamp(dir.y, 0.0, 1.0));
    vec3 sky = mix(uSkyHorizon, uSkyTint, height);
    return mix(sky, uSkyGround, clamp(-dir.y * 12.0, 0.0, 1.0)) * uSkyExposure;
}
