"""Tool 21, the x-ray of the stomach and the water gun: the scanner, the x-ray of the digestive tract
with the swallowed objects, and the close-up where the water gun washes four foods away."""
import math

from .. import draw as d
from .. import layouts, pictures
from ..layoutfile import button, image, panel, screen_root, tap_area
from .p20 import scanner

# The x-ray layer is 300 x 560; its centre goes 83 below the skeleton's root, so the torso (150 x 175,
# its centre 85 above the root) stands in its upper part.
LAYER_W, LAYER_H = 300, 560
TORSO = (150, 448, 150, 175)  # centre x, centre y, width, height (layer space, y up)
OBJECT_PLACES = [(150, 472), (178, 458), (128, 462), (124, 398), (178, 394)]
FILM = (40, 52, 96)
FLESH = (96, 130, 200)


def _up(y):
    """Layer y (up) as a canvas y (down)."""
    return LAYER_H - y


@pictures.picture("game/treat/xray/tract.png", LAYER_W, LAYER_H)
def _tract(cv):
    cv.rounded_rect(0, 0, cv.w, cv.h, 50)
    cv.flat(FILM, 0.94)
    x, y, w, h = TORSO
    cv.rounded_rect(x - w / 2.0, _up(y + h / 2.0), w, h, 40)
    cv.flat(FLESH, 0.9)
    for dx in (-38, 38):
        cv.rounded_rect(x + dx - 26, _up(y - h / 2.0 + 10), 52, 250, 26)
        cv.flat(FLESH, 0.8)
    cv.line([(150, _up(536)), (150, _up(505)), (158, _up(490))], (255, 170, 185), 12, 0.9)
    cv.blob_path(156, _up(468), 48, 30, 3, 0.08, 0.5)
    cv.paint((255, 160, 180), (230, 110, 140), 4, alpha=0.85)
    ctx = cv.ctx
    ctx.new_path()
    ctx.move_to(150, _up(440))
    for i in range(1, 40):
        a = i * 0.45
        ctx.line_to(150 + 42 * math.sin(a) * (1 - i / 80.0), _up(430 - i * 1.1))
    cv.stroke((255, 190, 150), 10, 0.85)


# The swallowed object is a lump of the very foods the close-up's water gun washes away (an apple
# core, a cheese wedge, a piece of broccoli): five lumps, the three foods heaped differently in each.
_LUMPS = {1: ((1, 17, 19), (2, 33, 18), (3, 25, 34)), 2: ((2, 17, 31), (3, 33, 31), (1, 25, 15)),
          3: ((3, 17, 19), (1, 33, 20), (2, 25, 34)), 4: ((1, 16, 30), (2, 25, 16), (3, 35, 31)),
          5: ((2, 16, 20), (1, 34, 19), (3, 24, 33))}


@pictures.rule(r"game/treat/xray/swallowed0(\d)\.png", 50, 50)
def _swallowed(cv, m):
    for kind, x, y in _LUMPS[int(m.group(1))]:
        food(cv, kind, 1, centre=(x, y), width=24)


@pictures.picture("game/treat/xray/found.png", 70, 70)
def _found(cv):
    cv.circle(35, 35, 29)
    cv.stroke(d.YELLOW, 7)


# The lens is 35 left of and 135 above the finger, which holds the end of the handle.
@pictures.picture("game/treat/tools/p21/tool.png", 220, 260)
def _tool(cv):
    scanner(cv, (100, 100), 75, (135, 240), d.TEAL)


