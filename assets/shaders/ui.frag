// Canvas sprites and glyphs. A sprite's shading multiplies the widget's tint (white
// shows the sprite as drawn); a glyph's atlas coverage takes the text colour. Colours
// are sRGB and the screen pass blends them as they are; world canvases convert to
// linear for the HDR scene.
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vShape; // half width, half height (canvas units), corner radius, fill amount
flat in vec4 vStyle; // shape, fill method, fill origin, flags
layout(location = 0) out vec4 fragColor;

uniform sampler2D uAtlas;
uniform vec2 uAtlasSize; // pixels
uniform int uLinearOutput;

const int FLAG_CLOCKWISE = 1;
const int FLAG_SHADOW = 2;
const float kShadowDrop = 6.0;  // canvas units
const float kShadowBlur = 18.0; // canvas units
const float kFocusWidth = 4.0;  // canvas units

// Coverage of a pixel `px` wide at signed distance d.
float Cover(float d, float px) { return clamp(0.5 - d / px, 0.0, 1.0); }

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

bool InsideFill(vec2 p, vec2 h, float fill, int method, int origin, bool clockwise) {
    if (fill >= 1.0) return true;
    if (method == 0) return (origin == 1 ? h.x - p.x : p.x + h.x) <= 2.0 * h.x * fill;
    if (method == 1) return (origin == 1 ? h.y - p.y : p.y + h.y) <= 2.0 * h.y * fill;
    vec2 from = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
    float angle = atan(from.x * p.y - from.y * p.x, dot(from, p)); // counter-clockwise from the origin
    if (clockwise) angle = -angle;
    if (angle < 0.0) angle += 2.0 * PI;
    return angle <= fill * 2.0 * PI;
}

struct Look {
    vec3 shade; // multiplies the tint
    float alpha;
    vec3 add; // light on top of the tinted colour
};

Look Flat(float alpha) { return Look(vec3(1.0), alpha, vec3(0.0)); }

Look Panel(vec2 p, vec2 h, float r, float px) {
    float d = SdRoundBox(p, h, r);
    float t = clamp(p.y / h.y * 0.5 + 0.5, 0.0, 1.0); // 0 at the bottom, 1 at the top
    float rim = 1.0 - smoothstep(0.0, max(2.5, 1.5 * px), -d); // a hairline just inside the edge
    return Look(vec3(mix(0.9, 1.0, t)), Cover(d, px), vec3(0.07 * rim * (0.4 + 0.6 * t)));
}

Look BarFill(vec2 p, vec2 h, float px) {
    float d = SdRoundBox(p, h, min(h.x, h.y));
    float t = clamp(p.y / h.y * 0.5 + 0.5, 0.0, 1.0);
    return Look(vec3(mix(0.78, 1.0, t)), Cover(d, px), vec3(0.1 * smoothstep(0.55, 0.9, t)));
}

// A light outline around a dark, see-through trough.
Look BarFrame(vec2 p, vec2 h, float px) {
    float d = SdRoundBox(p, h, min(h.x, h.y));
    float width = max(2.0, 0.08 * h.y * 2.0);
    float ring = 0.6 * Cover(abs(d + width * 0.5) - width * 0.5, px);
    float trough = 0.4 * Cover(d, px) * (1.0 - ring);
    float alpha = ring + trough;
    return Look(vec3((ring + 0.1 * trough) / max(alpha, 1e-4)), alpha, vec3(0.0));
}

Look Coin(vec2 n, float pxn) {
    float r = length(n);
    float inner = Cover(r - 0.74, pxn);
    float groove = Cover(abs(r - 0.74) - 0.045, pxn);
    float star = Cover(SdStar5(n - vec2(0.0, -0.04), 0.44, 0.45), pxn);
    float shade = mix(mix(mix(1.0, 0.86, inner), 0.66, groove), 1.0, star);
    return Look(vec3(shade), Cover(r - 0.94, pxn), vec3(0.0));
}

Look FocusRing(vec2 p, vec2 h, float r, float px) {
    float d = SdRoundBox(p, h, r);
    float width = max(kFocusWidth, 1.5 * px);
    float ring = Cover(abs(d) - width * 0.5, px);
    float glow = 0.35 * exp(-max(d, 0.0) / 5.0) * step(0.0, d);
    return Look(vec3(1.0), ring + glow * (1.0 - ring), vec3(0.0));
}

float Glow(vec2 uv, vec2 at, vec2 radius) {
    vec2 d = (uv - at) / radius;
    return exp(-dot(d, d));
}

// Thin diagonal streaks in some lanes, stronger towards the bottom: motion, not noise.
float Streaks(vec2 uv, float aspect) {
    float u = (uv.x * aspect - uv.y * 0.55) * 5.0;
    float lane = floor(u);
    float along = fract(u);
    float on = step(0.6, Hash(vec2(lane, 7.0)));
    float line = smoothstep(0.0, 0.015, along) * (1.0 - smoothstep(0.015, 0.05, along));
    return on * line * (1.0 - uv.y);
}

