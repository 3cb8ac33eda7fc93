"""The board picture: a misty mountain landscape at sunset with a bare tree.

Painted procedurally in plain Python (no numpy) so that the generator runs
anywhere Pillow does. Everything random comes from one seeded generator, so
re-running gives the same pixels.

The game draws its 60 px pits over rows y 24..84 and 102..162, so the
landscape keeps its detail in the bands around them: sky and sun glow at the
top, a bright mist valley between the rows (the black pit numbers of the
lower row stand there) and dark foreground hills at the bottom.

make_board(scale) paints the same landscape with scale x scale pixels per pixel of the
495 x 201 picture, for screens of high resolution: every shape is placed in the picture's own
coordinates and only sampled more finely. At scale 1 the pixels are those of the original.
"""

import math
import random

from PIL import Image, ImageDraw, ImageFilter

W, H = 495, 201

TREE_SEED = 2
SUN_X, SUN_Y, SUN_R = 414.0, 80.0, 7.5

# Sky colour stops from the zenith down to below the horizon.
SKY_STOPS = [
    (0, (74, 84, 142)),
    (24, (132, 118, 166)),
    (50, (200, 142, 156)),
    (74, (244, 172, 128)),
    (94, (255, 210, 150)),
    (130, (255, 222, 176)),
    (201, (255, 226, 186)),
]

# Ridges from far to near: base line, relief, roughness, colour at the crest.
RIDGES = [
    (86, 22, 0.55, (186, 158, 176)),
    (99, 26, 0.58, (150, 128, 160)),
    (116, 24, 0.60, (116, 100, 142)),
    (137, 26, 0.62, (84, 74, 116)),
    (159, 22, 0.62, (56, 50, 84)),
]


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(lerp(c1[i], c2[i], t) for i in range(3))


def smoothstep(e0, e1, x):
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def sky_colour(y):
    for (y0, c0), (y1, c1) in zip(SKY_STOPS, SKY_STOPS[1:]):
        if y <= y1:
            t = (y - y0) / (y1 - y0)
            t = t * t * (3 - 2 * t)
            return mix(c0, c1, t)
    return SKY_STOPS[-1][1]


def midpoint_line(rng, n_pow, roughness):
    """Fractal ridge profile by midpoint displacement, values roughly in -1..1."""
    n = 2 ** n_pow
    pts = [0.0] * (n + 1)
    pts[0] = rng.uniform(-0.5, 0.5)
    pts[n] = rng.uniform(-0.5, 0.5)
    step, scale = n, 1.0
    while step > 1:
        half = step // 2
        for i in range(half, n, step):
            pts[i] = (pts[i - half] + pts[i + half]) / 2 + rng.uniform(-scale, scale)
        scale *= roughness
        step = half
    lo, hi = min(pts), max(pts)
    return [(p - lo) / (hi - lo) * 2 - 1 for p in pts]


def blurred(profile, radius):
    n = len(profile)
    out = []
    for i in range(n):
        lo, hi = max(0, i - radius), min(n, i + radius + 1)
        out.append(sum(profile[lo:hi]) / (hi - lo))
    return out


def logical(v, scale):
    """The picture coordinate of the centre of device pixel v."""
    return v if scale == 1 else (v + 0.5) / scale - 0.5


def sample(profile, x):
    pos = x / (W - 1) * (len(profile) - 1)
    i = min(int(pos), len(profile) - 2)
    return lerp(profile[i], profile[i + 1], pos - i)


class Canvas:
    def __init__(self, scale=1):
        self.scale = scale
        self.w, self.h = W * scale, H * scale
        self.px = [[(0.0, 0.0, 0.0)] * self.w for _ in range(self.h)]

    def blend(self, x, y, colour, alpha):
        if alpha <= 0:
            return
        if alpha >= 1:
            self.px[y][x] = colour
        else:
            self.px[y][x] = mix(self.px[y][x], colour, alpha)


def paint_sky(cv, rng):
    # Thin lit cloud streaks: long value noise in x, narrow bands in y.
    streaks = []
    for _ in range(7):
        streaks.append((rng.uniform(12, 70), rng.uniform(1.2, 3.0),
                        midpoint_line(rng, 6, 0.6), rng.uniform(0.10, 0.22)))
    k = cv.scale
    for py in range(cv.h):
        y = logical(py, k)
        base = sky_colour(y)
        for px in range(cv.w):
            x = logical(px, k)
            dx, dy = x - SUN_X, (y - SUN_Y) * 1.6
            d = math.hypot(dx, dy)
            glow = 0.70 * math.exp(-d / 20) + 0.35 * math.exp(-d / 90)
            c = mix(base, (255, 236, 190), min(1.0, glow))
            for sy, thick, prof, strength in streaks:
                band = math.exp(-((y - sy) / thick) ** 2)
                if band < 0.01:
                    continue
                amount = max(0.0, sample(prof, x)) * band * strength
                lit = mix((255, 186, 150), (255, 226, 190), math.exp(-abs(dx) / 120))
                c = mix(c, lit, amount)
            cv.px[py][px] = c
    # The sun disc with a soft rim, one device pixel wide.
    for py in range(int((SUN_Y - SUN_R - 3) * k), int((SUN_Y + SUN_R + 4) * k)):
        for px in range(int((SUN_X - SUN_R - 3) * k), int((SUN_X + SUN_R + 4) * k)):
            d = math.hypot(logical(px, k) - SUN_X, logical(py, k) - SUN_Y)
            cv.blend(px, py, (255, 246, 222), min(1.0, max(0.0, SUN_R * k + 0.5 - d * k)))


