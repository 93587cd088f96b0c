"""Glasses (tool 8): the broken glasses on the patient, the tool, and the close-up list of lenses."""
from .. import layouts, pictures
from .. import draw as d
from ..draw import shade
from . import item_list, target_tool
from ..tool_contract import ITEM_LISTS, item_key

LENS_COLOURS = [d.SKY, d.PINK, d.YELLOW, d.MINT]


def _frame(cv, w, h, colour, bent=False):
    """The bridge and the two arms of a pair of glasses w x h, around lenses at 30 % and 70 % of w."""
    cv.curve((w * 0.44, h * 0.45), (w * 0.47, h * 0.3), (w * 0.53, h * 0.3), (w * 0.56, h * (0.55 if bent else 0.45)),
             colour, 5)
    cv.line([(w * 0.12, h * 0.4), (w * 0.03, h * 0.2)], colour, 5)
    cv.line([(w * 0.88, h * 0.4), (w * 0.97, h * (0.45 if bent else 0.2))], colour, 5)


def _broken_glasses(cv, w, h):
    """Grey, cracked lenses, one of them tilted, and a bent arm, w x h from the origin."""
    for x, tilt in ((0.3, 0.0), (0.7, 0.12)):
        cv.ellipse(w * x, h * (0.5 + tilt), w * 0.17, h * 0.38)
        cv.paint(d.LIGHTGREY, d.NAVY, 5, alpha=0.75)
    cv.line([(w * 0.2, h * 0.25), (w * 0.3, h * 0.5), (w * 0.26, h * 0.62), (w * 0.36, h * 0.8)], d.DARK, 3)
    cv.line([(w * 0.64, h * 0.3), (w * 0.72, h * 0.55), (w * 0.8, h * 0.62)], d.DARK, 3)
    _frame(cv, w, h, d.NAVY, bent=True)


@pictures.picture("game/treat/glasses/broken.png", 150, 60)
def _broken(cv):
    _broken_glasses(cv, cv.w, cv.h)


@pictures.rule(r"game/treat/glasses/lens(\d\d)\.png", 150, 60)
def _lens(cv, m):
    """Mended glasses: see-through coloured lenses with a shine, so the eyes show behind them."""
    colour = LENS_COLOURS[(int(m.group(1)) - 1) % len(LENS_COLOURS)]
    rim = shade(colour, 0.55)
    for x in (0.3, 0.7):
        cv.ellipse(cv.w * x, cv.h * 0.5, cv.w * 0.17, cv.h * 0.38)
        cv.paint(colour, rim, 5, alpha=0.5)
        cv.shine(cv.w * (x - 0.05), cv.h * 0.35, cv.w * 0.05, cv.h * 0.1, 0.8)
    _frame(cv, cv.w, cv.h, rim)


@pictures.picture("game/treat/glasses/choose.png", *item_list.HEADER_SIZE)
def _choose(cv):
    """The list's header: the broken glasses, and an arrow down to the lenses."""
    def subject(c):
        c.ctx.save()
        c.ctx.translate(16, 30)
        _broken_glasses(c, 180, 60)
        c.ctx.restore()
    item_list.header(cv, subject)


@layouts.builder("game/json/p08.json")
def glasses_tool():
    return target_tool.layout(8)


@layouts.builder(ITEM_LISTS[8][0])
def lens_list():
    lenses = [(item_key(8, n), "game/treat/glasses/lens%02d.png" % n) for n in range(1, 5)]
    return item_list.layout("game/treat/glasses/choose.png", lenses, columns=2, scale=1.3, slot_scale=1.15)
