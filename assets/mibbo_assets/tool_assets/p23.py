"""The nail clippers (tool 23): the tool on its plate, and the close-up of the patient's two paws
with the long nails ("p23_dragon", "p23_wolf").

In the close-up nail01 ... nail04 sit on the finger tips (anchored at their root, so they stand
up from the finger); nails 1 and 3 are on the left paw, 2 and 4 on the right, as the patient's
nail bones alternate sides. The clipper is a grip area that the code fills with the clipper
skeleton at its middle; its touchLayer is the jaw, at the skeleton's left end.
"""
from .. import art, layouts, pictures
from .. import draw as d
from ..layoutfile import button, image, panel, screen_root, tap_area
from ..tool_contract import HOT_SPOT_TAG

TOOL = "game/treat/tools/p23/tool.png"
GRIP = "game/treat/tools/p23/grip.png"
LONG_NAIL = "game/treat/nail/long.png"
PAW = "game/treat/nail/%s_paw.png"
PAW_X = (362, 662)
FINGER_DX = (-52, 52)
FINGER_TOP = 452


@pictures.picture(GRIP, 180, 140)
def _grip(cv):
    """Nothing to see: the clipper skeleton is drawn over it; its size is what the finger grabs."""


@pictures.picture(LONG_NAIL, 46, 110)
def _long_nail(cv):
    cv.ctx.new_path()
    cv.ctx.move_to(6, cv.h - 4)
    cv.ctx.curve_to(2, 60, 14, 20, 34, 4)
    cv.ctx.curve_to(40, 30, 44, 70, 40, cv.h - 4)
    cv.ctx.close_path()
    cv.paint((250, 236, 190), (190, 160, 90), 4)
    cv.line([(16, 80), (26, 30)], d.WHITE, 4, 0.7)


@pictures.rule(r"game/treat/nail/(dragon|wolf)_paw\.png", 240, 300)
def _paw(cv, m):
    look = art.looks(m.group(1))
    skin, edge = look["skin"], d.shade(look["skin"], 0.7)
    # Two fingers up from a round palm; each finger ends in a tidy short nail.
    for dx in FINGER_DX:
        x = cv.w / 2.0 + dx
        cv.rounded_rect(x - 34, 20, 68, 170, 34)
        cv.paint(skin, edge, 5)
        cv.ellipse(x, 30, 18, 12)
        cv.paint(d.CREAM, d.GREY, 3, gradient=False)
    cv.blob_path(cv.w / 2.0, 200, 112, 92, 6, 0.05)
    cv.paint(skin, edge, 5)
    for dx in (-40, 0, 40):
        cv.circle(cv.w / 2.0 + dx, 210, 14)
        cv.flat(d.shade(skin, 0.88))


def _close_up(patient):
    root = screen_root()
    root.add(image("card", "game/generic/closeup_card.png", 512, 384, ZOrder=-1))
    for side, x in (("left", PAW_X[0]), ("right", PAW_X[1])):
        # The paw picture's top edge (finger tips) is 130 above its middle.
        root.add(image(side, PAW % patient, x, FINGER_TOP - 120, scaleX=-1 if side == "right" else 1))
    for i in range(4):
        paw, finger = i % 2, i // 2
        x = PAW_X[paw] + FINGER_DX[finger if paw == 0 else 1 - finger]
        root.add(image("nail%02d" % (i + 1), LONG_NAIL, x, FINGER_TOP - 10, anchor=(0.5, 0.0), ZOrder=2))
    clipper = image("clipper", GRIP, 512, 150, ZOrder=5, scaleX=1.6, scaleY=1.6)
    clipper.add(tap_area("touchLayer", 40, 56, 28, 28))
    root.add(clipper)
    root.add(button("close", "game/prepare/close.png", 850, 640, pressed="game/prepare/close_pressed.png",
                    ZOrder=6))
    return root


layouts.builder("game/json/p23_dragon.json")(lambda: _close_up("dragon"))
layouts.builder("game/json/p23_wolf.json")(lambda: _close_up("wolf"))


@layouts.builder("game/json/p23.json")
def clippers_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("clippers", TOOL, 0, 0))
    # The jaw at the picture's left end.
    icon.add(tap_area("hotspot", -46, -14, 28, 28, tag=HOT_SPOT_TAG, ZOrder=1))
    icon.add(image("rest", "game/treat/tools/rest.png", 40, -40, tag=2023, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", TOOL, 300, 400, rotation=-20, scaleX=1.2, scaleY=1.2, visible=False))
    return root