// Full-screen backgrounds: their own colours (sRGB), then the tint.
Look Background(int shape, vec2 uv, float aspect) {
    vec3 color;
    float alpha = 1.0;
    vec2 wide = vec2(aspect, 1.0);
    if (shape == SHAPE_BACKDROP) {
        color = mix(vec3(0.04, 0.05, 0.09), vec3(0.12, 0.16, 0.26), uv.y);
        color += vec3(0.16, 0.26, 0.45) * 0.35 * Glow(uv * wide, vec2(0.5 * aspect, 1.05), vec2(0.9, 0.6));
    } else if (shape == SHAPE_LOADING_BACKGROUND) {
        color = mix(vec3(0.02, 0.03, 0.07), vec3(0.09, 0.12, 0.22), uv.y);
        color += vec3(0.91, 0.35, 0.12) * 0.22 * Glow(uv * wide, vec2(0.5 * aspect, -0.1), vec2(1.0, 0.45));
        color += vec3(0.03) * Streaks(uv, aspect);
    } else if (shape == SHAPE_SPLASH_BACKGROUND) {
        color = mix(vec3(0.03, 0.02, 0.07), vec3(0.15, 0.08, 0.22), uv.y);
        color += vec3(0.95, 0.38, 0.14) * 0.3 * Glow(uv * wide, vec2(0.5 * aspect, -0.05), vec2(1.1, 0.5));
        color += vec3(0.55, 0.12, 0.45) * 0.2 * Glow(uv * wide, vec2(0.85 * aspect, 1.0), vec2(0.8, 0.5));
        color += vec3(0.04) * Streaks(uv, aspect);
    } else { // the dimming behind a dialog, darker at the edges
        color = vec3(0.02, 0.03, 0.06);
        vec2 fromCentre = (uv - 0.5) * wide;
        alpha = mix(0.6, 0.86, smoothstep(0.2, 0.9, length(fromCentre)));
    }
    color += (Hash(gl_FragCoord.xy) - 0.5) / 255.0; // dither: no bands in the gradients
    return Look(color, alpha, vec3(0.0));
}

Look ShapeLook(int shape, vec2 p, vec2 h, float radius, float px) {
    if (shape == SHAPE_RECT) return Flat(1.0);
    if (shape == SHAPE_ROUNDED_PANEL) return Panel(p, h, radius, px);
    if (shape == SHAPE_BAR_FILL) return BarFill(p, h, px);
    if (shape == SHAPE_BAR_FRAME) return BarFrame(p, h, px);
    if (shape == SHAPE_FOCUS_RING) return FocusRing(p, h, radius, px);
    if (shape >= SHAPE_BACKDROP) return Background(shape, p / h * 0.5 + 0.5, h.x / h.y);
    float side = min(h.x, h.y);
    vec2 n = p / side;
    float pxn = px / side;
    if (shape == SHAPE_COIN) return Coin(n, pxn);
    return Flat(Cover(IconDistance(shape, n), pxn));
}

void main() {
    int shape = int(vStyle.x + 0.5);
    float px = max(length(fwidth(vLocal)) * 0.7071, 1e-4); // one output pixel in local units
    vec4 color;
    if (shape == SHAPE_GLYPH) {
        float coverage = texture(uAtlas, vLocal / uAtlasSize).r;
        color = vec4(vColor.rgb, vColor.a * coverage);
    } else {
        vec2 h = vShape.xy;
        int flags = int(vStyle.w + 0.5);
        if (!InsideFill(vLocal, h, vShape.w, int(vStyle.y + 0.5), int(vStyle.z + 0.5), (flags & FLAG_CLOCKWISE) != 0))
            discard;
        Look look = ShapeLook(shape, vLocal, h, vShape.z, px);
        color = vec4(vColor.rgb * look.shade + look.add, vColor.a * look.alpha);
        if ((flags & FLAG_SHADOW) != 0) { // a soft black shadow under the shape
            float sd = SdRoundBox(vLocal - vec2(0.0, -kShadowDrop), h, vShape.z);
            float shadow = 0.32 * vColor.a * (1.0 - smoothstep(-kShadowBlur * 0.3, kShadowBlur, sd));
            float alpha = color.a + shadow * (1.0 - color.a);
            color.rgb *= color.a / max(alpha, 1e-4);
            color.a = alpha;
        }
    }
    if (color.a <= 0.002) discard;
    color.rgb = clamp(color.rgb, 0.0, 1.0);
    if (uLinearOutput == 1) color.rgb = SrgbToLinear(color.rgb);
    fragColor = color;
}
