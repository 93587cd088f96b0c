"""The hammer for the zombie patients: the tool with its scissors, and the list of bandages.

The hammer's icon turns about its middle; struck, it lies level with its head on the left, so that
beside the target (the code puts it 260 units to the right of the head, 150 of the ice) its head
meets the patient. The scissors cut along their own x axis with the blades opening about the pivot.
"""
from .. import art, layouts, pictures
from .. import draw as d
from ..layoutfile import image, panel, screen_root
from ..tool_contract import ITEM_LISTS, item_key

HAMMER = "game/treat/tools/p12/hammer.png"
BLADE = "game/treat/tools/p12/blade_%s.png"


@pictures.picture(HAMMER, 250, 120)
def _hammer(cv):
    # Handle from the right end to the head.
    cv.rounded_rect(70, 48, 172, 24, 12)
    cv.paint(d.BROWN, d.shade(d.BROWN, 0.7), 3)
    cv.rounded_rect(190, 44, 54, 32, 14)
    cv.paint(d.NAVY)
    for x in (204, 218, 232):
        cv.line([(x, 46), (x - 6, 74)], d.shade(d.NAVY, 1.4), 3)
    # A rubber head: soft, so it never looks like it hurts.
    cv.rounded_rect(8, 6, 74, 108, 26)
    cv.paint(d.RED, d.shade(d.RED, 0.7), 4)
    cv.rounded_rect(4, 14, 18, 92, 9)
    cv.paint(d.YELLOW, d.ORANGE, 3)
    cv.shine(46, 26, 20, 8, 0.6)
    art.star(cv, 48, 62, 16, d.WHITE)


@pictures.rule(r"game/treat/tools/p12/blade_(back|front)\.png", 170, 50)
def _blade(cv, m):
    """One half of the scissors, pivot at the picture's centre: the blade to the left, the ring
    to the right."""
    upper = m.group(1) == "front"
    y = 16 if upper else 34
    cv.polygon([(4, y), (85, y - 8 if upper else y + 8), (85, y + 6 if upper else y - 6)])
    cv.paint(d.LIGHTGREY, d.GREY, 3)
    cv.line([(85, 25), (128, y)], d.ORANGE if upper else d.TEAL, 9)
    cv.circle(146, y, 14)
    cv.stroke(d.ORANGE if upper else d.TEAL, 8)
    cv.circle(85, 25, 6)
    cv.paint(d.GREY, d.DARK, 2)


@layouts.builder("game/json/p12.json")
def hammer_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0, scaleX=0.6, scaleY=0.6)
    icon.add(image("tool", HAMMER, 0, 0))
    icon.add(image("rest", "game/treat/tools/rest.png", 60, -55, tag=2012, ZOrder=-1))
    root.add(icon)
    # Held: full size, level, the head towards the patient.
    root.add(image("itemParam", HAMMER, 300, 400, visible=False))
    scissors = panel("sissors", 700, 200, 0, 0, visible=False)
    scissors.add(image("back", BLADE % "back", 0, 0))
    scissors.add(image("front", BLADE % "front", 0, 0, ZOrder=1))
    root.add(scissors)
    return root


@layouts.builder(ITEM_LISTS[12][0])
def bandage_list():
    root = screen_root()
    root.add(image("card", "game/treat/tools/p12/list_card.png", 512, 384, ZOrder=-1))
    for i in range(16):
        row, col = divmod(i, 4)
        root.add(image(item_key(12, i + 1), "game/treat/bandage/icon%02d.png" % (i + 1),
                       302 + col * 140, 560 - row * 128, ZOrder=1))
    return root


@pictures.picture("game/treat/tools/p12/list_card.png", 640, 580)
def _list_card(cv):
    art.panel(cv, d.CREAM, d.TEAL, radius=40)


# Bandages: sixteen looks, four colours by four patterns; icon NN in the list is the bandage
# item01_N on the head (the code derives one name from the other).
BANDAGE_COLOURS = [d.PINK, d.MINT, d.YELLOW, d.SKY]
PATTERNS = ["stripes", "dots", "stars", "hearts"]
# The band on the head: a picture centred on the head bone (the middle of the face), the band across
# the forehead in its upper part, the lower part empty so the eyes stay free.
HEAD_W, HEAD_H = 330, 300


def _look(number):
    return BANDAGE_COLOURS[(number - 1) % 4], PATTERNS[(number - 1) // 4 % 4]


def _pattern(cv, kind, colour, points, size):
    for x, y in points:
        if kind == "dots":
            cv.circle(x, y, size * 0.35)
            cv.flat(d.shade(colour, 0.85))
        elif kind == "stars":
            art.star(cv, x, y, size * 0.55, d.shade(colour, 0.9))
        elif kind == "hearts":
            art.heart(cv, x, y, size, d.shade(colour, 0.9))
    if kind == "stripes":
        for x, _y in points:
            cv.line([(x - size * 0.5, points[0][1] + size * 0.6), (x + size * 0.5, points[0][1] - size * 0.6)],
                    d.shade(colour, 0.85), size * 0.3)


def _band_path(cv):
    """The band across the forehead, curving with the head."""
    c = cv.ctx
    c.new_path()
    c.move_to(12, 120)
    c.curve_to(90, 30, 240, 30, HEAD_W - 12, 120)
    c.line_to(HEAD_W - 20, 168)
    c.curve_to(240, 90, 90, 90, 20, 168)
    c.close_path()


@pictures.rule(r"game/treat/zombie/item01_(\d+)\.png", HEAD_W, HEAD_H)
def _head_bandage(cv, m):
    colour, kind = _look(int(m.group(1)))
    _band_path(cv)
    cv.paint(d.WHITE, d.shade(colour, 0.7), 5, gradient=False)
    _band_path(cv)
    cv.ctx.save()
    cv.ctx.clip()
    _pattern(cv, kind, colour, [(x, 84 + abs(x - HEAD_W / 2.0) * 0.28) for x in range(40, HEAD_W, 42)], 22)
    cv.ctx.restore()
    # A padded patch where the head was knocked, and the tied ends.
    cv.rounded_rect(196, 52, 70, 56, 16)
    cv.paint(colour, d.shade(colour, 0.7), 4)
    cv.polygon([(HEAD_W - 22, 140), (HEAD_W - 4, 186), (HEAD_W - 34, 176)])
    cv.paint(d.WHITE, d.shade(colour, 0.7), 3, gradient=False)


@pictures.picture("game/treat/zombie/frame01.png", HEAD_W, HEAD_H)
def _head_bandage_outline(cv):
    _band_path(cv)
    cv.stroke(d.YELLOW, 9)
    _band_path(cv)
    cv.stroke(d.WHITE, 3)


@pictures.rule(r"game/treat/bandage/icon(\d\d)\.png", 110, 110)
def _bandage_icon(cv, m):
    colour, kind = _look(int(m.group(1)))
    cv.rounded_rect(6, 6, 98, 98, 22)
    cv.paint(d.WHITE, d.shade(colour, 0.75), 4, gradient=False)
    cv.ctx.save()
    cv.rounded_rect(10, 10, 90, 90, 18)
    cv.ctx.clip()
    _pattern(cv, kind, colour, [(x, y) for y in (32, 78) for x in (32, 78)], 24)
    cv.ctx.restore()
    cv.rounded_rect(34, 34, 42, 42, 12)
    cv.paint(colour, d.shade(colour, 0.7), 3)
