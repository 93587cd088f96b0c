"""The dress-up room."""
import re

from .. import art, cloth_art
from .. import draw as d
from .registry import _EXACT, _RULES, picture, rule
from .framework import WIDE_W, _round, _sky


_EXACT["game/cloth/blank.png"] = (8, 8, lambda cv: None)


@rule(r"game/cloth/(cloth|hat|head|item)/icon/\1(\d\d)\.png", 110, 110)
def _cloth_icon(cv, m):
    cloth_art.category_icon(cv, m.group(1), int(m.group(2)))


@rule(r"game/cloth/hat/image/hat(\d\d)\.png", *cloth_art.SLOT_SIZES["hat"])
def _hat_image(cv, m):
    cloth_art.hat(cv, int(m.group(1)))


@rule(r"game/cloth/head/image/head(\d\d)\.png", *cloth_art.SLOT_SIZES["touding"])
def _head_image(cv, m):
    cloth_art.head_piece(cv, int(m.group(1)))


for _part in ("arml", "armr", "body", "legl", "legr"):
    _w, _h = cloth_art.SLOT_SIZES[_part]
    _RULES.append((re.compile(r"game/cloth/cloth/image/cloth(\d\d)_%s\.png$" % _part), _w, _h,
                   lambda cv, m, p=_part: cloth_art.outfit(cv, int(m.group(1)), p)))
for _part in ("peijian", "aeml1", "armr2", "sanjian"):
    _w, _h = cloth_art.SLOT_SIZES[_part]
    _RULES.append((re.compile(r"game/cloth/item/image/item(\d\d)_%s\.png$" % _part), _w, _h,
                   lambda cv, m, p=_part: cloth_art.accessory(cv, int(m.group(1)), p)))


# The dress-up room centres this picture on the window, under the doctor: the rug is at its centre.
@picture("game/cloth/ui/bg.png", WIDE_W, 768)
def _cloth_bg(cv):
    _sky(cv, (255, 230, 240), (250, 245, 255))
    for x in range(0, cv.w, 100):
        cv.ctx.rectangle(x, 0, 50, 560)
        cv.flat((255, 215, 230), 0.6)
    cv.ctx.rectangle(0, 560, cv.w, 208)
    cv.paint((230, 190, 150), outline=False)
    cv.ellipse(cv.w / 2.0 - 15, 610, 200, 48)
    cv.flat(d.WHITE, 0.5)


_EXACT["game/cloth/ui/mibbo_area.png"] = (260, 400, lambda cv: None)
_EXACT["game/cloth/ui/panel.png"] = (470, 560, lambda cv: art.panel(cv, d.CREAM, d.PINK, 36))
_EXACT["game/cloth/ui/slot.png"] = (120, 120, lambda cv: (cv.circle(60, 60, 54),
                                                          cv.paint(d.WHITE, d.PINK, 3, gradient=False)))
_EXACT["game/cloth/ui/tab_back.png"] = (130, 120, lambda cv: (cv.rounded_rect(4, 4, 122, 112, 30),
                                                              cv.paint(d.YELLOW, d.ORANGE, 5)))
_EXACT["game/cloth/ui/random.png"] = (110, 110, _round(d.PURPLE, "dice"))


# A category button: the glyph of the category's first item (the fourth accessory), without the
# item panel's frame, centred on the round button.
def _tab(category):
    def paint(cv):
        art.round_button(cv, d.PINK)
        glyph = cloth_art.category_glyph(category, 4 if category == "item" else 1)
        cv.ctx.save()
        cv.ctx.translate(cv.w / 2.0 - 36, cv.h / 2.0 - 38)
        cv.ctx.scale(0.8, 0.8)
        cv.ctx.set_source_surface(glyph.surface, 0, 0)
        cv.ctx.paint()
        cv.ctx.restore()
    return paint


for _category in ("hat", "head", "cloth", "item"):
    _EXACT["game/cloth/ui/tab_%s.png" % _category] = (120, 120, _tab(_category))
