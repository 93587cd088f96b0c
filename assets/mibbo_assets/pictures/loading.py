"""The curtain and the change of day."""
import math

from .. import art
from .. import draw as d
from .registry import picture
from .framework import WIDE_W, _sky


@picture("game/loading/curtain.png", 1600, 1000)
def _curtain(cv):
    import cairo
    w, h = cv.w, cv.h
    folds = 16
    for i in range(folds):
        x = i * w / folds
        g = cairo.LinearGradient(x, 0, x + w / folds, 0)
        g.add_color_stop_rgb(0, 0.62, 0.08, 0.16)
        g.add_color_stop_rgb(0.5, 0.9, 0.2, 0.28)
        g.add_color_stop_rgb(1, 0.62, 0.08, 0.16)
        cv.ctx.rectangle(x, 0, w / folds + 1, h)
        cv.ctx.set_source(g)
        cv.ctx.fill()
    cv.ctx.new_path()
    cv.ctx.move_to(0, 0)
    for i in range(13):
        cv.ctx.curve_to(i * w / 12 + 30, 150, (i + 1) * w / 12 - 30, 150, (i + 1) * w / 12, 0)
    cv.ctx.close_path()
    cv.paint(d.YELLOW, d.ORANGE, 5)
    cv.circle(w / 2, h / 2, 130)
    cv.paint(d.WHITE, d.YELLOW, 10)
    art.head(cv, "mibbo", w / 2, h / 2 + 10, 80)
    cv.rounded_rect(w / 2 - 50, h / 2 - 100, 100, 34, 14)
    cv.paint(d.WHITE, d.GREY, 3)
    art.icon(cv, "cross", w / 2, h / 2 - 83, 26, d.RED)


@picture("game/loading/night.png", WIDE_W, 768)
def _night(cv):
    _sky(cv, (24, 30, 80), (70, 60, 140))
    for i in range(75):
        x, y = (i * 379) % cv.w, (i * 211) % 520
        cv.circle(x, y, 1.5 + (i % 3))
        cv.flat(d.WHITE, 0.6)
    cv.ellipse(cv.w / 2.0, 820, 1100, 200)
    cv.paint((40, 60, 90), outline=False)


@picture("game/loading/moon.png", 200, 200)
def _moon(cv):
    cv.circle(100, 100, 86)
    cv.paint((255, 244, 190), (230, 200, 120), 5)
    for x, y, r in ((70, 80, 14), (124, 130, 10), (130, 70, 8)):
        cv.circle(x, y, r)
        cv.flat((235, 220, 160))
    cv.eye(80, 100, 6, closed=True)
    cv.eye(120, 100, 6, closed=True)
    cv.mouth(100, 122, 22, "smile")


@picture("game/loading/star.png", 50, 50)
def _night_star(cv):
    art.star(cv, 25, 26, 22, (255, 240, 150))


@picture("game/loading/skip.png", 170, 80)
def _skip(cv):
    art.pill_button(cv, d.ORANGE, "Skip", "play")


@picture("game/loading/dayback.png", WIDE_W, 768)
def _day_sky(cv):
    _sky(cv, (130, 206, 255), (255, 226, 180))


@picture("game/loading/day.png", WIDE_W, 320)
def _day_hills(cv):
    for i, (x, r) in enumerate(((150, 320), (560, 380), (1000, 340), (1380, 320), (1660, 300))):
        cv.ellipse(x, 300, r, 200)
        cv.paint((120, 206, 110) if i % 2 else (100, 190, 96), width=0)
    cv.ctx.rectangle(0, 250, cv.w, 70)
    cv.paint((96, 186, 92), outline=False)


@picture("game/loading/sunback.png", 520, 520)
def _sun_rays(cv):
    for i in range(12):
        a0, a1 = math.radians(i * 30), math.radians(i * 30 + 14)
        cv.polygon([(260, 260), (260 + 260 * math.cos(a0), 260 + 260 * math.sin(a0)),
                    (260 + 260 * math.cos(a1), 260 + 260 * math.sin(a1))])
        cv.flat((255, 230, 120), 0.55)


@picture("game/loading/sun.png", 220, 220)
def _sun(cv):
    cv.circle(110, 110, 96)
    cv.paint(d.YELLOW, d.ORANGE, 6)
    cv.face(110, 112, 120, "smile")
