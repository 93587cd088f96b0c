"""Ice bag (tool 2): the fever on the forehead, the bags of the list, the bar and the tray."""
import cairo

from .. import art, layouts, pictures
from .. import draw as d
from ..draw import shade
from ..layoutfile import image, panel
from . import item_list, target_tool
from ..tool_contract import ITEM_LISTS, item_key

BAG_COLOURS = [d.SKY, d.MINT, d.LILAC, d.PINK]
TRAY_PLACE = (512, 95)      # the code keeps it 500 units lower until the bag is cool
PROGRESS_SIZE = (220, 44)


def _bag_at(cv, cx, cy, w, h, colour):
    """A rubber ice bag with a screw cap and two ice cubes showing through, centred at (cx, cy)."""
    cv.blob_path(cx, cy + h * 0.08, w * 0.42, h * 0.36, 5, 0.07)
    cv.paint(colour, shade(colour, 0.6), 4)
    cv.rounded_rect(cx - w * 0.12, cy - h * 0.46, w * 0.24, h * 0.2, 6)
    cv.paint(shade(colour, 0.7), shade(colour, 0.45), 3)
    for dx, dy in ((-0.14, 0.05), (0.12, 0.18)):
        cv.rounded_rect(cx + w * dx - w * 0.09, cy + h * dy - h * 0.1, w * 0.18, h * 0.2, 5)
        cv.paint(d.WHITE, shade(colour, 0.8), 2, alpha=0.85)
    cv.shine(cx - w * 0.18, cy - h * 0.1, w * 0.08, h * 0.05, 0.6)


@pictures.rule(r"game/treat/bag/bag(\d\d)\.png", 110, 80)
def _bag(cv, m):
    _bag_at(cv, cv.w / 2.0, cv.h / 2.0, cv.w, cv.h, BAG_COLOURS[(int(m.group(1)) - 1) % len(BAG_COLOURS)])


@pictures.picture("game/treat/bag/empty.png", 110, 70)
def _anchor(cv):
    """The forehead's place: nothing to see, only its size counts."""


@pictures.picture("game/treat/fever.png", 120, 60)
def _fever(cv):
    """The fever's hot glow: a red blush fading to its edges."""
    g = cairo.RadialGradient(cv.w / 2.0, cv.h / 2.0, 4, cv.w / 2.0, cv.h / 2.0, cv.w / 2.0)
    g.add_color_stop_rgba(0, 1.0, 0.3, 0.25, 0.8)
    g.add_color_stop_rgba(0.6, 1.0, 0.45, 0.35, 0.45)
    g.add_color_stop_rgba(1, 1.0, 0.6, 0.5, 0.0)
    cv.ellipse(cv.w / 2.0, cv.h / 2.0, cv.w / 2.0, cv.h / 2.0)
    cv.ctx.set_source(g)
    cv.ctx.fill()
    for x in (0.3, 0.5, 0.7):
        cv.curve((cv.w * x, cv.h * 0.75), (cv.w * (x - 0.06), cv.h * 0.55), (cv.w * (x + 0.06), cv.h * 0.45),
                 (cv.w * x, cv.h * 0.25), d.RED, 3, 0.7)


@pictures.picture("game/treat/bag/tray.png", 240, 110)
def _tray(cv):
    """A steel kidney tray, open side up."""
    cv.ctx.new_path()
    cv.ctx.move_to(10, 30)
    cv.ctx.curve_to(40, 20, 200, 20, 230, 30)
    cv.ctx.curve_to(226, 80, 190, 102, 120, 102)
    cv.ctx.curve_to(50, 102, 14, 80, 10, 30)
    cv.ctx.close_path()
    cv.paint(d.LIGHTGREY, d.GREY, 5)
    cv.ellipse(120, 32, 104, 12)
    cv.paint(shade(d.GREY, 0.9), d.GREY, 3, gradient=False)
    cv.shine(70, 70, 30, 8, 0.6)


@pictures.picture("game/treat/bag/progress_back.png", *PROGRESS_SIZE)
def _progress_back(cv):
    cv.rounded_rect(3, 3, cv.w - 6, cv.h - 6, (cv.h - 6) / 2.0)
    cv.paint(d.WHITE, d.BLUE, 4, gradient=False)


@pictures.picture("game/treat/bag/progress_bar.png", PROGRESS_SIZE[0] - 16, PROGRESS_SIZE[1] - 16)
def _progress_bar(cv):
    cv.rounded_rect(0, 0, cv.w, cv.h, cv.h / 2.0)
    cv.paint(d.SKY, outline=False)
    cv.shine(cv.w * 0.5, cv.h * 0.3, cv.w * 0.45, cv.h * 0.15, 0.5)


@pictures.picture("game/treat/bag/choose.png", *item_list.HEADER_SIZE)
def _choose(cv):
    """The list's header: a hot thermometer, and an arrow down to the bags."""
    item_list.header(cv, lambda c: art.thermometer(c, 110, 60, 160, -90, 0.9))


@layouts.builder("game/json/p02.json")
def ice_bag_tool():
    root = target_tool.layout(2, rotation=-10)
    root.add(image("tray", "game/treat/bag/tray.png", *TRAY_PLACE))
    w, h = PROGRESS_SIZE
    progress = panel("progress", 512 - w / 2.0, 600, w, h)
    progress.add(image("progressBack", "game/treat/bag/progress_back.png", w / 2.0, h / 2.0))
    progress.add(image("progressBar", "game/treat/bag/progress_bar.png", 8, h / 2.0, anchor=(0.0, 0.5), tag=1,
                       ZOrder=1))
    root.add(progress)
    return root


@layouts.builder(ITEM_LISTS[2][0])
def bag_list():
    bags = [(item_key(2, n), "game/treat/bag/bag%02d.png" % n) for n in range(1, 5)]
    return item_list.layout("game/treat/bag/choose.png", bags, columns=2, scale=1.5, slot_scale=1.1)
