#!/usr/bin/env python3
"""Generates every picture of the game into assets/images/, and the desktop icons into
assets/icons/hicolor/ (the theme's folder layout, installed as it stands).

Run from anywhere: python3 asset_generators/make_images.py
Deterministic: fixed seeds, so re-running gives the same files.

The board, the status pictures, the tool bar images, the cool bar texture and the icon come
in three sets: name.png, and name@2x.png and name@3x.png with two and three pixels per pixel
for screens of high resolution, drawn afresh at their resolution, not enlarged.
"""

import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board_picture  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "images")
ICON_OUT = os.path.join(ROOT, "assets", "icons", "hicolor")
FONTS = "/usr/share/fonts/truetype/dejavu/"

SILVER = (192, 192, 192)

# --- status pictures: 19 x 19 pixel art --------------------------------------

FACE_PALETTE = {
    ".": SILVER,
    "k": (0, 0, 0),
    "y": (255, 230, 0),
    "o": (222, 170, 0),      # shaded rim of the disc
    "w": (255, 255, 255),
    "h": (96, 52, 16),       # hair
    "r": (200, 30, 30),      # open mouth
    "l": (255, 250, 170),    # highlight
}

# Face features drawn over a generated round disc; "." keeps the disc pixel.
FACE_NEUTRAL = [
    "...................",
    "...................",
    "...................",
    ".....hh..hh..hh....",
    "......h...h...h....",
    "...................",
    ".....kk.....kk.....",
    "....kwkk...kwkk....",
    "....kkkk...kkkk....",
    ".....kk..w..kk.....",
    ".........w.........",
    "...................",
    "...................",
    "......kkkkkkk......",
    "...................",
    "...................",
    "...................",
    "...................",
    "...................",
]

FACE_BEAMING = [
    "...................",
    "...................",
    "...................",
    ".....hh..hh..hh....",
    "......h...h...h....",
    "...................",
    "...................",
    "....kkkk...kkkk....",
    "...................",
    ".........w.........",
    "...k.....w.....k...",
    "....k.........k....",
    ".....kk.....kk.....",
    ".....kkkkkkkkk.....",
    "......rrrrrrr......",
    ".......kkkkk.......",
    "...................",
    "...................",
    "...................",
]

FACE_ANGRY = [
    "...h.....h.....h...",
    "...hh...hhh...hh...",
    "....hh..hhh..hh....",
    "...................",
    "...................",
    "....kk.......kk....",
    "......kk...kk......",
    ".....kkkk.kkkk.....",
    ".....kwkk.kwkk.....",
    "......kk.w.kk......",
    ".........w.........",
    "...................",
    "....kkkkkkkkkkk....",
    "....kwwkwwwkwwk....",
    "....krrrrrrrrrk....",
    "....kwwkwwwkwwk....",
    ".....kkkkkkkkk.....",
    "...................",
    "...................",
]
LETTER_H = [
    "...................",
    "...kkk.......kkk...",
    "...kkk.......kkk...",
    "...kkk.......kkk...",
    "...kkk.......kkk...",
    "...kkk.......kkk...",
    "...kkk.......kkk...",
    "...kkk.......kkk...",
    "...kkkkkkkkkkkkk...",
    "...kkkkkkkkkkkkk...",
    "...kkkkkkkkkkkkk...",
    "...kkk.......kkk...",
    "...kkk.......kkk...",
    "...kkk.......kkk...",
    "...kkk.......kkk...",
    "...kkk.......kkk...",
    "...kkk.......kkk...",
    "...kkk.......kkk...",
    "...................",
]


def logical(v, scale):
    """The picture coordinate of the centre of device pixel v."""
    return v if scale == 1 else (v + 0.5) / scale - 0.5


