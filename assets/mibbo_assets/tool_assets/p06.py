"""The eye drops (tool 6): a bottle held upside down over a red eye, a squeeze button beside it."""
from .. import art, layouts, pictures
from .. import draw as d
from ..layoutfile import image
from . import target_tool


@pictures.picture("game/treat/tools/p06/gauge.png", 14, 44)
def _gauge(cv):
    cv.rounded_rect(1, 1, cv.w - 2, cv.h - 2, 6)
    cv.paint(d.SKY, d.WHITE, 2, gradient=False)


@pictures.picture("game/treat/tools/p06/squeeze.png", 96, 96)
def _squeeze(cv):
    art.round_button(cv, d.PINK)
    # A drop on the button: squeezing lets one fall.
    c = cv.ctx
    cx, cy, r = cv.w / 2.0, cv.h / 2.0 + 6, cv.w * 0.16
    c.new_path()
    c.move_to(cx, cy - r * 2.1)
    c.curve_to(cx + r * 1.5, cy - r * 0.2, cx + r * 1.1, cy + r, cx, cy + r)
    c.curve_to(cx - r * 1.1, cy + r, cx - r * 1.5, cy - r * 0.2, cx, cy - r * 2.1)
    cv.paint(d.SKY, d.WHITE, 3)


@layouts.builder("game/json/p06.json")
def eye_drops_tool():
    # Held, the bottle is upside down, its red cap (the hot spot) pointing at the eye.
    root = target_tool.layout(6, rotation=180, hotspot=(-14, 30, 28, 28), scale=1.1)
    icon = next(node for node in root.children if node.name == "icon")
    # The liquid left, in a window on the bottle's right side; the code makes it a bar.
    icon.add(image("gauge", "game/treat/tools/p06/gauge.png", 34, -22, tag=6, ZOrder=1))
    root.add(image("squeeze", "game/treat/tools/p06/squeeze.png", 600, 400, visible=False))
    return root
