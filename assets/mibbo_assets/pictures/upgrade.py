"""The upgrade room."""
from .. import art
from .. import draw as d
from .registry import _EXACT, picture
from .framework import WIDE_W, _round, _sky


@picture("game/upgrade/bg.png", WIDE_W, 768)
def _upgrade_bg(cv):
    _sky(cv, (150, 215, 255), (230, 246, 255))
    for x, y in ((120, 200), (360, 120), (860, 80), (1310, 150), (1560, 230)):
        art.cloud(cv, x, y, 220, 80)
    cv.ellipse(cv.w / 2.0, 900, 1200, 420)
    cv.paint((120, 200, 110), outline=False)


@picture("game/upgrade/title.png", 480, 90)
def _upgrade_title(cv):
    cv.text("My hospital", cv.w / 2.0, cv.h / 2.0, 56, d.WHITE, d.BLUE)


_EXACT["game/upgrade/reset.png"] = (96, 96, _round(d.ORANGE, "reset"))
_EXACT["game/upgrade/reset_pressed.png"] = (96, 96, _round(d.ORANGE, "reset", True))
_EXACT["game/upgrade/reset_disabled.png"] = (96, 96, lambda cv: art.round_button(cv, d.GREY, "reset",
                                                                                 disabled=True))


@picture("game/upgrade/line_back.png", 830, 24)
def _line_back(cv):
    cv.rounded_rect(2, 2, cv.w - 4, cv.h - 4, 10)
    cv.paint(d.LIGHTGREY, d.GREY, 3, gradient=False)


@picture("game/upgrade/line.png", 830, 24)
def _line(cv):
    cv.rounded_rect(2, 2, cv.w - 4, cv.h - 4, 10)
    cv.paint(d.YELLOW, d.ORANGE, 3)


@picture("game/upgrade/piece.png", 14, 60)
def _piece(cv):
    cv.rounded_rect(2, 2, 10, 56, 5)
    cv.flat(d.ORANGE)


@picture("game/upgrade/point.png", 40, 40)
def _point(cv):
    art.star(cv, 20, 21, 18)


def small_hospital(cv, level, coloured):
    floors = 1 + (level + 1) // 2
    wall = [d.CREAM, d.SKY, d.MINT, d.PINK, d.LILAC, d.YELLOW][level - 1] if coloured else d.LIGHTGREY
    roof = d.RED if coloured else d.GREY
    w, h = cv.w, cv.h
    fh = (h - 60) / 4.0
    bw = min(w * (0.5 + 0.08 * level), w - 30)  # the roof overhangs 10 on each side, plus its outline
    x0 = (w - bw) / 2.0
    for i in range(floors):
        y = h - 8 - (i + 1) * fh
        cv.rounded_rect(x0, y, bw, fh, 8)
        cv.paint(wall)
        for k in range(2 + level // 3):
            cv.rounded_rect(x0 + 10 + k * (bw - 20) / (2 + level // 3), y + fh * 0.25, 16, fh * 0.5, 4)
            cv.paint(d.SKY if coloured else d.GREY, width=2)
    top = h - 8 - floors * fh
    cv.polygon([(x0 - 10, top), (w / 2.0, top - 40), (x0 + bw + 10, top)])
    cv.paint(roof)
    cv.circle(w / 2.0, top - 14, 12)
    cv.paint(d.WHITE, roof, 3)


for _level in range(1, 7):
    _EXACT["game/upgrade/lv%d.png" % _level] = (150, 200, lambda cv, n=_level: small_hospital(cv, n, True))
    _EXACT["game/upgrade/lv%d_.png" % _level] = (150, 200, lambda cv, n=_level: small_hospital(cv, n, False))