def paint_ridges(cv, rng):
    n = len(RIDGES)
    for k, (base, relief, rough, crest) in enumerate(RIDGES):
        prof = midpoint_line(rng, 9, rough)
        detail = midpoint_line(rng, 9, 0.75)
        soft = blurred(prof, 14)
        depth = k / (n - 1)
        fade = lerp(26, 40, depth)  # how quickly the valley mist takes over
        mist_strength = lerp(0.85, 0.55, depth)
        # Let the sun sit in a dip of the far ridges.
        k = cv.scale
        for px in range(cv.w):
            x = logical(px, k)
            lower = 1 - lerp(0.9, 0.3, depth) * math.exp(-((x - SUN_X) / 60) ** 2)
            top = base - relief * lower * (0.5 + 0.5 * sample(prof, x)) + 1.6 * sample(detail, x)
            smooth = base - relief * lower * (0.5 + 0.5 * sample(soft, x))
            # Warm rim light on the crests nearest the sun.
            rim = math.exp(-abs(x - SUN_X) / 90) * lerp(0.65, 0.25, depth)
            mist = sky_colour(base + 14)
            mist = mix(mist, (255, 232, 196), 0.5 * math.exp(-abs(x - SUN_X) / 110))
            mist = mix(mist, (238, 228, 236), 0.35)
            y0 = max(0, int(top * k))
            for py in range(y0, cv.h):
                y = logical(py, k)
                cover = min(1.0, max(0.0, py + 1 - top * k))
                t = (y - smooth) / fade
                col = mix(crest, mist, mist_strength * smoothstep(0.0, 1.0, t) ** 0.9)
                if y - top < 1.6:
                    col = mix(col, (255, 214, 170), rim * (1 - (y - top) / 1.6))
                cv.blend(px, py, col, cover)


def paint_foreground(cv, rng):
    """Dark hills along the bottom, rising to a knoll under the tree."""
    prof = midpoint_line(rng, 9, 0.55)

    def top_at(x):
        knoll = 16 * math.exp(-((x - 20) / 70) ** 2)
        return 181 - knoll + 4 * sample(prof, x)

    tops = [top_at(x) for x in range(W)]
    k = cv.scale
    for px in range(cv.w):
        x = logical(px, k)
        top = top_at(x)
        rim = 0.35 * math.exp(-abs(x - SUN_X) / 160)
        for py in range(max(0, int(top * k)), cv.h):
            y = logical(py, k)
            cover = min(1.0, max(0.0, py + 1 - top * k))
            t = smoothstep(0, 30, y - top)
            col = mix((64, 48, 70), (30, 24, 38), t)
            if y - top < 1.5:
                col = mix(col, (230, 170, 140), rim)
            cv.blend(px, py, col, cover)
    # Grass blades along the crest, drawn oversized for soft edges.
    s = 4 * k
    mask = Image.new("L", (W * s, H * s), 0)
    dr = ImageDraw.Draw(mask)
    x = rng.uniform(2, 10)
    while x < W:
        top = tops[min(W - 1, int(x))]
        for _ in range(rng.randint(3, 6)):
            bx = x + rng.uniform(-1.5, 1.5)
            h = rng.uniform(2.0, 6.0)
            lean = (bx - x) * 1.2 + rng.uniform(-0.8, 0.8)
            dr.polygon([((bx - 0.35) * s, (top + 2) * s), ((bx + 0.35) * s, (top + 2) * s),
                        ((bx + lean) * s, (top - h) * s)], fill=255)
        x += rng.uniform(3, 11)
    mask = mask.resize((cv.w, cv.h), Image.BOX)
    for y in range(cv.h):
        for x in range(cv.w):
            a = mask.getpixel((x, y)) / 255.0
            if a > 0:
                cv.blend(x, y, (44, 34, 52), a)


def paint_birds(cv):
    """Three small birds high in the sky, above the upper row of pits."""
    k = cv.scale
    s = 4 * k
    mask = Image.new("L", (W * s, H * s), 0)
    dr = ImageDraw.Draw(mask)
    for bx, by, span in ((212, 11, 5.0), (225, 6, 4.0), (236, 13, 3.4)):
        pts = [(bx - span, by - span * 0.35), (bx - span * 0.45, by - span * 0.5),
               (bx, by), (bx + span * 0.45, by - span * 0.5), (bx + span, by - span * 0.35)]
        dr.line([(px * s, py * s) for px, py in pts], fill=255, width=3 * k, joint="curve")
    mask = mask.resize((cv.w, cv.h), Image.BOX)
    for y in range(0, 30 * k):
        for x in range(180 * k, 260 * k):
            a = mask.getpixel((x, y)) / 255.0
            if a > 0:
                cv.blend(x, y, (52, 40, 62), min(1.0, a * 1.4))


