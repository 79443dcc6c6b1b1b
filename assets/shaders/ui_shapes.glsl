// Signed distances (negative inside) of the canvas sprites, so they stay crisp at any
// scale. Icons take a point in a square of -1..1 on the shorter side; their numbers
// match UiIcon in src/platform/render/UiSprite.h.
const int ICON_CIRCLE = 0;
const int ICON_LOCK = 1;
const int ICON_COIN = 2;
const int ICON_MUSIC = 3;
const int ICON_MUSIC_OFF = 4;
const int ICON_SOUND = 5;
const int ICON_SOUND_OFF = 6;
const int ICON_GEAR = 7;
const int ICON_ARROW_LEFT = 8;
const int ICON_ARROW_RIGHT = 9;
const int ICON_PAUSE = 10;
const int ICON_PLAY = 11;
const int ICON_CHECK = 12;
const int ICON_COIN_FACE = 13;   // the coin's parts in relief, drawn over it darker or lighter
const int ICON_COIN_GROOVE = 14;
const int ICON_COIN_STAR = 15;

float SdBox(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}

float SdRoundBox(vec2 p, vec2 b, float r) { return SdBox(p, b - vec2(r)) - r; }

float SdSegment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}

float SdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 q0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 q1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 q2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)), vec2(dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}

// Close to the distance near the outline, which is where anti-aliasing needs it.
float SdEllipse(vec2 p, vec2 r) {
    float k0 = length(p / r);
    float k1 = length(p / (r * r));
    return k0 * (k0 - 1.0) / max(k1, 1e-5);
}

float SdStar5(vec2 p, float r, float inner) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-0.809016994, -0.587785252);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

vec2 Rotate(vec2 p, float radians) {
    float c = cos(radians), s = sin(radians);
    return vec2(c * p.x + s * p.y, -s * p.x + c * p.y);
}

float IconLock(vec2 n) {
    n.y += 0.04;
    float body = SdRoundBox(n - vec2(0.0, -0.32), vec2(0.68, 0.5), 0.14);
    vec2 c = n - vec2(0.0, 0.2);
    float shackle = c.y > 0.0 ? abs(length(c) - 0.4) - 0.11 : abs(abs(c.x) - 0.4) - 0.11;
    shackle = max(shackle, -(n.y + 0.3));
    float hole = min(length(n - vec2(0.0, -0.24)) - 0.13, SdBox(n - vec2(0.0, -0.44), vec2(0.055, 0.18)));
    return min(shackle, max(body, -hole));
}

float IconMusic(vec2 n) {
    n.x += 0.08;
    float head1 = SdEllipse(Rotate(n - vec2(-0.42, -0.55), 0.35), vec2(0.26, 0.19));
    float head2 = SdEllipse(Rotate(n - vec2(0.5, -0.39), 0.35), vec2(0.26, 0.19));
    float stem1 = SdBox(n - vec2(-0.205, 0.05), vec2(0.055, 0.6));
    float stem2 = SdBox(n - vec2(0.715, 0.21), vec2(0.055, 0.6));
    float beam = SdSegment(n, vec2(-0.2, 0.56), vec2(0.71, 0.72)) - 0.11;
    return min(min(min(head1, head2), min(stem1, stem2)), beam);
}

float IconSpeaker(vec2 n) {
    float box = SdRoundBox(n - vec2(-0.6, 0.0), vec2(0.17, 0.25), 0.05);
    const float slope = 0.9; // the cone widens 0.9 up for each unit to the right
    float edge = (abs(n.y) - 0.25 - (n.x + 0.46) * slope) / sqrt(1.0 + slope * slope);
    float cone = max(max(-0.46 - n.x, n.x + 0.06), edge) - 0.02;
    return min(box, cone);
}

float IconWave(vec2 n, float radius) {
    vec2 c = n - vec2(-0.16, 0.0);
    float ring = abs(length(c) - radius) - 0.075;
    float angle = abs(atan(c.y, c.x));
    return max(ring, (angle - 0.8) * length(c));
}

float IconSound(vec2 n) {
    n.x += 0.06;
    return min(IconSpeaker(n), min(IconWave(n, 0.42), IconWave(n, 0.72)));
}

