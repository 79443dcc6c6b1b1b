in vec3 vRay;
layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = vec4(SkyColor(normalize(vRay), true), 1.0);
}
