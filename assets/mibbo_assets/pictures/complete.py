"""The completion card."""
from .. import art
from .. import draw as d
from ..draw import shade
from .registry import picture


@picture("game/complete/card.png", 760, 620)
def _complete_card(cv):
    art.panel(cv, d.CREAM, d.ORANGE, 44, header=d.YELLOW)
    for x, y in ((60, 80), (700, 80)):
        art.star(cv, x, y, 26)


@picture("game/complete/complete.png", 440, 130)
def _complete_title(cv):
    cv.rounded_rect(8, 14, cv.w - 16, cv.h - 28, 40)
    cv.paint(d.GREEN, width=6)
    cv.text("Well done!", cv.w / 2, cv.h / 2, 60, d.WHITE, shade(d.GREEN, 0.5))


@picture("game/complete/sorry.png", 440, 130)
def _sorry(cv):
    cv.rounded_rect(8, 14, cv.w - 16, cv.h - 28, 40)
    cv.paint(d.BLUE, width=6)
    cv.text("Time is up!", cv.w / 2, cv.h / 2, 56, d.WHITE, shade(d.BLUE, 0.5))


@picture("game/complete/time.png", 70, 70)
def _stopwatch(cv):
    cv.circle(35, 38, 28)
    cv.paint(d.WHITE, d.ORANGE, 5)
    cv.rounded_rect(28, 2, 14, 10, 4)
    cv.paint(d.ORANGE)
    cv.line([(35, 38), (35, 20)], d.DARK, 4)
    cv.line([(35, 38), (48, 44)], d.DARK, 4)