float IconSoundOff(vec2 n) {
    n.x += 0.06;
    float cross = min(SdSegment(n, vec2(0.3, -0.24), vec2(0.74, 0.24)), SdSegment(n, vec2(0.3, 0.24), vec2(0.74, -0.24)));
    return min(IconSpeaker(n), cross - 0.075);
}

// A symbol struck through, with a gap cut around the stroke so it reads at small sizes.
float StruckThrough(float symbol, vec2 n) {
    float stroke = SdSegment(n, vec2(-0.78, 0.78), vec2(0.78, -0.78)) - 0.075;
    return min(max(symbol, -(stroke - 0.1)), stroke);
}

float IconGear(vec2 n) {
    float r = length(n);
    float teeth = smoothstep(-0.3, 0.3, cos(atan(n.y, n.x) * 8.0));
    float outer = r - (0.68 + 0.26 * teeth);
    return max(outer, 0.3 - r);
}

float IconArrowLeft(vec2 n) {
    n.x += 0.04;
    float upper = SdSegment(n, vec2(0.3, 0.62), vec2(-0.3, 0.0));
    float lower = SdSegment(n, vec2(-0.3, 0.0), vec2(0.3, -0.62));
    return min(upper, lower) - 0.15;
}

float IconPause(vec2 n) {
    return min(SdRoundBox(n - vec2(-0.3, 0.0), vec2(0.15, 0.62), 0.06), SdRoundBox(n - vec2(0.3, 0.0), vec2(0.15, 0.62), 0.06));
}

float IconPlay(vec2 n) { return SdTriangle(n, vec2(-0.4, 0.64), vec2(0.68, 0.0), vec2(-0.4, -0.64)) - 0.06; }

float IconCheck(vec2 n) {
    return min(SdSegment(n, vec2(-0.62, 0.02), vec2(-0.2, -0.42)), SdSegment(n, vec2(-0.2, -0.42), vec2(0.64, 0.5))) - 0.13;
}

// Coverage of a pixel `px` wide at signed distance d.
float Cover(float d, float px) { return clamp(0.5 - d / px, 0.0, 1.0); }

float IconDistance(int icon, vec2 n) {
    if (icon == ICON_CIRCLE) return length(n) - 1.0;
    if (icon == ICON_LOCK) return IconLock(n);
    if (icon == ICON_COIN) return length(n) - 0.94;
    if (icon == ICON_MUSIC) return IconMusic(n);
    if (icon == ICON_MUSIC_OFF) return StruckThrough(IconMusic(n), n);
    if (icon == ICON_SOUND) return IconSound(n);
    if (icon == ICON_SOUND_OFF) return IconSoundOff(n);
    if (icon == ICON_GEAR) return IconGear(n);
    if (icon == ICON_ARROW_LEFT) return IconArrowLeft(n);
    if (icon == ICON_ARROW_RIGHT) return IconArrowLeft(vec2(-n.x, n.y));
    if (icon == ICON_PAUSE) return IconPause(n);
    if (icon == ICON_PLAY) return IconPlay(n);
    if (icon == ICON_CHECK) return IconCheck(n);
    if (icon == ICON_COIN_FACE) return length(n) - 0.74;
    if (icon == ICON_COIN_GROOVE) return abs(length(n) - 0.74) - 0.045;
    if (icon == ICON_COIN_STAR) return SdStar5(n - vec2(0.0, -0.04), 0.44, 0.45);
    return 1.0; // an empty cell
}

// 0..4 anticlockwise from +x, rising with the true angle (cheaper than atan).
float DiamondAngle(vec2 v) {
    float r = v.x / max(abs(v.x) + abs(v.y), 1e-6);
    return mix(3.0 + r, 1.0 - r, step(0.0, v.y));
}

// Above 0 where an image's fill leaves the point out. `fill`: direction x, y, limit and
// mode (0 linear: along the direction up to the limit; +-1 radial: from the start
// direction up to the limiting angle, clockwise when 1).
float OutsideFill(vec2 p, vec4 fill) {
    float linear = dot(p, fill.xy) - fill.z;
    vec2 from = fill.xy; // the radial fill's start direction
    vec2 q = vec2(dot(p, from), fill.w * (from.x * p.y - from.y * p.x));
    float radial = DiamondAngle(vec2(q.x, -q.y)) - fill.z;
    return mix(linear, radial, abs(fill.w));
}
