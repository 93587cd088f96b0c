"""Plasters (tool 11): the cuts on the patient, the plasters of the list and a plaster's outline."""
import math

from .. import layouts, pictures
from .. import draw as d
from ..draw import shade
from . import item_list, target_tool
from ..tool_contract import ITEM_LISTS, item_key

PLASTER_COLOURS = [d.TAN, d.PINK, d.SKY, d.YELLOW, d.MINT, d.LILAC, d.ORANGE, d.WHITE]
PLASTER_SIZE = (110, 60)


def _strip(cv, w, h):
    """The plaster's rounded strip, w x h from the origin, as the current path."""
    cv.rounded_rect(4, h * 0.18, w - 8, h * 0.64, h * 0.32)


def _cut_line(cv, w, h, x0=0.0, y0=0.0):
    """A red scratch across w x h: the cut with a light edge."""
    cv.line([(x0 + w * 0.12, y0 + h * 0.62), (x0 + w * 0.5, y0 + h * 0.45), (x0 + w * 0.88, y0 + h * 0.38)],
            (210, 40, 60), 6)
    cv.line([(x0 + w * 0.18, y0 + h * 0.58), (x0 + w * 0.5, y0 + h * 0.43), (x0 + w * 0.82, y0 + h * 0.38)],
            (250, 150, 150), 2)


@pictures.picture("game/treat/cut/empty.png", *PLASTER_SIZE)
def _anchor(cv):
    """The cut's place, the size of a plaster: nothing to see, only its size counts."""


@pictures.picture("game/treat/cut/cut01.png", 90, 50)
def _cut(cv):
    cv.ellipse(cv.w / 2.0, cv.h / 2.0, cv.w * 0.45, cv.h * 0.3)
    cv.flat((255, 170, 160), 0.6)
    _cut_line(cv, cv.w, cv.h)


@pictures.rule(r"game/treat/aid/item01_(\d+)\.png", *PLASTER_SIZE)
def _plaster(cv, m):
    """A plaster: a coloured strip with the white pad in the middle and tiny holes."""
    colour = PLASTER_COLOURS[(int(m.group(1)) - 1) % len(PLASTER_COLOURS)]
    _strip(cv, cv.w, cv.h)
    cv.paint(colour, shade(colour, 0.7), 3)
    cv.rounded_rect(cv.w * 0.34, cv.h * 0.26, cv.w * 0.32, cv.h * 0.48, 6)
    cv.paint(d.WHITE, shade(colour, 0.8), 2, gradient=False)
    for x in (0.14, 0.22, 0.78, 0.86):
        for y in (0.4, 0.6):
            cv.circle(cv.w * x, cv.h * y, 2)
            cv.flat(shade(colour, 0.65))


@pictures.picture("game/treat/aid/frame01.png", *PLASTER_SIZE)
def _outline(cv):
    """The bright rim that pulses round a plaster ready to peel."""
    _strip(cv, cv.w, cv.h)
    cv.stroke(d.YELLOW, 6)


@pictures.picture("game/treat/aid/choose.png", *item_list.HEADER_SIZE)
def _choose(cv):
    """The list's header: a cut, and an arrow down to the plasters."""
    def subject(c):
        c.ctx.save()
        c.ctx.translate(100, 60)
        c.ctx.rotate(math.radians(-15))
        c.ellipse(0, 0, 80, 32)
        c.paint((255, 214, 190), (230, 160, 140), 3)
        _cut_line(c, 140, 50, -70, -25)
        c.ctx.restore()
    item_list.header(cv, subject)


@layouts.builder("game/json/p11.json")
def plaster_tool():
    return target_tool.layout(11)


@layouts.builder(ITEM_LISTS[11][0])
def plaster_list():
    plasters = [(item_key(11, n), "game/treat/aid/item01_%d.png" % n) for n in range(1, 9)]
    return item_list.layout("game/treat/aid/choose.png", plasters, columns=4, scale=1.25, slot_scale=0.75)