@layouts.builder("game/json/p21.json")
def stomach_scanner():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 215, scaleX=0.45, scaleY=0.45)
    icon.add(image("tool", "game/treat/tools/p21/tool.png", -25, 105))
    icon.add(image("rest", "game/treat/tools/rest.png", 60, 0, tag=2021, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", "game/treat/tools/p21/tool.png", 300, 400, visible=False))
    return root


# The close-up ----------------------------------------------------------------------------------

FOOD_PLACES = [(400, 520), (520, 560), (630, 500), (440, 400), (580, 390), (500, 470)]


@layouts.builder("game/json/p21_pop.json")
def stomach_close_up():
    """The digestive tract the x-ray shows (moved onto the patient) and the water-gun close-up."""
    root = screen_root()
    digestive = panel("digestive", 362, 104, LAYER_W, LAYER_H, visible=False)
    digestive.add(image("tract", "game/treat/xray/tract.png", LAYER_W / 2.0, LAYER_H / 2.0, tag=10))
    for i, (x, y) in enumerate(OBJECT_PLACES, start=1):
        digestive.add(image("swallowed%d" % i, "game/treat/xray/swallowed%02d.png" % i, x, y,
                            tag=100 + i, ZOrder=1, scaleX=0.8, scaleY=0.8))
        digestive.add(image("swallowedLight%d" % i, "game/treat/xray/found.png", x, y, tag=200 + i, ZOrder=2,
                            visible=False))
    digestive.add(image("window", "game/treat/xray/window.png", TORSO[0], TORSO[1], tag=500, ZOrder=3))
    root.add(digestive)
    root.add(image("card", "game/generic/closeup_card.png", 512, 384, ZOrder=-1))
    root.add(image("back", "game/treat/xray/stomach.png", 512, 420))
    for i, (x, y) in enumerate(FOOD_PLACES, start=1):
        root.add(image("food%02d" % i, "game/treat/food/food01_1.png", x, y, ZOrder=2))
    gun = image("shot", "game/treat/tools/p21/gun.png", 512, 140, ZOrder=5)
    # The jet leaves the nozzle (top centre) 32.4 degrees right of straight up; it hits at its end.
    gun.add(tap_area("judge", 101, 240, 90, 90))
    root.add(gun)
    root.add(button("close", "game/prepare/close.png", 850, 640, pressed="game/prepare/close_pressed.png",
                    ZOrder=6))
    return root


@pictures.picture("game/treat/xray/stomach.png", 560, 460)
def _stomach(cv):
    cv.blob_path(280, 230, 260, 200, 5, 0.08)
    cv.paint((255, 190, 195), (220, 120, 140), 8)
    cv.blob_path(280, 240, 200, 140, 7, 0.06)
    cv.paint((250, 165, 175), width=0)
    for x, y in ((150, 150), (400, 130), (420, 330), (160, 320)):
        cv.shine(x, y, 26, 10, 0.25)


@pictures.picture("game/treat/tools/p21/gun.png", 120, 150)
def _water_gun(cv):
    """A water pistol whose barrel ends at the top centre, tilted like the jet."""
    a = math.radians(32.4)
    tip = (60, 6)
    base = (tip[0] - 78 * math.sin(a), tip[1] + 78 * math.cos(a))
    cv.line([base, tip], d.shade(d.BLUE, 0.62), 22)
    cv.line([base, tip], d.BLUE, 15)
    cv.circle(tip[0], tip[1] + 2, 6)
    cv.paint(d.YELLOW, width=2)
    cv.circle(40, 104, 38)
    cv.paint(d.ORANGE)
    cv.circle(40, 104, 20)
    cv.paint(d.SKY, width=3)
    cv.shine(32, 96, 8, 5, 0.7)
    cv.rounded_rect(70, 104, 22, 40, 8)
    cv.paint(d.ORANGE)


# Foods in three stages, each smaller and paler than the one before: the overlay of the next stage
# sits on the food while it fades under the jet.
def food(cv, kind, stage, centre=None, width=None):
    """One food filling cv, or a square of the given width about centre."""
    k = [1.0, 0.72, 0.46][stage - 1]
    width = width or cv.w
    x, y = centre or (width / 2.0, width / 2.0)
    r = width * 0.42 * k
    alpha = 1.0 - 0.18 * (stage - 1)
    if kind == 1:  # an apple core
        cv.circle(x, y + 2 * k * width / 100.0, r)
        cv.paint(d.RED, alpha=alpha)
        cv.circle(x + r * 0.9, y - r * 0.1, r * 0.45)
        cv.flat(d.CREAM, alpha)
        cv.line([(x, y - r * 0.9), (x + r * 0.2, y - r * 1.2)], d.BROWN, max(2, 5 * k * width / 100.0), alpha)
    elif kind == 2:  # a cheese wedge
        cv.polygon([(x - r, y + r * 0.7), (x + r, y + r * 0.7), (x + r * 0.2, y - r * 0.8)])
        cv.paint(d.YELLOW, alpha=alpha)
        for dx, dy, hr in ((-0.3, 0.35, 0.16), (0.35, 0.4, 0.12), (0.1, -0.05, 0.1)):
            cv.circle(x + dx * r, y + dy * r, hr * r)
            cv.flat(d.shade(d.YELLOW, 0.8), alpha)
    else:  # a piece of broccoli
        cv.rounded_rect(x - r * 0.2, y, r * 0.4, r * 0.9, r * 0.15)
        cv.paint((150, 200, 110), alpha=alpha)
        cv.blob_path(x, y - r * 0.15, r * 0.85, r * 0.6, 6, 0.15)
        cv.paint(d.GREEN, alpha=alpha)
    cv.shine(x - r * 0.35, y - r * 0.4, r * 0.2, r * 0.1, 0.5 * alpha)


@pictures.rule(r"game/treat/food/food(\d\d)_(\d)\.png", 100, 100)
def _food(cv, m):
    food(cv, (int(m.group(1)) - 1) % 3 + 1, int(m.group(2)))
