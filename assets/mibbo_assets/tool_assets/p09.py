"""The drink (tool 9): a cup of juice that drains while the patient drinks from it.

The icon's middle is the cup's middle; the rim's hot spot (the hot-spot tag) sits at its upper left, where
the cup meets the mouth once tipped. The drink (tag 1) is anchored at its bottom so that it drains
downwards when its height shrinks.
"""
from .. import art, layouts, pictures
from .. import draw as d
from ..layoutfile import image, panel, screen_root, tap_area
from ..tool_contract import HOT_SPOT_TAG

CUP = "game/treat/tools/p09/cup.png"
DRINK = "game/treat/tools/p09/drink.png"


@pictures.picture(CUP, 120, 130)
def _cup(cv):
    # Handle, then the glass with its inside showing at the top.
    cv.circle(100, 66, 20)
    cv.stroke(d.shade(d.SKY, 0.8), 9)
    cv.polygon([(14, 18), (98, 18), (88, 124), (24, 124)])
    cv.paint(d.SKY, d.BLUE, 4, alpha=0.55)
    cv.ellipse(56, 18, 42, 9)
    cv.paint(d.WHITE, d.BLUE, 3, gradient=False, alpha=0.8)
    cv.line([(28, 34), (34, 110)], d.WHITE, 5, 0.7)


@pictures.picture(DRINK, 76, 90)
def _drink(cv):
    cv.polygon([(2, 4), (74, 4), (66, 88), (10, 88)])
    cv.paint(d.ORANGE, d.shade(d.ORANGE, 0.8), 2)
    cv.ellipse(38, 6, 36, 5)
    cv.flat(d.YELLOW)
    for x, y in ((24, 40), (50, 60), (36, 74)):
        cv.circle(x, y, 4)
        cv.flat(d.WHITE, 0.7)
    art.star(cv, 38, 44, 12, d.YELLOW)


@layouts.builder("game/json/p09.json")
def drink_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("liquid", DRINK, -4, -55, anchor=(0.5, 0.0), tag=1, ZOrder=1))
    icon.add(image("cup", CUP, 0, 0, ZOrder=2))
    icon.add(tap_area("hotspot", -50, 30, 40, 34, tag=HOT_SPOT_TAG, ZOrder=3))
    icon.add(image("rest", "game/treat/tools/rest.png", 42, -48, tag=2009, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", CUP, 300, 400, scaleX=1.15, scaleY=1.15, visible=False))
    return root
