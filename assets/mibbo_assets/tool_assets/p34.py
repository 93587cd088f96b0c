"""The tissue (tool 34): one soft sheet, wiped across the runny nose. Its hot spot (the hot-spot tag) is the
sheet's middle, which covers the nose when the tissue settles there."""
from .. import art, layouts, pictures
from .. import draw as d
from ..layoutfile import image, panel, screen_root, tap_area
from ..tool_contract import HOT_SPOT_TAG

TISSUE = "game/treat/tools/p34/tissue.png"


@pictures.picture(TISSUE, 130, 120)
def _tissue(cv):
    cv.blob_path(65, 62, 56, 50, 7, 0.07, 0.3)
    cv.paint(d.WHITE, d.LIGHTGREY, 4, gradient=False)
    # Folds and a little heart print.
    cv.curve((22, 40), (50, 30), (80, 52), (108, 40), d.LIGHTGREY, 3)
    cv.curve((26, 84), (52, 96), (82, 76), (106, 88), d.LIGHTGREY, 3)
    art.heart(cv, 65, 64, 26, d.PINK)


@layouts.builder("game/json/p34.json")
def tissue_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("tissue", TISSUE, 0, 0))
    icon.add(tap_area("hotspot", -18, -18, 36, 36, tag=HOT_SPOT_TAG, ZOrder=1))
    icon.add(image("rest", "game/treat/tools/rest.png", 44, -44, tag=2034, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", TISSUE, 300, 400, rotation=-10, visible=False))
    return root
