"""Tool 14, the brain machine: the helmet that is lowered onto the patient's head (a picture first, then
the brainMachine skeleton) and its close-up, a ring of eight places around a brain where three pairs
of coloured points are joined by lines."""
import math

from .. import art, layouts, pictures
from .. import draw as d
from ..draw import shade
from ..layoutfile import button, image, screen_root

MACHINE = "game/treat/brain/item.png"
MACHINE_BLANK = "game/treat/brain/item_blank.png"
FRAME = "game/treat/brain/frame.png"
CARD = "game/generic/closeup_card.png"
CLOSE = "game/prepare/close.png"
CLOSE_PRESSED = "game/prepare/close_pressed.png"

# Colours 1 to 3 of the points and lines; each colour also has its own glyph, so the pairs can be told
# apart without the colour.
COLOURS = [d.RED, d.GREEN, d.BLUE]
GLYPHS = ["heart", "star", "circle"]
MACHINE_W, MACHINE_H = 200, 150
LIFT = 34  # empty rows under the helmet: its rim sits on the forehead, above the head bone
POINT = 76          # side of a point picture
LINE_W, LINE_H = 16, 14  # a line is stretched along x from its left end
CENTRE, RING = (512, 384), 190


def helmet(cv):
    """The machine: a lilac dome with three lamps and two antennas; its flat bottom sits on the head."""
    w, h = cv.w, cv.h - LIFT
    cv.ctx.new_path()
    cv.ctx.arc(w / 2.0, h - 10, w * 0.4, math.pi, 2 * math.pi)
    cv.ctx.close_path()
    cv.paint(d.LILAC, d.PURPLE, 5)
    cv.rounded_rect(w * 0.06, h - 22, w * 0.88, 18, 9)
    cv.paint(d.PURPLE, shade(d.PURPLE, 0.7), 3)
    for i, colour in enumerate(COLOURS):
        cv.circle(w * (0.35 + i * 0.15), h * 0.66, 9)
        cv.paint(colour, shade(colour, 0.7), 2)
    for x, lean in ((0.3, -0.06), (0.7, 0.06)):
        cv.line([(w * x, h * 0.42), (w * (x + lean), h * 0.12)], d.GREY, 5)
        cv.circle(w * (x + lean), h * 0.1, 9)
        cv.paint(d.YELLOW, shade(d.YELLOW, 0.75), 2)
    cv.shine(w * 0.38, h * 0.4, w * 0.1, h * 0.08, 0.5)


def point(cv, n):
    """A glossy ball of colour n with its white glyph."""
    colour = COLOURS[(n - 1) % 3]
    r = cv.w / 2.0 - 5
    cv.circle(cv.w / 2.0, cv.h / 2.0, r)
    cv.paint(colour, shade(colour, 0.65), 5)
    glyph = GLYPHS[(n - 1) % 3]
    if glyph == "heart":
        art.heart(cv, cv.w / 2.0, cv.h / 2.0 + 2, r * 0.9, d.WHITE)
    elif glyph == "star":
        art.star(cv, cv.w / 2.0, cv.h / 2.0 + 2, r * 0.55, d.WHITE)
    else:
        cv.circle(cv.w / 2.0, cv.h / 2.0, r * 0.35)
        cv.flat(d.WHITE)
    cv.shine(cv.w * 0.38, cv.h * 0.28, cv.w * 0.14, cv.h * 0.08, 0.6)


def line(cv, n):
    """A band with soft upper and lower edges and square ends: stretched along x it stays a clean band
    (the points hide its ends)."""
    colour = COLOURS[(n - 1) % 3]
    cv.ctx.rectangle(0, 1, cv.w, cv.h - 2)
    cv.flat(shade(colour, 0.7))
    cv.ctx.rectangle(0, 3, cv.w, cv.h - 6)
    cv.flat(colour)
    cv.ctx.rectangle(0, 4, cv.w, 2)
    cv.flat(d.WHITE, 0.45)


@pictures.picture(MACHINE, MACHINE_W, MACHINE_H)
def _machine(cv):
    helmet(cv)


@pictures.picture(MACHINE_BLANK, MACHINE_W, MACHINE_H)
def _machine_blank(cv):
    """The head mark: as large as the machine, drawn empty."""


@pictures.rule(r"game/treat/brain/point(\d\d)\.png", POINT, POINT)
def _point(cv, m):
    point(cv, int(m.group(1)))


@pictures.rule(r"game/treat/brain/line(\d\d)\.png", LINE_W, LINE_H)
def _line(cv, m):
    line(cv, int(m.group(1)))


@pictures.picture(FRAME, 500, 500)
def _frame(cv):
    """A round lilac plate with a pink brain in the middle; the points sit on its rim."""
    cv.circle(250, 250, 236)
    cv.paint(d.LILAC, d.PURPLE, 8)
    cv.circle(250, 250, RING)
    cv.stroke(d.WHITE, 6, 0.6)
    for sx in (-1, 1):
        cv.blob_path(250 + sx * 48, 250, 62, 92, 7, 0.1, 0.4 if sx > 0 else 0.0)
        cv.paint(d.PINK, shade(d.PINK, 0.7), 5)
    for sx in (-1, 1):
        x = 250 + sx * 48
        cv.curve((x - 30, 190), (x + 10, 215), (x - 20, 250), (x + 15, 275), shade(d.PINK, 0.6), 5)
        cv.curve((x - 25, 300), (x, 320), (x + 20, 300), (x + 28, 320), shade(d.PINK, 0.6), 5)
    cv.shine(205, 200, 26, 14, 0.5)


def ring_place(i):
    """Place i (1 to 8) on the ring, clockwise from the top."""
    angle = math.radians(90 - (i - 1) * 45)
    return CENTRE[0] + RING * math.cos(angle), CENTRE[1] + RING * math.sin(angle)


@layouts.builder("game/json/p14_pop.json")
def brain_puzzle():
    root = screen_root()
    root.add(image("card", CARD, 512, 384, ZOrder=-1))
    root.add(image("frame", FRAME, CENTRE[0], CENTRE[1], ZOrder=0))
    for i in range(1, 9):
        x, y = ring_place(i)
        root.add(image("point%02d" % i, "game/treat/brain/point01.png", x, y, ZOrder=2))
    root.add(image("line01", "game/treat/brain/line01.png", CENTRE[0], CENTRE[1], anchor=(0.0, 0.5),
                   ZOrder=1, visible=False))
    root.add(button("close", CLOSE, 850, 640, pressed=CLOSE_PRESSED, ZOrder=6))
    return root
