"""The task board."""
import math
import cairo as _cairo

from .. import art
from .. import draw as d
from ..catalogues import PATIENTS
from ..draw import shade
from .registry import _EXACT, picture, rule
from .framework import _labelled, _labelled_pressed


@picture("game/task/ui/card.png", 880, 620)
def _task_card(cv):
    art.panel(cv, d.CREAM, d.GREEN, 44, header=d.MINT)
    cv.text("Today's patients", cv.w / 2, 56, 40, d.WHITE, shade(d.GREEN, 0.6))


@picture("game/task/ui/calendar.png", 250, 250)
def _calendar(cv):
    cv.rounded_rect(8, 14, 234, 228, 24)
    cv.paint(d.WHITE, d.GREY, 4, gradient=False)
    cv.ctx.save()
    cv.rounded_rect(8, 14, 234, 228, 24)
    cv.ctx.clip()
    cv.ctx.rectangle(8, 14, 234, 64)
    cv.flat(d.RED)
    cv.ctx.restore()
    for x in (70, 180):
        cv.rounded_rect(x - 8, 2, 16, 30, 8)
        cv.paint(d.GREY)


@picture("game/task/ui/window.png", 440, 320)
def _window_frame(cv):
    cv.rounded_rect(4, 4, cv.w - 8, cv.h - 8, 40)
    cv.paint(d.CREAM, d.TAN, 6, gradient=False)
    cv.ctx.set_operator(_cairo.OPERATOR_CLEAR)
    cv.rounded_rect(70, 60, 300, 200, 20)
    cv.ctx.fill()
    cv.ctx.set_operator(_cairo.OPERATOR_OVER)
    cv.rounded_rect(70, 60, 300, 200, 20)
    cv.stroke(d.BROWN, 10)
    cv.line([(220, 60), (220, 260)], d.BROWN, 8)
    cv.line([(70, 160), (370, 160)], d.BROWN, 8)


_SKIES = {"morning": ((140, 210, 255), (255, 236, 200)), "noon": ((90, 180, 255), (170, 220, 255)),
          "evening": ((60, 50, 120), (240, 140, 110))}


@rule(r"game/task/ui/sky_(clear|cloud|rain)_(morning|noon|evening)\.png", 320, 220)
def _window_sky(cv, m):
    top, bottom = _SKIES[m.group(2)]
    if m.group(1) != "clear":
        top, bottom = shade(top, 0.8), shade(bottom, 0.85)
    g = _cairo.LinearGradient(0, 0, 0, cv.h)
    g.add_color_stop_rgb(0, *[c / 255.0 for c in top])
    g.add_color_stop_rgb(1, *[c / 255.0 for c in bottom])
    cv.ctx.set_source(g)
    cv.ctx.paint()
    cv.ellipse(160, 230, 220, 60)
    cv.flat((110, 190, 110))


@picture("game/task/ui/sun.png", 90, 90)
def _task_sun(cv):
    for i in range(8):
        a = math.radians(i * 45)
        cv.line([(45 + 30 * math.cos(a), 45 + 30 * math.sin(a)), (45 + 42 * math.cos(a), 45 + 42 * math.sin(a))],
                d.ORANGE, 5)
    cv.circle(45, 45, 24)
    cv.paint(d.YELLOW, d.ORANGE, 3)


@picture("game/task/ui/moon.png", 70, 70)
def _task_moon(cv):
    cv.circle(35, 35, 28)
    cv.paint((255, 244, 190), (230, 200, 120), 3)
    cv.eye(28, 34, 4, closed=True)
    cv.eye(44, 34, 4, closed=True)


@picture("game/task/ui/cloud.png", 70, 40)
def _task_cloud(cv):
    art.cloud(cv, 35, 21, 60, 26, d.WHITE)


_EXACT["game/task/ui/nextday.png"] = (250, 96, _labelled(d.ORANGE, "Next day", "play"))
_EXACT["game/task/ui/nextday_pressed.png"] = (250, 96, _labelled_pressed(d.ORANGE, "Next day", "play"))
_EXACT["game/task/ui/clipboard.png"] = (680, 560, lambda cv: art.panel(cv, d.WHITE, d.BROWN, 40, header=d.TAN))
_EXACT["game/task/ui/slot.png"] = (150, 150, lambda cv: (cv.circle(75, 75, 68), cv.paint(d.SKY, d.BLUE, 4)))


def _patient_button(cv, patient, state):
    colour = {"normal": d.SKY, "click": d.YELLOW, "disable": d.LIGHTGREY}[state]
    art.portrait(cv, patient, "sad" if state != "disable" else "flat", colour, sick=state == "normal")
    if state == "disable":
        cv.rounded_rect(6, 6, cv.w - 12, cv.h - 12, cv.w * 0.2)
        cv.flat(d.WHITE, 0.45)


for _patient, _realname, _age in PATIENTS:
    for _state in ("normal", "click", "disable"):
        _EXACT["game/task/%s_%s.png" % (_patient, _state)] = (
            120, 120, lambda cv, p=_patient, s=_state: _patient_button(cv, p, s))
