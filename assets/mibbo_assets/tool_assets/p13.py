"""The toothbrush (tool 13): the brush on its plate and the close-up of the primitive man's open
mouth, ten teeth of which some carry plaque, and the big brush that scrubs them."""
from .. import art
from .. import draw as d
from .. import layouts, pictures
from ..draw import shade
from ..layoutfile import button, image, panel, screen_root, tap_area
from ..tool_contract import HOT_SPOT_TAG

# Tooth places in the close-up, from the mouth's centre: five above, five below.
TEETH = [(x, 70) for x in (-190, -95, 0, 95, 190)] + [(x, -70) for x in (-190, -95, 0, 95, 190)]
MOUTH = (512, 400)
PLAQUE = (196, 170, 70)


def brush(cv, cx, cy, length, head):
    """A toothbrush lying along the x axis, its bristle head at the right end (y down)."""
    cv.rounded_rect(cx - length / 2, cy - head * 0.18, length * 0.72, head * 0.36, head * 0.18)
    cv.paint(d.GREEN, shade(d.GREEN, 0.6), 3)
    hx = cx + length / 2 - head
    cv.rounded_rect(hx, cy - head * 0.22, head, head * 0.44, head * 0.2)
    cv.paint(d.GREEN, shade(d.GREEN, 0.6), 3)
    for i in range(5):
        x = hx + head * (0.12 + i * 0.18)
        cv.rounded_rect(x, cy - head * 0.75, head * 0.12, head * 0.55, head * 0.05)
        cv.paint(d.WHITE, d.SKY, 2, gradient=False)
    cv.shine(cx - length * 0.2, cy - head * 0.08, length * 0.15, head * 0.05, 0.5)


@pictures.picture("game/treat/tools/p13/brush.png", 190, 70)
def _brush_icon(cv):
    brush(cv, 95, 46, 180, 56)


@pictures.picture("game/treat/tools/p13/bigbrush.png", 380, 130)
def _big_brush(cv):
    brush(cv, 190, 86, 370, 110)


@pictures.picture("game/treat/tools/p13/mouth.png", 620, 400)
def _mouth(cv):
    skin = art.looks("primitiveman")["skin"]
    cv.ellipse(310, 200, 300, 190)
    cv.paint(shade(skin, 0.9), shade(skin, 0.6), 6)
    cv.ellipse(310, 200, 250, 150)
    cv.paint((120, 40, 60), (200, 90, 100), 12, gradient=False)
    cv.ellipse(310, 270, 120, 50)
    cv.flat(d.PINK)
    for x, y in TEETH:
        _tooth(cv, 310 + x, 200 - y, y < 0)


def _tooth(cv, cx, cy, lower):
    cv.rounded_rect(cx - 40, cy - 44, 80, 88, 26)
    cv.paint(d.WHITE, (200, 200, 215), 4)
    cv.shine(cx - 14, cy - 20, 10, 16, 0.6)


@pictures.picture("game/treat/tools/p13/plaque.png", 76, 80)
def _plaque(cv):
    cv.blob_path(38, 42, 30, 30, 6, 0.18)
    cv.paint(PLAQUE, shade(PLAQUE, 0.7), 3, alpha=0.95)
    for x, y in ((26, 34), (48, 50), (40, 26)):
        cv.circle(x, y, 5)
        cv.flat(shade(PLAQUE, 0.75))


@layouts.builder("game/json/p13.json")
def toothbrush_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("tool", "game/treat/tools/p13/brush.png", 0, 0, rotation=-40))
    icon.add(tap_area("hotspot", 15, 30, 40, 40, tag=HOT_SPOT_TAG))  # the brush head
    icon.add(image("rest", "game/treat/tools/rest.png", 40, -40, tag=2013, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", "game/treat/tools/p13/brush.png", 300, 400, visible=False))
    return root


@layouts.builder("game/json/p13_primitiveman.json")
def toothbrush_close_up():
    root = screen_root()
    root.add(image("card", "game/generic/closeup_card.png", 512, 384, ZOrder=-1))
    root.add(image("mouth", "game/treat/tools/p13/mouth.png", MOUTH[0], MOUTH[1]))
    for n, (x, y) in enumerate(TEETH, start=1):
        root.add(image("toothdirty%02d" % n, "game/treat/tools/p13/plaque.png", MOUTH[0] + x, MOUTH[1] + y,
                       ZOrder=1))
    big = image("toothbrush", "game/treat/tools/p13/bigbrush.png", 700, 150, ZOrder=5)
    big.add(tap_area("bristles", 280, 70, 80, 50, tag=HOT_SPOT_TAG))  # over the bristles
    root.add(big)
    root.add(button("close", "game/prepare/close.png", 850, 640, pressed="game/prepare/close_pressed.png",
                    ZOrder=6))
    return root
