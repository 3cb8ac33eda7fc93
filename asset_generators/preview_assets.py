#!/usr/bin/env python3
"""Renders look-at-me sheets of the generated pictures for checking by eye.

Writes into the directory given as argument (default /tmp/grubix-preview):
  board_pits.png   the board with the 14 silver pits and the pit numbers, 2x
  status.png       the faces and the H, 8x
  toolbar.png      the plain and coloured tool bar pictures on light and dark, 6x
  coolbar_3x3.png  the cool bar texture tiled 3 x 3, 4x (seams would show here)
  icon.png         the application icon on light and dark, 8x
Run make_images.py first.
"""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IMAGES = os.path.join(ROOT, "assets", "images")

# Slot centres of the board picture, as the game uses them.
SLOTS = [(450, 132), (378, 132), (312, 132), (246, 132), (180, 132), (114, 132), (48, 132),
         (48, 54), (114, 54), (180, 54), (246, 54), (312, 54), (378, 54), (450, 54)]


def load(name):
    return Image.open(os.path.join(IMAGES, name)).convert("RGBA")


def enlarged(name, k, background):
    img = load(name)
    ground = Image.new("RGBA", img.size, background)
    ground.alpha_composite(img)
    return ground.resize((img.width * k, img.height * k), Image.NEAREST)


def board_sheet():
    img = load("board.png").convert("RGB")
    d = ImageDraw.Draw(img)
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11)
    for slot, (x, y) in enumerate(SLOTS):
        outline = (255, 0, 0) if slot == 0 else (0, 0, 255) if slot == 13 else (0, 0, 0)
        d.ellipse([x - 30, y - 30, x + 29, y + 29], fill=(192, 192, 192), outline=outline)
        if 1 <= slot <= 12:
            d.text((x - 32, y - 32), str(slot), fill=(0, 0, 0), font=font)
    return img.resize((img.width * 2, img.height * 2), Image.NEAREST)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/grubix-preview"
    os.makedirs(out, exist_ok=True)
    board_sheet().save(os.path.join(out, "board_pits.png"))

    names = ["face_neutral", "face_beaming", "face_angry", "letter_h"]
    sheet = Image.new("RGBA", (len(names) * 164 + 8, 168), (255, 255, 255, 255))
    for i, n in enumerate(names):
        sheet.paste(enlarged(n + ".png", 8, (0, 0, 0, 0)), (8 + i * 164, 8))
    sheet.save(os.path.join(out, "status.png"))

    tools = ["tool_new", "tool_back", "tool_forward", "tool_computer", "tool_help"]
    grounds = [("", (212, 208, 200, 255)), ("_hot", (212, 208, 200, 255)),
               ("", (60, 60, 70, 255)), ("_hot", (255, 255, 255, 255))]
    sheet = Image.new("RGBA", (len(tools) * 130 + 8, len(grounds) * 130 + 8), (255, 255, 255, 255))
    for i, n in enumerate(tools):
        for j, (suffix, ground) in enumerate(grounds):
            sheet.paste(enlarged(n + suffix + ".png", 6, ground), (8 + i * 130, 8 + j * 130))
    sheet.save(os.path.join(out, "toolbar.png"))

    tile = load("coolbar_texture.png")
    tiled = Image.new("RGBA", (tile.width * 3, tile.height * 3))
    for i in range(3):
        for j in range(3):
            tiled.paste(tile, (i * tile.width, j * tile.height))
    tiled.resize((tiled.width * 4, tiled.height * 4), Image.NEAREST).save(
        os.path.join(out, "coolbar_3x3.png"))

    icon = Image.new("RGBA", (2 * 256 + 16, 256), (255, 255, 255, 255))
    icon.paste(enlarged("app_icon.png", 8, (250, 250, 250, 255)), (0, 0))
    icon.paste(enlarged("app_icon.png", 8, (40, 40, 50, 255)), (256 + 16, 0))
    icon.save(os.path.join(out, "icon.png"))


if __name__ == "__main__":
    main()
