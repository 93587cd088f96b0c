"""The title screen and its info panel."""
from .. import art
from .. import draw as d
from ..draw import shade
from .registry import _EXACT, picture, rule
from .framework import WIDE_W, _wide, _round, _sky, _labelled


@picture("game/title/bg.png", WIDE_W, 768)
def title_background(cv):
    _sky(cv, (120, 200, 255), (210, 240, 255))
    dx = _wide(cv)
    cv.circle(1020, 120, 56)
    cv.paint(d.YELLOW, d.ORANGE, 4)
    for i, (x, r) in enumerate(((-220, 240), (100, 260), (420, 320), (800, 280), (1180, 300), (1500, 260))):
        cv.ellipse(x, 640, r, 170)
        cv.paint((130, 210, 120) if i % 2 else (110, 196, 104), width=0)
    cv.ctx.rectangle(-dx, 610, cv.w, 158)
    cv.paint((96, 186, 92), outline=False)
    cv.ctx.rectangle(-dx, 650, cv.w, 80)
    cv.paint((120, 120, 135), outline=False)
    for x in range(20 - 90 * 2, cv.w, 90):
        cv.rounded_rect(x, 684, 50, 10, 5)
        cv.flat(d.WHITE, 0.9)
    cv.ctx.rectangle(-dx, 730, cv.w, 38)
    cv.paint((96, 186, 92), outline=False)


# A cloud of width w spans 1.16 w across and 1.39 h down from its top: the canvas leaves room round it.
@rule(r"game/title/cloud(\d)\.png", 320, 160)
def _title_cloud(cv, m):
    art.cloud(cv, 160, 82, 250 if m.group(1) == "1" else 200, 100)


_HOUSE_COLOURS = [d.PINK, d.YELLOW, d.MINT, d.LILAC, d.ORANGE, d.SKY]


@rule(r"game/title/building0(\d)\.png", 150, lambda m: 150 + 25 * (int(m.group(1)) % 3))
def _building(cv, m):
    i = int(m.group(1))
    w, h = cv.w, cv.h
    colour = _HOUSE_COLOURS[(i - 1) % 6]
    roof = [d.RED, d.BLUE, d.BROWN, d.PURPLE, d.TEAL, d.ORANGE][(i - 1) % 6]
    cv.rounded_rect(14, 60, w - 28, h - 64, 10)
    cv.paint(colour)
    cv.polygon([(4, 70), (w / 2, 8), (w - 4, 70)])
    cv.paint(roof)
    for wx in (36, w - 66):
        for wy in range(86, h - 50, 44):
            cv.rounded_rect(wx, wy, 30, 28, 6)
            cv.paint(d.SKY, d.NAVY, 2)
    cv.rounded_rect(w / 2 - 15, h - 48, 30, 44, 8)
    cv.paint(d.BROWN)


@picture("game/title/play.png", 260, 260)
def _play(cv):
    art.round_button(cv, d.GREEN, "play")


@picture("game/title/parents.png", 200, 84)
def _parents(cv):
    art.pill_button(cv, d.PURPLE, "Parents", "parents")


@picture("infoDialog/panel.png", 560, 460)
def _info_panel(cv):
    art.panel(cv, d.CREAM, d.BLUE, 40, header=d.SKY)
    cv.text("Mibbo Hospital", cv.w / 2.0, 56, 36, d.WHITE, shade(d.BLUE, 0.6))


_EXACT["infoDialog/close.png"] = (84, 84, _round(d.RED, "close"))
_EXACT["infoDialog/like.png"] = (330, 80, _labelled(d.BLUE, "Like us", "heart"))
_EXACT["infoDialog/contact.png"] = (330, 80, _labelled(d.ORANGE, "Contact us", "mail"))
_EXACT["infoDialog/rate.png"] = (330, 80, _labelled(d.GREEN, "Rate us", "rate"))
