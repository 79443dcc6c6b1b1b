// Bakes the icons into the icon atlas, one square cell each (row by row from the bottom
// left): red holds the signed distance (0.5 on the outline, falling outwards). A cell
// spans -uReach..uReach of its icon's square.
layout(location = 0) out vec4 fragColor;

uniform float uCell;   // pixels a side
uniform int uColumns;
uniform float uReach;  // icon units from the cell centre to its edge
uniform float uEncode; // red per icon unit of distance

void main() {
    vec2 cell = floor(gl_FragCoord.xy / uCell);
    int icon = int(cell.x) + int(cell.y) * uColumns;
    vec2 n = (fract(gl_FragCoord.xy / uCell) * 2.0 - 1.0) * uReach;
    fragColor = vec4(clamp(0.5 - IconDistance(icon, n) * uEncode, 0.0, 1.0), 0.0, 0.0, 1.0);
}
