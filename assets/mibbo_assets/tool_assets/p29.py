"""Tool 29, the magnifier with a laser: its tool layout, the insect and the spot close-ups, and their
pictures.

In both close-ups a round lens window shows the magnified skin; the laser pen rests below it (the code
slides it up when the close-up opens) and its red point sits 75 units above the finger, beside a
child's fingertip, so the child sees what it burns.
"""
from .. import layouts, pictures
from .. import draw as d
from ..draw import shade
from ..layoutfile import button, image, panel, screen_root, tap_area
from ..tool_contract import rest_mark_tag

TOOL = 29
WINDOW = (512, 400)   # centre of the lens window in the close-ups
PEN_REST = (482, 110)  # the laser layer's lower-left corner when shown
POINT = (30, 70)      # the laser point in the laser layer (the finger holds the layer's corner)
PEN_Y = -15           # the pen's middle: the finger lies on its lower half
# Insect places, inside the window; five insects start on them and hop between all eight.
BUG_PLACES = [(330, 520), (450, 580), (610, 560), (700, 450), (640, 300), (470, 250), (340, 330), (520, 430)]
SPOT_PLACES = [(380, 470), (640, 480), (520, 290)]


@layouts.builder("game/json/p29.json")
def laser_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("tool", "game/treat/tools/p29/tool.png", 0, 0))
    icon.add(image("rest", "game/treat/tools/rest.png", 36, -36, tag=rest_mark_tag(TOOL), ZOrder=-1))
    # The lens (centre (-10, 10) of the picture) is the hot spot that must meet the mark.
    icon.add(tap_area("touchLayer", -35, -15, 50, 50))
    root.add(icon)
    root.add(image("itemParam", "game/treat/tools/p29/tool.png", 300, 400, rotation=-15, scaleX=1.1,
                   scaleY=1.1, visible=False))
    return root


def _closeup(window_picture):
    root = screen_root()
    root.add(image("card", "game/generic/closeup_card.png", 512, 384, ZOrder=-1))
    root.add(image("window", window_picture, WINDOW[0], WINDOW[1]))
    root.add(button("close", "game/prepare/close.png", 860, 650, pressed="game/prepare/close_pressed.png",
                    ZOrder=30))
    return root


def _laser_layer(point_anchor):
    layer = panel("laserLayer", PEN_REST[0], PEN_REST[1], 60, 200, ZOrder=40)
    pen_top = PEN_Y + 53
    layer.add(image("pen", "game/treat/tools/p29/pen.png", POINT[0], PEN_Y, ZOrder=2))
    layer.add(image("line", "game/treat/tools/p29/beam.png", POINT[0], pen_top, anchor=(0.5, 0.0), ZOrder=1,
                    scaleY=(POINT[1] - pen_top) / 70.0))
    if point_anchor == "centre":
        layer.add(tap_area("touchLayer", POINT[0], POINT[1], 40, 40, anchor=(0.5, 0.5)))
    else:  # the code adds (20, 20) to reach the centre
        layer.add(tap_area("touchLayer", POINT[0] - 20, POINT[1] - 20, 40, 40))
    return layer


def _closeup_with(window_picture, key, picture, places, point_anchor):
    root = _closeup(window_picture)
    for i, (x, y) in enumerate(places, start=1):
        root.add(image("%s%02d" % (key, i), picture, x, y, ZOrder=10, visible=False))
    root.add(_laser_layer(point_anchor))
    return root


@layouts.builder("game/json/p29_pop.json")
def insect_closeup():
    return _closeup_with("game/treat/tools/p29/window_skin.png", "bug", "game/treat/bug/bug01.png",
                         BUG_PLACES, "corner")


@layouts.builder("game/json/p29_wolf.json")
def spot_closeup():
    return _closeup_with("game/treat/tools/p29/window_fur.png", "spot", "game/treat/spot/big01.png",
                         SPOT_PLACES, "centre")


def _window(cv, skin, speckle):
    cv.circle(cv.w / 2.0, cv.h / 2.0, cv.w / 2.0 - 8)
    cv.paint(skin, d.ORANGE, 12, gradient=True)
    for i in range(46):
        x = cv.w * (0.18 + 0.64 * ((i * 37) % 46) / 46.0)
        y = cv.h * (0.16 + 0.68 * ((i * 17) % 46) / 46.0)
        cv.circle(x, y, 3 + i % 4)
        cv.flat(speckle, alpha=0.45)
    cv.shine(cv.w * 0.32, cv.h * 0.24, cv.w * 0.12, cv.h * 0.05, 0.5)


@pictures.picture("game/treat/tools/p29/window_skin.png", 500, 500)
def _window_skin(cv):
    _window(cv, (150, 214, 120), (96, 160, 80))


@pictures.picture("game/treat/tools/p29/window_fur.png", 500, 500)
def _window_fur(cv):
    _window(cv, (214, 190, 166), (170, 140, 112))


@pictures.picture("game/treat/tools/p29/pen.png", 50, 110)
def _pen(cv):
    cv.rounded_rect(9, 14, 32, 92, 14)
    cv.paint(d.LIGHTGREY, d.GREY, 3)
    cv.polygon([(14, 18), (36, 18), (30, 2), (20, 2)])
    cv.paint(d.NAVY)
    cv.circle(25, 48, 7)
    cv.paint(d.RED, shade(d.RED, 0.7), 2)
    cv.shine(18, 70, 4, 18, 0.5)


@pictures.picture("game/treat/tools/p29/beam.png", 14, 70)
def _beam(cv):
    cv.rounded_rect(4, 0, 6, 70, 3)
    cv.flat(d.RED, alpha=0.85)
    cv.rounded_rect(6, 0, 2, 70, 1)
    cv.flat(d.WHITE, alpha=0.8)


@pictures.picture("game/treat/spot/big01.png", 110, 110)
def _big_spot(cv):
    cv.blob_path(55, 55, 40, 36, 6, 0.16, phase=1)
    cv.paint((176, 112, 78), shade((176, 112, 78), 0.8), 3, alpha=0.95)
    for x, y, r in ((42, 44, 9), (68, 62, 7), (50, 70, 5)):
        cv.circle(x, y, r)
        cv.flat((140, 84, 58), alpha=0.9)
