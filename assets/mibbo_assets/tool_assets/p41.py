"""The scissors (tool 41): two blades that turn about their pivot and snap shut, and the tufts of hair
they cut from the patient's head."""
from .. import art
from .. import draw as d
from .. import layouts, pictures
from ..draw import shade
from ..layoutfile import image, panel, screen_root, tap_area
from ..tool_contract import HOT_SPOT_TAG

W, H = 110, 200
PIVOT = (55, 100)  # y down; the blade's centre of turning is the picture's centre
BLADE = (236, 240, 248)


def _blade(cv, side):
    """One half: a blade from the pivot up to the common tip, on its side of the middle line, and the
    finger ring at the other side below (the halves cross at the pivot)."""
    px, py = PIVOT
    cv.polygon([(px, py + 6), (px + side * 16, py - 40), (px + side * 2, 8), (px, 10)])
    cv.paint(BLADE, shade(BLADE, 0.55), 3)
    cv.curve((px, py), (px - side * 8, py + 30), (px - side * 24, py + 40), (px - side * 24, py + 52),
             d.ORANGE, 9)
    cv.circle(px - side * 26, py + 70, 18)
    cv.stroke(d.ORANGE, 9)
    cv.circle(px - side * 26, py + 70, 18)
    cv.stroke(shade(d.ORANGE, 1.2), 3)
    if side > 0:
        cv.circle(px, py, 7)
        cv.paint(d.LIGHTGREY, d.GREY, 3)


@pictures.rule(r"game/treat/tools/p41/(back|front)\.png", W, H)
def _half(cv, m):
    _blade(cv, 1 if m.group(1) == "front" else -1)


@pictures.rule(r"game/treat/hair/hair(\d)\.png", 80, 100)
def _tuft(cv, m):
    """A wild tuft in the monster's hair colour, its root at the bottom centre."""
    n = int(m.group(1))
    colour = shade(art.looks("monster")["hair"], [1.0, 1.12, 0.9][(n - 1) % 3])
    for i, lean in enumerate((-26, -10, 8, 24)):
        x = 40 + (i - 1.5) * 9
        cv.ctx.new_path()
        cv.ctx.move_to(x - 7, 96)
        cv.ctx.curve_to(x - 10, 60, x + lean - 6, 30, x + lean, 6 + (i % 2) * 10)
        cv.ctx.curve_to(x + lean * 0.4 + 6, 36, x + 8, 62, x + 7, 96)
        cv.ctx.close_path()
        cv.paint(colour, shade(colour, 0.6), 3)


@layouts.builder("game/json/p41.json")
def scissors_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("back", "game/treat/tools/p41/back.png", 0, 0))
    icon.add(image("front", "game/treat/tools/p41/front.png", 0, 0, ZOrder=1))
    # Where the open blades cross the hair: between them, halfway up.
    icon.add(tap_area("touchLayer", -18, 28, 36, 36, tag=HOT_SPOT_TAG, ZOrder=2))
    icon.add(image("rest", "game/treat/tools/rest.png", 40, -50, tag=2041, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", "game/treat/tools/p41/back.png", 300, 400, rotation=-20, visible=False))
    return root
