"""The tools' shared pictures: tray icons, the thermometer and pills, the disease marks, the
erasing brushes and the close-up card."""
import re

from .. import art, marks, tools_art
from .. import draw as d
from .registry import _EXACT, _RULES, picture, rule


@rule(r"game/treat/tools/p(\d\d)/tool\.png", 120, 120)
def _tool_icon(cv, m):
    tools_art.tool(cv, int(m.group(1)))


@picture("game/treat/tools/rest.png", 60, 60)
def _tool_rest(cv):
    art.sparkle(cv, 30, 30, 26, d.YELLOW, 0.9)


@picture("game/treat/tools/p01/thermometer.png", 230, 56)
def _thermometer(cv):
    art.thermometer(cv, 115, 28, 220, 90, 0.0, draw_mercury=False)


@picture("game/treat/tools/p01/mercury.png", 150, 8)
def _mercury(cv):
    cv.rounded_rect(0, 0, 150, 8, 4)
    cv.flat(d.RED)


@picture("game/treat/tools/p01/focus.png", 200, 120)
def _focus(cv):
    cv.rounded_rect(4, 4, 192, 112, 26)
    cv.paint(d.WHITE, d.BLUE, 5, gradient=False)
    for i in range(9):
        x = 24 + i * 19
        cv.line([(x, 72), (x, 86 if i % 2 else 94)], d.GREY, 3)
    cv.text("35  37  39  41", 100, 104, 14, d.NAVY)


@picture("game/treat/tools/p01/focus_mercury.png", 160, 20)
def _focus_mercury(cv):
    cv.rounded_rect(0, 2, 160, 16, 8)
    cv.flat(d.RED)


@picture("game/treat/tools/p01/tip.png", 24, 24)
def _thermo_tip(cv):
    cv.circle(12, 12, 10)
    cv.flat(d.RED, 0.01)


@picture("game/treat/tools/p01/rest.png", 80, 80)
def _rest_mark(cv):
    art.sparkle(cv, 40, 40, 36, d.YELLOW, 0.9)


@picture("game/treat/tools/p01/box.png", 300, 130)
def _pill_box(cv):
    cv.rounded_rect(6, 20, 288, 104, 22)
    cv.paint(d.SKY, width=5)
    cv.rounded_rect(6, 6, 288, 30, 14)
    cv.paint(d.BLUE)
    art.icon(cv, "cross", 150, 21, 22, d.WHITE)


_PILLS = [d.RED, d.BLUE, d.GREEN]


@rule(r"game/treat/medicine/item0(\d)\.png", 80, 50)
def _pill(cv, m):
    art.pill(cv, 40, 25, 70, 36, _PILLS[int(m.group(1)) - 1], -20)


@picture("game/treat/thermometer/mouth.png", 80, 56)
def _mouth_mark(cv):
    cv.ellipse(40, 28, 36, 24)
    cv.flat(d.WHITE, 0.01)


for _pattern, _w, _h, _fn in marks.RULES:
    _RULES.append((re.compile(_pattern + "$"), _w, _h, _fn))


def _white_dot(cv):
    import cairo
    r = cv.w / 2.0
    g = cairo.RadialGradient(r, r, r * 0.6, r, r, r)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cv.ctx.set_source(g)
    cv.ctx.paint()


# The erasing brushes of the laser and the sponge: white where they erase.
_EXACT["dotWhite.png"] = (40, 40, _white_dot)
_EXACT["dotWhite2.png"] = (56, 56, _white_dot)

_EXACT["game/generic/closeup_card.png"] = (760, 600, lambda cv: art.panel(cv, d.CREAM, d.SKY, 44))
