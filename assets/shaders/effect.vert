// Effects made on the CPU each frame: particles, trails, skid marks.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor; // linear, alpha
layout(location = 3) in float aGround; // height above the ground fade's foot, in fade heights

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;

out vec2 vUv;
out vec4 vColor;
out float vDistance;
out float vGround;

void main() {
    vUv = aUv;
    vColor = aColor;
    vGround = aGround;
    vDistance = length(aPosition - uCameraPosition);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
