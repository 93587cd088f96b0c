"""The mirror (tool 35): a hand mirror held before the mouth, fogging up as the patient breathes
on it. The glass is up and left of the icon's middle, with the hot spot (the hot-spot tag) on it; the fog
(tag 1) covers the glass and starts hidden."""
from .. import layouts, pictures
from .. import draw as d
from ..layoutfile import image, panel, screen_root, tap_area
from ..tool_contract import HOT_SPOT_TAG

MIRROR = "game/treat/tools/p35/mirror.png"
FOG = "game/treat/tools/p35/fog.png"
GLASS = (50, 50, 38, 42)  # centre and radii in the mirror picture


@pictures.picture(MIRROR, 130, 140)
def _mirror(cv):
    cx, cy, rx, ry = GLASS
    cv.line([(cx + 20, cy + 34), (cx + 64, cy + 82)], d.PURPLE, 16)
    cv.line([(cx + 44, cy + 61), (cx + 62, cy + 80)], d.shade(d.PURPLE, 0.8), 16)
    cv.ellipse(cx, cy, rx + 8, ry + 8)
    cv.paint(d.LILAC, d.PURPLE, 5)
    cv.ellipse(cx, cy, rx, ry)
    cv.paint(d.SKY, d.shade(d.SKY, 0.8), 3)
    cv.shine(cx - 14, cy - 18, 14, 7, 0.9)
    cv.line([(cx + 6, cy + 20), (cx + 20, cy + 6)], d.WHITE, 4, 0.8)


@pictures.picture(FOG, 80, 88)
def _fog(cv):
    for x, y, r in ((40, 44, 34), (24, 30, 16), (56, 58, 18), (30, 62, 14), (54, 28, 14)):
        cv.circle(x, y, r)
        cv.flat(d.WHITE, 0.55)


@layouts.builder("game/json/p35.json")
def mirror_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    # The picture's middle is (65, 70); the glass at (50, 50) lies 15 left and 20 up of it.
    icon.add(image("mirror", MIRROR, 0, 0))
    icon.add(image("fog", FOG, -15, 20, tag=1, ZOrder=1, visible=False))
    icon.add(tap_area("hotspot", -35, 5, 40, 30, tag=HOT_SPOT_TAG, ZOrder=2))
    icon.add(image("rest", "game/treat/tools/rest.png", 46, -50, tag=2035, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", MIRROR, 300, 400, scaleX=1.1, scaleY=1.1, visible=False))
    return root
