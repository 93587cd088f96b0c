"""Tool 15, the cleaning sponge: its tool layout and the dry ("_1") and wet ("_2") sponge.

The sponge sits above the icon's origin, where the finger holds it, so its face covers the place the
code erases (the finger + (5, 40) on the patient).
"""
from .. import layouts, pictures
from .. import draw as d
from ..draw import shade
from ..layoutfile import image, panel, screen_root
from ..tool_contract import rest_mark_tag

TOOL = 15
SPONGE = "game/treat/tools/p15/sponge_%d.png"


@layouts.builder("game/json/p15.json")
def sponge_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("sponge", SPONGE % 1, 5, 28, tag=2790))
    icon.add(image("rest", "game/treat/tools/rest.png", 40, -30, tag=rest_mark_tag(TOOL), ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", SPONGE % 1, 300, 400, rotation=-12, scaleX=1.15, scaleY=1.15, visible=False))
    return root


@pictures.rule(r"game/treat/tools/p15/sponge_([12])\.png", 110, 80)
def _sponge(cv, m):
    wet = m.group(1) == "2"
    body = shade(d.YELLOW, 0.88) if wet else d.YELLOW
    cv.rounded_rect(6, 24, 98, 50, 18)
    cv.paint(body, shade(d.ORANGE, 0.9), 3)
    cv.rounded_rect(6, 10, 98, 22, 10)  # the green scrubbing side on top
    cv.paint(d.GREEN, shade(d.GREEN, 0.75), 3)
    for x, y, r in ((26, 46, 5), (52, 58, 7), (80, 44, 5), (90, 62, 4), (38, 64, 4)):
        cv.circle(x, y, r)
        cv.flat(shade(body, 0.78))
    if wet:
        for x, y, r in ((24, 8, 7), (56, 5, 5), (84, 9, 8)):
            cv.circle(x, y, r)
            cv.paint(d.WHITE, d.SKY, 2, alpha=0.85)
        cv.ctx.new_path()
        cv.ctx.move_to(70, 74)
        cv.ctx.curve_to(64, 80, 76, 80, 70, 74)
        cv.flat(d.SKY, alpha=0.9)
