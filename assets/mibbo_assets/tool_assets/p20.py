"""Tool 20, the x-ray and the broken bone: the scanner, the x-ray of the boy's legs, the bone close-up,
the dressing list and the scissors that cut the dressing off."""
import math

from .. import art
from .. import draw as d
from .. import layouts, pictures
from ..layoutfile import button, image, panel, screen_root, tap_area
from ..tool_contract import HOT_SPOT_TAG, ITEM_LISTS, item_key

BONE_COLOURS = [d.RED, d.ORANGE, d.YELLOW, d.GREEN, d.BLUE]


def scanner(cv, lens, radius, grip, colour):
    """A hand-held x-ray scanner: a thick ring round a clear lens and a handle out to grip."""
    (lx, ly), (gx, gy) = lens, grip
    angle = math.atan2(gy - ly, gx - lx)
    start = (lx + (radius + 8) * math.cos(angle), ly + (radius + 8) * math.sin(angle))
    cv.line([start, (gx, gy)], d.shade(colour, 0.62), 34)
    cv.line([start, (gx, gy)], colour, 26)
    for k in (0.45, 0.62, 0.79):
        x, y = start[0] + (gx - start[0]) * k, start[1] + (gy - start[1]) * k
        cv.circle(x, y, 5)
        cv.flat(d.shade(colour, 0.7))
    cv.circle(lx, ly, radius)
    cv.flat(d.SKY, 0.18)
    cv.circle(lx, ly, radius + 7)
    cv.stroke(d.shade(colour, 0.62), 20)
    cv.circle(lx, ly, radius + 7)
    cv.stroke(colour, 13)
    cv.shine(lx - radius * 0.45, ly - radius * 0.5, radius * 0.28, radius * 0.14, 0.5)
    cv.circle(lx + (radius + 7) * math.cos(-2.2), ly + (radius + 7) * math.sin(-2.2), 7)
    cv.paint(d.GREEN, width=2)


def scan_ring(cv):
    """The glowing edge of the window while the scanner looks through the patient."""
    c = cv.w / 2.0
    cv.circle(c, c, c - 8)
    cv.stroke(d.MINT, 5, 0.9)
    for k in range(4):
        a = k * math.pi / 2
        cv.line([(c + (c - 18) * math.cos(a), c + (c - 18) * math.sin(a)),
                 (c + (c - 4) * math.cos(a), c + (c - 4) * math.sin(a))], d.MINT, 5)


# The lens is at the icon's origin; the finger holds the handle 100 right of and 60 below it.
@pictures.picture("game/treat/tools/p20/tool.png", 250, 220)
def _tool(cv):
    scanner(cv, (95, 95), 75, (215, 165), d.ORANGE)


@pictures.picture("game/treat/tools/p20/window.png", 170, 170)
def _window_ring(cv):
    scan_ring(cv)


@pictures.picture("game/treat/xray/window.png", 150, 150)
def _window_shape(cv):
    cv.circle(75, 75, 74)
    cv.flat(d.WHITE)


@pictures.picture("game/treat/xray/break.png", 90, 90)
def _break_highlight(cv):
    cv.circle(45, 45, 36)
    cv.stroke(d.YELLOW, 8)
    cv.circle(45, 45, 36)
    cv.flat(d.YELLOW, 0.25)


# The x-ray of the legs: a dark film with the flesh lighter, the layer 420 x 600 with its centre on
# the skeleton's root (the legs hang 62 either side of it, from 120 above to 140 below).
LEG_X = (148, 272)
LEG_Y = 290


@pictures.picture("game/treat/xray/flesh.png", 420, 600)
def _flesh(cv):
    cv.rounded_rect(0, 0, cv.w, cv.h, 60)
    cv.flat(d.NAVY, 0.94)
    cv.rounded_rect(80, 600 - 505, 260, 110, 40)
    cv.flat((90, 120, 190), 0.9)
    for x, foot in zip(LEG_X, (-10, 10)):
        cv.rounded_rect(x - 45, 600 - 430, 90, 270, 45)
        cv.flat((110, 150, 220), 0.9)
        cv.ellipse(x + foot, 600 - 160, 60, 32)
        cv.flat((110, 150, 220), 0.9)


def leg_bone(cv, crack):
    """A long white bone with round knobs at both ends; crack 1 ... 3 puts a jagged break in it."""
    cx = cv.w / 2.0
    cv.rounded_rect(cx - 16, 24, 32, cv.h - 48, 16)
    cv.flat(d.WHITE, 0.95)
    for y in (22, cv.h - 22):
        for dx in (-13, 13):
            cv.circle(cx + dx, y, 17)
            cv.flat(d.WHITE, 0.95)
    if crack:
        y = cv.h * (0.3 + 0.15 * (crack - 1))
        cv.polygon([(cx - 26, y - 4), (cx - 10, y + 6), (cx, y - 6), (cx + 10, y + 6), (cx + 26, y - 4),
                    (cx + 26, y + 4), (cx + 10, y + 14), (cx, y + 2), (cx - 10, y + 14), (cx - 26, y + 4)])
        cv.flat(d.NAVY)


