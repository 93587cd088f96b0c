"""Tool 10, wound sewing and dressing: the needle on its plate, the waste bin, the sewing close-up (a
gash that closes from the left as five stitches go in) and the list of sixteen dressings."""
from .. import art, layouts, pictures
from .. import draw as d
from ..draw import shade
from ..layoutfile import button, image, panel, screen_root, tap_area
from ..tool_contract import HOT_SPOT_TAG, ITEM_LISTS, item_key

NEEDLE = "game/treat/tools/p10/tool.png"
BIN = "game/treat/tools/p10/bin.png"
SKIN = "game/treat/tools/p10/skin.png"
GASH = "game/treat/wound/big.png"
STITCH = "game/treat/tools/stitch.png"
STITCH_TIP = "game/treat/tools/stitch_tip.png"
CARD = "game/generic/closeup_card.png"
CLOSE = "game/prepare/close.png"
CLOSE_PRESSED = "game/prepare/close_pressed.png"

# The gash of the close-up: its right end is its anchor, so shrinking its x scale closes it from the
# left; stitch i sits in the middle of the i-th fifth.
GASH_W, GASH_Y, GASH_RIGHT = 440, 430, 732
STITCHES = [(GASH_RIGHT - GASH_W + (i - 0.5) * GASH_W / 5.0, GASH_Y + (8 if i % 2 else -8)) for i in range(1, 6)]
NEEDLE_AREA = (600, 150, 160, 160)  # x, y, w, h; the needle's point is the lower-left corner

DRESSING_COLOURS = [d.SKY, d.PINK, d.MINT, d.YELLOW]
DRESSING_PATTERNS = ["plain", "dots", "stars", "hearts"]


def needle(cv):
    """A curved silver needle with a red thread; its point is the picture's lower-left corner."""
    s = cv.w / 120.0
    c = cv.ctx
    c.save()
    c.scale(s, s)
    path = ((14, 96), (26, 62), (62, 30), (104, 18))
    for colour, width in ((shade(d.GREY, 0.7), 10), (d.LIGHTGREY, 6)):
        cv.curve(*path, colour, width)
    cv.polygon([(1, 119), (9, 92), (19, 99)])  # the sharp point, at the corner
    cv.paint(d.LIGHTGREY, shade(d.GREY, 0.7), 2, gradient=False)
    cv.curve((8, 100), (24, 66), (58, 36), (96, 24), d.WHITE, 2, 0.8)
    cv.ellipse(102, 19, 7, 4)
    cv.stroke(shade(d.GREY, 0.6), 3)
    cv.curve((104, 18), (124, 30), (96, 62), (112, 92), d.RED, 4)
    cv.curve((112, 92), (118, 104), (104, 112), (96, 106), d.RED, 4)
    c.restore()


pictures.picture(NEEDLE, 120, 120)(needle)


@pictures.picture(BIN, 170, 180)
def _bin(cv):
    cv.polygon([(22, 40), (148, 40), (134, 172), (36, 172)])
    cv.paint(d.TEAL, width=5)
    for x in (58, 85, 112):
        cv.line([(x, 62), (x - (x - 85) * 0.15, 152)], shade(d.TEAL, 0.75), 6)
    cv.rounded_rect(10, 22, 150, 26, 12)
    cv.paint(shade(d.TEAL, 1.2), width=5)
    cv.rounded_rect(66, 6, 38, 20, 8)
    cv.paint(shade(d.TEAL, 0.85), width=4)
    art.icon(cv, "cross", 85, 108, 30, d.WHITE)


@pictures.picture(SKIN, 620, 300)
def _skin(cv):
    cv.blob_path(310, 150, 296, 136, 7, 0.05)
    cv.paint(d.SKIN, shade(d.SKIN, 0.75), 6)
    for x, y in ((90, 70), (520, 90), (140, 230), (470, 236), (300, 60)):
        cv.circle(x, y, 5)
        cv.flat(shade(d.SKIN, 0.85))


@pictures.picture(GASH, GASH_W, 110)
def _gash(cv):
    cv.blob_path(cv.w / 2.0, cv.h / 2.0, cv.w / 2.0 - 8, cv.h * 0.36, 10, 0.06)
    cv.paint((240, 110, 115), (196, 60, 72), 5)
    cv.ellipse(cv.w / 2.0, cv.h / 2.0, cv.w / 2.0 - 30, cv.h * 0.13)
    cv.flat((176, 36, 56))
    cv.shine(cv.w * 0.35, cv.h * 0.34, cv.w * 0.16, cv.h * 0.06, 0.35)


