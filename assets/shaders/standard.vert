// The mesh program's vertex stage. Variants (ShadingVariant) #define SHADOWS 0..3.
// Draws are instanced: each instance brings its own model and normal matrices.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;        // per instance; locations 3..6
layout(location = 7) in mat3 aNormalMatrix; // per instance; locations 7..9

uniform mat4 uViewProjection;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;

#if defined(SHADOWS) && SHADOWS > 0
uniform mat4 uShadowMatrix;        // world to shadow-map texture space
uniform float uShadowNormalOffset; // metres
uniform vec3 uSunDirection;        // towards the sun
out vec3 vShadowCoord;             // the sun's projection is orthographic: no divide
#endif

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
#if defined(SHADOWS) && SHADOWS > 0
    // Pushed out along the normal, more on faces that turn from the sun, against acne.
    vec3 n = normalize(vNormal);
    float nDotL = clamp(dot(n, uSunDirection), 0.0, 1.0);
    vShadowCoord = (uShadowMatrix * vec4(world.xyz + n * (uShadowNormalOffset * (1.0 - nDotL * 0.5)), 1.0)).xyz;
#endif
    gl_Position = uViewProjection * world;
}
