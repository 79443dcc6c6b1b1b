// Shadow casters, instanced: each instance brings its model matrix.
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel; // per instance; locations 3..6

uniform mat4 uViewProjection; // the sun's

void main() {
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
