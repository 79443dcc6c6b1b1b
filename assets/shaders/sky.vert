// A triangle over the whole screen at the far plane, with the view ray at each corner.
// The inverse projection's w is the same all over the far plane, so the divided ray
// interpolates exactly and the fragment only normalises it.
out vec3 vRay;

uniform mat4 uInverseViewProjection; // of the view without its translation

void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
