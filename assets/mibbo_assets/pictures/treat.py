"""The treatment room: floors, plates, beds, quilts and the room's own signs."""
import math

from .. import art
from .. import draw as d
from ..draw import shade
from .registry import picture, rule
from .framework import WIDE_W


_ROOM = [None, (200, 230, 250), (210, 240, 210), (250, 220, 235)]
_ROOM_FLOOR = [None, (150, 200, 230), (160, 210, 170), (240, 180, 200)]


def _room_quarter(cv, level, quarter):
    """One quarter of the screen-wide room picture; the upper quarters hold the wall."""
    wall, floor = _ROOM[level], _ROOM_FLOOR[level]
    x0 = 0 if quarter.startswith("left") else -cv.w
    y0 = 0 if quarter.endswith("up") else -cv.h
    c = cv.ctx
    c.save()
    c.translate(x0, y0)
    c.rectangle(0, 0, 2 * cv.w, 430)
    cv.paint(wall, outline=False)
    for x in range(0, 2 * cv.w, 60):
        c.rectangle(x, 0, 30, 430)
        cv.flat(shade(wall, 1.2), 0.5)
    c.rectangle(0, 430, 2 * cv.w, 2 * cv.h - 430)
    cv.paint(floor, outline=False)
    for x in range(-400, 2 * cv.w + 400, 110):
        cv.line([(x, 430), (x + (x - cv.w) * 0.6, 2 * cv.h)], shade(floor, 0.9), 3)
    c.rectangle(0, 418, 2 * cv.w, 18)
    cv.paint(shade(wall, 0.8), outline=False)
    c.restore()


@rule(r"game/treat/ground/lv(\d)_(leftdown|leftup|rightdown|rightup)\.png", WIDE_W // 2, 384)
def _room(cv, m):
    _room_quarter(cv, int(m.group(1)), m.group(2))


_PLATE = [None, d.SKY, d.MINT, d.PINK]


@rule(r"game/treat/plate/lv(\d)\.png", 170, 130)
def _plate(cv, m):
    art.plate(cv, _PLATE[int(m.group(1))])


_BED_FRAME = [None, d.BLUE, d.GREEN, d.PURPLE]


@rule(r"game/treat/bed/lv(\d)\.png", 560, 300)
def _bed(cv, m):
    art.bed(cv, 4, 4, cv.w - 8, cv.h - 8, _BED_FRAME[int(m.group(1))], d.WHITE)


_QUILT = {"vampire": d.PURPLE, "monster": d.ORANGE, "dragon": d.YELLOW, "zombie": d.TEAL,
          "wolf": d.BLUE, "primitiveman": d.GREEN, "boy": d.RED}


@rule(r"game/treat/quilt/([a-z]+)\.png", 470, 170)
def _quilt(cv, m):
    colour = _QUILT.get(m.group(1), d.BLUE)
    cv.rounded_rect(6, 10, cv.w - 12, cv.h - 16, 40)
    cv.paint(colour, width=5)
    cv.rounded_rect(6, 10, cv.w - 12, 46, 22)
    cv.paint(d.WHITE, d.LIGHTGREY, 3)
    for i in range(5):
        art.star(cv, 60 + i * 88, 110 + (i % 2) * 20, 14, shade(colour, 1.5))


@rule(r"game/treat/quilt/([a-z]+)_hand\.png", 80, 70)
def _quilt_hand(cv, m):
    skin = art.looks(m.group(1))["skin"]
    cv.ellipse(40, 38, 32, 26)
    cv.paint(skin)
    for i in range(3):
        cv.line([(24 + i * 14, 30), (24 + i * 14, 44)], shade(skin, 0.7), 3)


@picture("game/treat/ui/pillow.png", 220, 110)
def _pillow(cv):
    cv.blob_path(110, 55, 100, 44, 4, 0.06)
    cv.paint(d.WHITE, d.LIGHTGREY, 4)


@rule(r"game/treat/ui/no(\d)\.png", 54, 54)
def _plate_number(cv, m):
    cv.circle(27, 27, 24)
    cv.paint(d.ORANGE, width=4)
    cv.text(m.group(1), 27, 28, 30, d.WHITE)


@picture("game/treat/ui/correct.png", 80, 80)
def _correct(cv):
    art.tick(cv, 40, 40, 34)


@picture("game/treat/ui/back.png", 100, 100)
def _treat_back(cv):
    art.round_button(cv, d.ORANGE, "back")


@picture("game/treat/ui/clock.png", 320, 110)
def _clock_frame(cv):
    cv.rounded_rect(50, 30, 262, 52, 26)
    cv.paint(d.WHITE, d.GREY, 5, gradient=False)
    cv.circle(55, 55, 50)
    cv.paint(d.WHITE, d.ORANGE, 6)
    for i in range(12):
        a = math.radians(i * 30)
        cv.line([(55 + 38 * math.cos(a), 55 + 38 * math.sin(a)), (55 + 44 * math.cos(a), 55 + 44 * math.sin(a))],
                d.GREY, 3)


@picture("game/treat/ui/clock_bar.png", 240, 36)
def _clock_bar(cv):
    cv.rounded_rect(2, 2, cv.w - 4, cv.h - 4, 16)
    cv.paint(d.GREEN, outline=False)


@picture("game/treat/ui/minute.png", 12, 80)
def _minute(cv):
    cv.rounded_rect(2, 2, 8, 46, 4)
    cv.flat(d.RED)


@picture("game/treat/ui/record.png", 110, 130)
def _record(cv):
    cv.rounded_rect(8, 14, 94, 110, 12)
    cv.paint(d.TAN)
    cv.rounded_rect(18, 28, 74, 88, 6)
    cv.paint(d.WHITE, d.GREY, 2, gradient=False)
    cv.rounded_rect(36, 4, 38, 20, 8)
    cv.paint(d.GREY)
    art.icon(cv, "cross", 55, 58, 30, d.RED)
    for y in (86, 100):
        cv.line([(30, y), (80, y)], d.GREY, 4)