def tree_mask(rng, scale=1):
    """Bare gnarled tree drawn 4x oversized, returned as an antialiased mask."""
    s = 4 * scale
    mask = Image.new("L", (W * s, H * s), 0)
    dr = ImageDraw.Draw(mask)

    def stroke(x0, y0, x1, y1, w0, w1):
        # A tapered segment as a polygon plus round joints.
        ang = math.atan2(y1 - y0, x1 - x0)
        nx, ny = -math.sin(ang), math.cos(ang)
        poly = [(x0 + nx * w0 / 2, y0 + ny * w0 / 2), (x1 + nx * w1 / 2, y1 + ny * w1 / 2),
                (x1 - nx * w1 / 2, y1 - ny * w1 / 2), (x0 - nx * w0 / 2, y0 - ny * w0 / 2)]
        dr.polygon([(px * s, py * s) for px, py in poly], fill=255)
        r = w1 / 2
        dr.ellipse([(x1 - r) * s, (y1 - r) * s, (x1 + r) * s, (y1 + r) * s], fill=255)

    def limb(x, y, ang, length, width, depth, bend):
        # A limb is a chain of short kinked segments, then it forks.
        segs = max(2, int(length / 4))
        seg_len = length / segs
        for i in range(segs):
            ang += bend + rng.uniform(-0.28, 0.28)
            # Branches are drawn upwards; keep them from drooping into the ground.
            ang = max(-math.pi + 0.25, min(-0.15, ang))
            w1 = width * (1 - 0.25 * (i + 1) / segs)
            nx, ny = x + math.cos(ang) * seg_len, y + math.sin(ang) * seg_len
            stroke(x, y, nx, ny, width, w1)
            x, y, width = nx, ny, w1
        if depth == 0 or width < 0.3:
            return
        forks = 2 if rng.random() < 0.5 else 3
        for f in range(forks):
            spread = rng.uniform(0.35, 0.75) * (1 if f % 2 == 0 else -1)
            if f == 2:
                spread = rng.uniform(-0.15, 0.15)
            limb(x, y, ang + spread, length * rng.uniform(0.58, 0.76),
                 width * rng.uniform(0.66, 0.80), depth - 1, rng.uniform(-0.06, 0.06))

    # Trunk: thick and twisted, leaning a little to the right, then the crown.
    x, y = 16.0, 203.0
    ang, width = -1.50, 15.0
    for i in range(14):
        ang += rng.uniform(-0.20, 0.20) + (0.05 if i % 4 == 1 else -0.03)
        ang = max(-1.85, min(-1.15, ang))
        nx, ny = x + math.cos(ang) * 6.5, y + math.sin(ang) * 6.5
        stroke(x, y, nx, ny, width, width * 0.96)
        x, y, width = nx, ny, width * 0.96
        if i == 6:
            # A low limb reaching out over the hills.
            limb(x, y, -0.45, 46, width * 0.5, 6, -0.03)
        if i == 9:
            limb(x, y, -2.35, 22, width * 0.4, 4, 0.05)
    # Roots flaring into the knoll.
    for dx, dy, w in ((-16, 4, 6), (18, 5, 6), (-8, 6, 4), (26, 7, 3)):
        stroke(16, 192, 16 + dx, 192 + dy, 8, w * 0.2)
    limb(x, y, -1.15, 70, width * 0.70, 8, 0.02)
    limb(x, y, -1.90, 52, width * 0.58, 7, -0.03)
    limb(x, y, -0.62, 64, width * 0.55, 8, 0.03)

    small = mask.resize((W * scale, H * scale), Image.BOX)
    return small


def paint_tree(cv, rng):
    mask = tree_mask(rng, cv.scale)
    dark = (30, 22, 34)
    for y in range(cv.h):
        for x in range(cv.w):
            a = mask.getpixel((x, y)) / 255.0
            if a > 0:
                cv.blend(x, y, dark, a)


def make_board(scale=1):
    rng = random.Random(20241)
    cv = Canvas(scale)
    paint_sky(cv, rng)
    paint_ridges(cv, rng)
    paint_foreground(cv, rng)
    paint_birds(cv)
    paint_tree(cv, random.Random(TREE_SEED))
    img = Image.new("RGB", (cv.w, cv.h))
    noise = random.Random(7)
    data = []
    for y in range(cv.h):
        for x in range(cv.w):
            r, g, b = cv.px[y][x]
            d = noise.uniform(-0.8, 0.8)  # a touch of grain against banding
            data.append(tuple(max(0, min(255, int(round(v + d)))) for v in (r, g, b)))
    img.putdata(data)
    return img