def face_disc(cy, radius, scale=1):
    """A yellow disc with black outline, shaded rim at the lower right; the outline is one
    picture pixel wide at every scale."""
    rows = []
    for py in range(19 * scale):
        row = ""
        y = logical(py, scale)
        for px in range(19 * scale):
            x = logical(px, scale)

            def inside(px, py):
                return math.hypot(px - 9, py - cy) <= radius
            if not inside(x, y):
                row += "."
            elif not all(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                row += "k"
            elif math.hypot(x - 9, y - cy) > radius - 2.2 and (x - 9) + (y - cy) > 3:
                row += "o"
            elif math.hypot(x - 4.6, y - (cy - 3.8)) < 1.0:
                row += "l"
            else:
                row += "y"
        rows.append(row)
    return rows


def enlarged(rows, scale):
    """Pixel art with each pixel as a scale x scale block."""
    return ["".join(ch * scale for ch in row) for row in rows for _ in range(scale)]


def smoothed(rows, scale):
    """Pixel art redrawn at scale x scale: each colour's shape is interpolated smoothly and
    cut at half, so that round eyes stay round and slanted strokes run smoothly."""
    if scale == 1:
        return rows
    h, w = len(rows), len(rows[0])
    out = [["."] * (w * scale) for _ in range(h * scale)]
    for ch in sorted({c for row in rows for c in row} - {"."}):
        mask = Image.new("L", (w, h), 0)
        for y, row in enumerate(rows):
            for x, c in enumerate(row):
                if c == ch:
                    mask.putpixel((x, y), 255)
        fine = mask.resize((w * scale * 4, h * scale * 4), Image.BICUBIC)
        fine = fine.point(lambda v: 255 if v >= 128 else 0)
        big = fine.resize((w * scale, h * scale), Image.BOX)
        for y in range(h * scale):
            for x in range(w * scale):
                if big.getpixel((x, y)) >= 128:
                    out[y][x] = ch
    return ["".join(row) for row in out]


def face(features, cy=9, radius=8.45, scale=1):
    disc = face_disc(cy, radius, scale)
    return ["".join(f if f != "." else d for f, d in zip(frow, drow))
            for frow, drow in zip(smoothed(features, scale), disc)]


def pixel_map(rows, palette):
    h, w = len(rows), len(rows[0])
    img = Image.new("RGB", (w, h))
    for y, row in enumerate(rows):
        assert len(row) == w, (y, row)
        for x, ch in enumerate(row):
            img.putpixel((x, y), palette[ch])
    return img


def to_palette(img, colours=16):
    """Palette PNG with at most the given number of colours, exact where possible."""
    used = sorted(set(img.getdata()))
    if len(used) <= colours:
        pal = Image.new("P", (1, 1))
        flat = [c for rgb in used for c in rgb]
        pal.putpalette(flat + [0] * (768 - len(flat)))
        return img.quantize(palette=pal, dither=Image.Dither.NONE)
    return img.quantize(colours, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)


# --- tool bar pictures: 20 x 20 RGBA, drawn 8x and reduced ---------------------

SUPERSAMPLING = 8
S = SUPERSAMPLING  # big pixels per picture pixel: the supersampling times the set's scale


def rgba(c, a=255):
    return (c[0], c[1], c[2], a)


def reduce(big):
    return big.resize((big.width // SUPERSAMPLING, big.height // SUPERSAMPLING), Image.LANCZOS)


def tb_canvas():
    return Image.new("RGBA", (20 * S, 20 * S), (0, 0, 0, 0))


def P(*pts):
    return [(x * S, y * S) for x, y in pts]


def draw_sheet(fill, line, fold, lines_col):
    img = tb_canvas()
    d = ImageDraw.Draw(img)
    body = P((4, 1.5), (12.5, 1.5), (16.5, 5.5), (16.5, 18.5), (4, 18.5))
    d.polygon(body, fill=rgba(fill), outline=rgba(line))
    d.line(body + [body[0]], fill=rgba(line), width=S, joint="curve")
    d.polygon(P((12.5, 1.5), (12.5, 5.5), (16.5, 5.5)), fill=rgba(fold))
    d.line(P((12.5, 1.5), (12.5, 5.5), (16.5, 5.5)), fill=rgba(line), width=S)
    for y in (8.5, 11, 13.5, 16):
        d.line(P((6.5, y), (14, y)), fill=rgba(lines_col), width=S)
    return reduce(img)


def draw_arrow(direction, fill, line, shine):
    img = tb_canvas()
    d = ImageDraw.Draw(img)
    pts = [(2, 10), (10, 2.5), (10, 6.5), (18, 6.5), (18, 13.5), (10, 13.5), (10, 17.5)]
    if direction > 0:
        pts = [(20 - x, y) for x, y in pts]
    d.polygon(P(*pts), fill=rgba(fill))
    d.line(P(*(pts + [pts[0]])), fill=rgba(line), width=int(1.1 * S), joint="curve")
    # A light streak along the upper edge for some depth.
    if direction > 0:
        d.line(P((3, 8.2), (10.5, 8.2)), fill=rgba(shine), width=int(1.2 * S))
    else:
        d.line(P((9.5, 8.2), (17, 8.2)), fill=rgba(shine), width=int(1.2 * S))
    return reduce(img)


def draw_question(big_col, small_col, outline):
    img = tb_canvas()
    d = ImageDraw.Draw(img)
    font_big = ImageFont.truetype(FONTS + "DejaVuSans-Bold.ttf", 19 * S)
    font_small = ImageFont.truetype(FONTS + "DejaVuSans-Bold.ttf", 12 * S)
    d.text((1 * S, 10.5 * S), "?", font=font_small, fill=rgba(small_col), anchor="lm",
           stroke_width=S // 2, stroke_fill=rgba(outline))
    d.text((13 * S, 10 * S), "?", font=font_big, fill=rgba(big_col), anchor="mm",
           stroke_width=S // 2, stroke_fill=rgba(outline))
    return reduce(img)


def draw_computer(case, line, screen, screen_hi, keys):
    img = tb_canvas()
    d = ImageDraw.Draw(img)
    # Monitor
    d.rounded_rectangle([2 * S, 1 * S, 18 * S, 13 * S], radius=S, fill=rgba(case),
                        outline=rgba(line), width=S)
    d.rectangle([4 * S, 3 * S, 16 * S, 11 * S], fill=rgba(screen), outline=rgba(line), width=S // 2)
    d.polygon(P((4.5, 3.5), (11, 3.5), (4.5, 8.5)), fill=rgba(screen_hi))
    # Stand
    d.rectangle([8 * S, 13 * S, 12 * S, 14.5 * S], fill=rgba(case), outline=rgba(line), width=S // 2)
    # Keyboard in perspective
    kb = P((3, 15), (17, 15), (19, 19), (1, 19))
    d.polygon(kb, fill=rgba(case))
    d.line(kb + [kb[0]], fill=rgba(line), width=S)
    for i in range(7):
        x = 4 + i * 2
        d.line(P((x, 16.4), (x + 1, 16.4)), fill=rgba(keys), width=S)
        d.line(P((x - 0.5, 17.7), (x + 0.5, 17.7)), fill=rgba(keys), width=S)
    return reduce(img)


def toolbar_images():
    grey_fill, grey_line, grey_mid = (236, 236, 236), (150, 150, 150), (205, 205, 205)
    plain = {
        "tool_new": draw_sheet(grey_fill, grey_line, grey_mid, (190, 190, 190)),
        "tool_back": draw_arrow(-1, (226, 226, 226), grey_line, (246, 246, 246)),
        "tool_forward": draw_arrow(1, (226, 226, 226), grey_line, (246, 246, 246)),
        "tool_help": draw_question((222, 222, 226), (200, 200, 204), (140, 140, 146)),
        "tool_computer": draw_computer((230, 230, 230), grey_line, (204, 208, 214),
                                       (228, 232, 236), (170, 170, 170)),
    }
    hot = {
        "tool_new_hot": draw_sheet((255, 236, 80), (150, 110, 0), (230, 196, 40), (214, 170, 20)),
        "tool_back_hot": draw_arrow(-1, (255, 214, 0), (150, 100, 0), (255, 246, 150)),
        "tool_forward_hot": draw_arrow(1, (255, 214, 0), (150, 100, 0), (255, 246, 150)),
        "tool_help_hot": draw_question((20, 80, 230), (90, 150, 255), (10, 30, 110)),
        "tool_computer_hot": draw_computer((222, 218, 205), (70, 66, 60), (20, 110, 220),
                                           (120, 200, 255), (90, 86, 80)),
    }
    return {**plain, **hot}


# --- cool bar texture: 32 x 32 seamless pastel marble -----------------------

def periodic_noise(rng, period, octaves):
    """Sum of random sine waves whose frequencies are whole multiples of the period."""
    waves = []
    for o in range(octaves):
        for _ in range(3):
            fx = rng.randint(-(o + 1), o + 1)
            fy = rng.randint(-(o + 1), o + 1)
            if fx == 0 and fy == 0:
                fy = 1
            waves.append((fx, fy, rng.uniform(0, 2 * math.pi), 1.0 / (o + 1)))

    def f(x, y):
        v = 0.0
        for fx, fy, ph, amp in waves:
            v += amp * math.sin(2 * math.pi * (fx * x + fy * y) / period + ph)
        return v
    return f


def coolbar_texture(scale=1):
    rng = random.Random(314)
    n = 32
    turb = periodic_noise(rng, n, 3)
    img = Image.new("RGB", (n * scale, n * scale))
    c1, c2, c3 = (236, 232, 246), (246, 236, 226), (226, 240, 240)
    for py in range(n * scale):
        for px in range(n * scale):
            x, y = logical(px, scale), logical(py, scale)
            # Marble: veins from a sine of a turbulent coordinate, periodic in 32.
            v = math.sin(2 * math.pi * (x + y) / n + 1.3 * turb(x, y))
            w = 0.5 + 0.5 * math.sin(2 * math.pi * (x - 2 * y) / n + 0.8 * turb(y + 7, x + 3))
            base = tuple(c1[i] * (1 - w) + c2[i] * w for i in range(3))
            vein = (1 - abs(v)) ** 4
            col = tuple(base[i] * (1 - 0.6 * vein) + c3[i] * 0.6 * vein - 16 * vein for i in range(3))
            img.putpixel((px, py), tuple(int(round(min(255, max(0, c)))) for c in col))
    return img


# --- application icon: three white beans, 32 x 32 ----------------------------

def kidney_outline(cx, cy, angle, length, half_length, half_width, lift=0.0, steps=64):
    """Corners of a kidney-bean outline of the given half axes, at supersampled scale."""
    ca, sa = math.cos(angle), math.sin(angle)
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = math.cos(t) * half_length
        y = math.sin(t) * half_width - lift
        # Pinch the upper side a little to give the bean its kidney form.
        if y < 0:
            y *= 1 - 0.45 * math.exp(-(x / (length * 0.22)) ** 2)
        pts.append(((cx + x * ca - y * sa) * S, (cy + x * sa + y * ca) * S))
    return pts


def bean_shape(d, cx, cy, angle, length, width, fill, outline, shade, hi):
    """A kidney bean: dark rim, shaded body, lit upper part, a highlight and the eye."""
    d.polygon(kidney_outline(cx, cy, angle, length, length / 2, width / 2), fill=outline)
    d.polygon(kidney_outline(cx, cy, angle, length, length / 2 - 1.0, width / 2 - 1.0),
              fill=shade)
    d.polygon(kidney_outline(cx, cy, angle, length, length / 2 - 1.6, width / 2 - 1.8, 0.7),
              fill=fill)
    hx, hy = cx - 0.18 * length * math.cos(angle), cy - 0.18 * length * math.sin(angle) - 1.2
    d.ellipse([(hx - 2.2) * S, (hy - 0.9) * S, (hx + 2.2) * S, (hy + 0.9) * S], fill=hi)
    # The small eye (hilum) in the bean's hollow side.
    ex = cx + math.sin(angle) * (width * 0.5 * 0.55 - 1.0)
    ey = cy - math.cos(angle) * (width * 0.5 * 0.55 - 1.0)
    ca, sa = math.cos(angle), math.sin(angle)
    eye = [((ex + u * ca - v * sa) * S, (ey + u * sa + v * ca) * S)
           for u, v in ((-1.6, 0), (0, -0.55), (1.6, 0), (0, 0.55))]
    d.polygon(eye, fill=(150, 140, 150, 255))


def app_icon_drawing():
    """The icon at the current S big pixels per unit, before reduction."""
    img = Image.new("RGBA", (32 * S, 32 * S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    fill, outline = (255, 255, 255, 255), (70, 64, 80, 255)
    shade, hi = (206, 204, 218, 255), (255, 255, 255, 255)
    # Two beans at the bottom, one resting on top of them.
    bean_shape(d, 10.0, 22.0, 0.35, 17, 11, fill, outline, shade, hi)
    bean_shape(d, 22.0, 22.5, -0.30, 17, 11, fill, outline, shade, hi)
    bean_shape(d, 16.0, 12.5, 0.10, 18, 11.5, fill, outline, shade, hi)
    return img


def app_icon(scale=1):
    return app_icon_drawing().resize((32 * scale, 32 * scale), Image.LANCZOS)


# --- desktop icons: the application icon and the saved game's icon, hicolor sizes ---------

APP_ID = "invalid.plomwerk.grubix"
MIME_ICON = "application-x-grubix-game"
ICON_SIZES = (32, 48, 64, 128, 256)


def game_file_icon():
    """A sheet with a folded corner and one bean on it, 32 units square, at the current S."""
    img = Image.new("RGBA", (32 * S, 32 * S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    line, fold = (90, 90, 104, 255), (214, 214, 222, 255)
    body = [(x * S, y * S) for x, y in ((6, 2), (20, 2), (27, 9), (27, 30), (6, 30))]
    d.polygon(body, fill=(250, 250, 252, 255))
    d.line(body + [body[0]], fill=line, width=max(1, S), joint="curve")
    corner = [(x * S, y * S) for x, y in ((20, 2), (20, 9), (27, 9))]
    d.polygon(corner, fill=fold)
    d.line(corner, fill=line, width=max(1, S))
    bean_shape(d, 16.5, 19.5, 0.25, 15, 9.5, (255, 255, 255, 255), (70, 64, 80, 255),
               (206, 204, 218, 255), (255, 255, 255, 255))
    return img


def desktop_icons():
    """Both icons drawn afresh at every size, so each size is sharp, not a scaled copy."""
    global S
    icons = {}
    for size in ICON_SIZES:
        S = SUPERSAMPLING * size // 32
        folder = f"{size}x{size}"
        icons[f"{folder}/apps/{APP_ID}.png"] = app_icon_drawing().resize((size, size), Image.LANCZOS)
        icons[f"{folder}/mimetypes/{MIME_ICON}.png"] = game_file_icon().resize((size, size),
                                                                              Image.LANCZOS)
    S = SUPERSAMPLING
    return icons


# --- about box logo: 309 x 313, 256 colours ----------------------------------

def about_logo():
    w, h = 309, 313
    s = 4
    big = Image.new("RGB", (w * s, h * s), (214, 214, 216))
    d = ImageDraw.Draw(big)
    # Soft vertical shading of the grey ground, lightest at the top band.
    for y in range(h * s):
        t = y / (h * s)
        g = int(228 - 26 * t)
        d.line([(0, y), (w * s, y)], fill=(g, g, g + 2))
    cx, cy, r = 154.5 * s, 178 * s, 112 * s
    # Emblem: rings around a disc with three beans, like a seal.
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(70, 82, 110))
    d.ellipse([cx - r + 6 * s, cy - r + 6 * s, cx + r - 6 * s, cy + r - 6 * s], fill=(236, 232, 220))
    d.ellipse([cx - r + 10 * s, cy - r + 10 * s, cx + r - 10 * s, cy + r - 10 * s], fill=(92, 106, 140))
    d.ellipse([cx - r + 30 * s, cy - r + 30 * s, cx + r - 30 * s, cy + r - 30 * s], fill=(236, 232, 220))
    d.ellipse([cx - r + 34 * s, cy - r + 34 * s, cx + r - 34 * s, cy + r - 34 * s], fill=(176, 190, 212))
    # Ring of small beads between the rings.
    for i in range(36):
        a = 2 * math.pi * i / 36
        bx, by = cx + math.cos(a) * (r - 20 * s), cy + math.sin(a) * (r - 20 * s)
        d.ellipse([bx - 3 * s, by - 3 * s, bx + 3 * s, by + 3 * s], fill=(236, 232, 220))
    # Twelve pits around the centre: the board of the game as an ornament.
    for i in range(12):
        a = 2 * math.pi * i / 12 - math.pi / 2
        px, py = cx + math.cos(a) * 58 * s, cy + math.sin(a) * 58 * s
        d.ellipse([px - 11 * s, py - 11 * s, px + 11 * s, py + 11 * s], fill=(120, 136, 168))
        d.ellipse([px - 9 * s, py - 9 * s, px + 9 * s, py + 9 * s], fill=(210, 218, 232))
    d.ellipse([cx - 30 * s, cy - 30 * s, cx + 30 * s, cy + 30 * s], fill=(120, 136, 168))
    d.ellipse([cx - 27 * s, cy - 27 * s, cx + 27 * s, cy + 27 * s], fill=(244, 240, 228))
    # Three beans heaped in the centre; bean_shape works in units of S big pixels.
    u = s / S
    bx, by = cx / s, cy / s
    colours = ((250, 248, 240), (60, 70, 96), (214, 210, 200), (255, 255, 255))
    bean_shape(d, (bx - 11) * u, (by + 8) * u, 0.35, 24 * u, 15 * u, *colours)
    bean_shape(d, (bx + 11) * u, (by + 8.5) * u, -0.30, 24 * u, 15 * u, *colours)
    bean_shape(d, bx * u, (by - 7) * u, 0.10, 25 * u, 15.5 * u, *colours)
    # Maker's name in large dark letters across the emblem.
    font = ImageFont.truetype(FONTS + "DejaVuSerif-Bold.ttf", 56 * s)
    text = "Plomwerk"
    box = d.textbbox((0, 0), text, font=font)
    tw = box[2] - box[0]
    scale = min(1.0, 286 * s / tw)
    if scale < 1.0:
        font = ImageFont.truetype(FONTS + "DejaVuSerif-Bold.ttf", int(56 * s * scale))
    ty = 92 * s
    d.text((w * s / 2 + 2 * s, ty + 3 * s), text, font=font, fill=(150, 150, 156), anchor="mm")
    d.text((w * s / 2, ty), text, font=font, fill=(34, 36, 48), anchor="mm",
           stroke_width=2 * s, stroke_fill=(244, 244, 246))
    small = big.resize((w, h), Image.LANCZOS)
    return small.quantize(256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)


def picture_set(scale):
    """Every picture that comes in sets, at one scale, by file name."""
    global S
    S = SUPERSAMPLING * scale
    pictures = {"board": board_picture.make_board(scale)}
    for name, rows in (("face_neutral", face(FACE_NEUTRAL, scale=scale)),
                       ("face_beaming", face(FACE_BEAMING, scale=scale)),
                       ("face_angry", face(FACE_ANGRY, 10.5, 7.9, scale)),
                       ("letter_h", enlarged(LETTER_H, scale))):
        pictures[name] = to_palette(pixel_map(rows, FACE_PALETTE))
    pictures.update(toolbar_images())
    pictures["coolbar_texture"] = coolbar_texture(scale)
    pictures["app_icon"] = app_icon(scale)
    S = SUPERSAMPLING
    return pictures


def main():
    os.makedirs(OUT, exist_ok=True)
    for scale in (1, 2, 3):
        suffix = "" if scale == 1 else f"@{scale}x"
        for name, img in picture_set(scale).items():
            img.save(os.path.join(OUT, name + suffix + ".png"), optimize=True)
    about_logo().save(os.path.join(OUT, "about_logo.png"), optimize=True)
    for path, img in desktop_icons().items():
        target = os.path.join(ICON_OUT, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        img.save(target, optimize=True)


if __name__ == "__main__":
    main()