@pictures.picture(STITCH, 56, 96)
def _stitch(cv):
    """One stitch across the gash: a thread cross with its two holes."""
    for (x0, y0), (x1, y1) in (((12, 14), (44, 82)), ((44, 14), (12, 82))):
        cv.line([(x0, y0), (x1, y1)], shade(d.NAVY, 0.8), 8)
        cv.line([(x0, y0), (x1, y1)], d.BLUE, 4)
    for x, y in ((12, 14), (44, 14), (12, 82), (44, 82)):
        cv.circle(x, y, 5)
        cv.flat(d.NAVY)


@pictures.picture(STITCH_TIP, 110, 110)
def _stitch_tip(cv):
    cv.circle(55, 55, 46)
    cv.stroke(d.ORANGE, 10)
    cv.circle(55, 55, 46)
    cv.stroke(d.YELLOW, 5)


@pictures.picture("game/treat/wound/wound.png", 90, 50)
def _wound_mark(cv):
    cv.blob_path(cv.w / 2.0, cv.h / 2.0, cv.w * 0.44, cv.h * 0.3, 8, 0.08)
    cv.paint((240, 110, 115), (196, 60, 72), 3)
    cv.ellipse(cv.w / 2.0, cv.h / 2.0, cv.w * 0.34, cv.h * 0.09)
    cv.flat((176, 36, 56))


def _dressing(cv, n, outline=False):
    """A square gauze pad with a coloured border and a small pattern: colour and pattern by number."""
    colour = DRESSING_COLOURS[(n - 1) % 4]
    pattern = DRESSING_PATTERNS[((n - 1) // 4) % 4]
    cv.rounded_rect(5, 5, cv.w - 10, cv.h - 10, 14)
    if outline:
        cv.stroke(d.YELLOW, 7)
        return
    cv.paint(colour, shade(colour, 0.7), 4)
    cv.rounded_rect(18, 16, cv.w - 36, cv.h - 32, 8)
    cv.paint(d.WHITE, d.LIGHTGREY, 2, gradient=False)
    cx, cy = cv.w / 2.0, cv.h / 2.0
    if pattern == "dots":
        for dx, dy in ((-14, -8), (14, -8), (0, 9)):
            cv.circle(cx + dx, cy + dy, 5)
            cv.flat(colour)
    elif pattern == "stars":
        art.star(cv, cx, cy, 13, shade(colour, 0.95))
    elif pattern == "hearts":
        art.heart(cv, cx, cy, 24, shade(colour, 0.95))
    else:
        art.icon(cv, "cross", cx, cy, 20, colour)


@pictures.rule(r"game/treat/gauze/item01_(\d+)\.png", 90, 70)
def _dressing_picture(cv, m):
    _dressing(cv, int(m.group(1)))


@pictures.rule(r"game/treat/gauze/frame01\.png", 90, 70)
def _dressing_outline(cv, m):
    _dressing(cv, 1, outline=True)


@layouts.builder("game/json/p10.json")
def sewing_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("item", NEEDLE, 0, 0))
    # The needle's point (the picture's lower-left corner) is where it works.
    icon.add(tap_area("hotspot", -75, -75, 30, 30, tag=HOT_SPOT_TAG, ZOrder=2))
    icon.add(image("rest", "game/treat/tools/rest.png", 40, -36, tag=2010, ZOrder=-1))
    root.add(icon)
    # Held, the needle leans a little so that its point leads.
    root.add(image("itemParam", NEEDLE, 300, 400, rotation=-10, scaleX=1.1, scaleY=1.1, visible=False))
    root.add(image("bin", BIN, 512, 96, ZOrder=1))
    return root


@layouts.builder("game/json/p10_pop.json")
def sewing_close_up():
    root = screen_root()
    root.add(image("card", CARD, 512, 384, ZOrder=-1))
    root.add(image("skin", SKIN, 512, 430))
    root.add(image("wound", GASH, GASH_RIGHT, GASH_Y, anchor=(1.0, 0.5), ZOrder=1))
    for i, (x, y) in enumerate(STITCHES, start=1):
        root.add(image("connect%02d" % i, STITCH, x, y, ZOrder=2))
    root.add(image("tip", STITCH_TIP, STITCHES[0][0], STITCHES[0][1], ZOrder=3, visible=False))
    x, y, w, h = NEEDLE_AREA
    root.add(tap_area("sew", x, y, w, h, ZOrder=4))
    root.add(button("close", CLOSE, 850, 640, pressed=CLOSE_PRESSED, ZOrder=6))
    return root


@layouts.builder(ITEM_LISTS[10][0])
def dressing_list():
    root = screen_root()
    root.add(image("card", CARD, 512, 384, ZOrder=-1))
    for i in range(1, 17):
        col, row = (i - 1) % 4, (i - 1) // 4
        x, y = 512 + (col - 1.5) * 160, 384 + (1.5 - row) * 125
        root.add(image(item_key(10, i), "game/treat/gauze/item01_%d.png" % i, x, y, ZOrder=1,
                       scaleX=1.3, scaleY=1.3))
    return root