@pictures.rule(r"game/treat/xray/legbone_(\d|good)\.png", 120, 320)
def _leg_bone(cv, m):
    leg_bone(cv, None if m.group(1) == "good" else int(m.group(1)))


@layouts.builder("game/json/p20.json")
def xray_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0, scaleX=0.6, scaleY=0.6)
    icon.add(image("tool", "game/treat/tools/p20/tool.png", 30, -15))
    icon.add(image("window", "game/treat/tools/p20/window.png", 0, 0, tag=2803, ZOrder=1, visible=False))
    icon.add(tap_area("hotspot", -15, -15, 30, 30, tag=HOT_SPOT_TAG, ZOrder=2))
    icon.add(image("rest", "game/treat/tools/rest.png", 70, -70, tag=2020, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", "game/treat/tools/p20/tool.png", 300, 400, visible=False))
    scissors = panel("sissors", 0, 0, 0, 0, visible=False)
    scissors.add(image("back", "game/treat/tools/p20/blade_back.png", 0, 0, anchor=(0.5, 0.4)))
    scissors.add(image("front", "game/treat/tools/p20/blade_front.png", 0, 0, anchor=(0.5, 0.4), ZOrder=1))
    root.add(scissors)
    return root


# A scissor blade pointing up, its pivot at 40 % of its height; the two are mirror images.
def blade(cv, mirror):
    s = -1 if mirror else 1
    cx, pivot = cv.w / 2.0, cv.h * 0.6
    cv.polygon([(cx - s * 9, pivot), (cx + s * 2, 8), (cx + s * 11, pivot)])
    cv.paint(d.LIGHTGREY, d.GREY, 3)
    cv.line([(cx, pivot), (cx - s * 8, cv.h - 40)], d.RED, 10)
    cv.circle(cx - s * 12, cv.h - 24, 17)
    cv.stroke(d.RED, 9)
    cv.circle(cx, pivot, 5)
    cv.paint(d.GREY, width=2)


@pictures.rule(r"game/treat/tools/p20/blade_(back|front)\.png", 70, 180)
def _blade(cv, m):
    blade(cv, m.group(1) == "front")


@layouts.builder("game/json/p20_boyLeg.json")
def xray_leg():
    """The x-ray of the boy's legs (its centre goes to the skeleton's root), the dressing template and
    the bone close-up."""
    root = screen_root()
    bone = panel("bone", 302, 84, 420, 600, visible=False)
    bone.add(image("flesh", "game/treat/xray/flesh.png", 210, 300, tag=201))
    bone.add(image("limb1", "game/treat/xray/legbone_1.png", LEG_X[0], LEG_Y, tag=301, ZOrder=1))
    bone.add(image("healthy", "game/treat/xray/legbone_good.png", LEG_X[1], LEG_Y, tag=210, ZOrder=1))
    for k in (1, 2, 3):
        y = LEG_Y + 160 - 320 * (0.3 + 0.15 * (k - 1))
        bone.add(image("break%d" % k, "game/treat/xray/break.png", LEG_X[0], y, tag=400 + k, ZOrder=2,
                       visible=False))
    bone.add(image("mask", "game/treat/xray/window.png", 210, 300, tag=4553, ZOrder=3))
    root.add(bone)
    root.add(image("bandage01", "game/treat/dressing/item01_1.png", 120, 120, visible=False))
    pop = panel("pop", 0, 0, 1024, 768, visible=False)
    pop.add(image("card", "game/generic/closeup_card.png", 512, 384, ZOrder=-1))
    pop.add(image("leg", "game/treat/xray/leg_shadow.png", 512, 400, ZOrder=0))
    pop.add(image("outline", "game/treat/xray/bone_outline.png", 512, 416, ZOrder=0))
    for i in range(1, 6):
        pop.add(image("correct%02d" % i, "game/treat/xray/piece%02d.png" % i, 512, PLACE_TOP - (i - 1) * 72,
                      ZOrder=1, visible=False))
        pop.add(image("bone%02d" % i, "game/treat/xray/piece%02d.png" % i, 252 + (i - 1) * 130, 150,
                      ZOrder=2))
    pop.add(image("bar", "game/treat/xray/tray.png", 512, 150, ZOrder=0))
    pop.add(button("close", "game/prepare/close.png", 850, 640, pressed="game/prepare/close_pressed.png",
                   ZOrder=6))
    root.add(pop)
    return root


PLACE_TOP = 560


def piece_shape(cv, n, x0, y0):
    """Piece n of the bone (1 the top with its knobs, 5 the bottom), drawn in a 110 x 64 box at x0, y0."""
    # As wide and tall as the places allow (they are 72 apart), so a small hand takes and matches it.
    cv.rounded_rect(x0 + 27, y0 + 2, 56, 60, 14)
    cv.paint(d.WHITE, d.GREY, 4, gradient=False)
    if n in (1, 5):
        for dx in (-22, 22):
            cv.circle(x0 + 55 + dx, y0 + 32 + (-10 if n == 1 else 10), 20)
            cv.paint(d.WHITE, d.GREY, 4, gradient=False)
        cv.rounded_rect(x0 + 29, y0 + 12, 52, 40, 12)
        cv.flat(d.WHITE)
    cv.circle(x0 + 55, y0 + 32, 14)
    cv.paint(BONE_COLOURS[n - 1], width=2)


@pictures.rule(r"game/treat/xray/piece0(\d)\.png", 110, 64)
def _piece(cv, m):
    piece_shape(cv, int(m.group(1)), 0, 0)


@pictures.picture("game/treat/xray/bone_outline.png", 150, 380)
def _bone_outline(cv):
    """Where the five pieces go: a dashed bone with each place's colour."""
    cv.ctx.set_dash([10, 8])
    cv.rounded_rect(35, 12, 80, cv.h - 24, 30)
    cv.stroke(d.GREY, 4)
    cv.ctx.set_dash([])
    for i in range(5):
        cv.circle(75, 46 + i * 72, 14)
        cv.flat(BONE_COLOURS[i], 0.45)


@pictures.picture("game/treat/xray/leg_shadow.png", 230, 480)
def _leg_shadow(cv):
    """The boy's leg behind the bone being mended, so the close-up says where the bone belongs."""
    cv.rounded_rect(40, 6, 150, 420, 70)
    cv.paint(d.SKIN, width=5, alpha=0.55)
    cv.ellipse(125, 440, 95, 36)
    cv.paint(d.RED, width=5, alpha=0.55)


@pictures.picture("game/treat/xray/tray.png", 700, 110)
def _tray(cv):
    cv.rounded_rect(6, 6, cv.w - 12, cv.h - 12, 40)
    cv.paint(d.SKY, d.BLUE, 5)


# The dressing list: sixteen dressings in a 4 x 4 grid on a card.
@layouts.builder(ITEM_LISTS[20][0])
def dressing_list():
    root = screen_root()
    root.add(image("card", "game/generic/closeup_card.png", 512, 384, ZOrder=-1))
    for i in range(1, 17):
        col, row = (i - 1) % 4, (i - 1) // 4
        root.add(image(item_key(20, i), "game/treat/dressing/item01_%d.png" % i, 302 + col * 140,
                       588 - row * 136, ZOrder=1, scaleX=0.8, scaleY=0.8))
    return root


# Sixteen dressings: four colours, each with its own pattern (stripes, dots, hearts, stars), and the
# outline that pulses round the dressing when it may be cut off.
DRESSING_COLOURS = [d.SKY, d.PINK, d.MINT, d.YELLOW]
DRESSING_PATTERNS = ["stripes", "dots", "hearts", "stars"]


def dressing(cv, n):
    colour = DRESSING_COLOURS[(n - 1) % 4]
    pattern = DRESSING_PATTERNS[((n - 1) // 4) % 4]
    cv.rounded_rect(8, 8, cv.w - 16, cv.h - 16, 22)
    cv.paint(d.WHITE, d.shade(colour, 0.7), 5, gradient=False)
    cv.rounded_rect(18, 18, cv.w - 36, cv.h - 36, 14)
    cv.flat(colour, 0.55)
    spots = [(cv.w * x, cv.h * y) for x, y in ((0.33, 0.28), (0.67, 0.42), (0.33, 0.58), (0.67, 0.74))]
    if pattern == "stripes":
        for k in range(4):
            y = cv.h * (0.27 + k * 0.16)
            cv.line([(24, y + 6), (cv.w - 24, y - 6)], d.WHITE, 6, 0.9)
    elif pattern == "dots":
        for x, y in spots:
            cv.circle(x, y, 9)
            cv.flat(d.WHITE, 0.95)
    elif pattern == "hearts":
        for x, y in spots:
            art.heart(cv, x, y, 22, d.RED)
    else:
        for x, y in spots:
            art.star(cv, x, y, 12, d.ORANGE)


@pictures.rule(r"game/treat/dressing/item01_(\d+)\.png", 110, 150)
def _dressing(cv, m):
    dressing(cv, int(m.group(1)))


@pictures.picture("game/treat/dressing/frame01.png", 110, 150)
def _dressing_outline(cv):
    cv.rounded_rect(5, 5, cv.w - 10, cv.h - 10, 24)
    cv.stroke(d.YELLOW, 8)
    cv.rounded_rect(5, 5, cv.w - 10, cv.h - 10, 24)
    cv.stroke(d.WHITE, 3, 0.8)
