"""The tweezers (tool 16): the tool with its jaws, the splinters in and out of the skin, and the steel
tray that the pulled objects of the tweezers and the pliers (tool 22) are dropped into."""
from .. import draw as d
from .. import layouts, pictures
from ..draw import shade
from ..layoutfile import image, panel, screen_root, tap_area
from ..tool_contract import HOT_SPOT_TAG

STEEL = (196, 204, 218)
_SPLINTERS = {"wood": (d.BROWN, (120, 76, 44)), "stone": ((150, 150, 160), (96, 96, 110)),
              "bite": (d.WHITE, d.GREY), "glass": ((186, 230, 255), (90, 160, 220))}
TRAY = "game/treat/tools/tray.png"
TRAY_AT = (705, 112)  # up: on the foot of the bed, right of the patient's legs, clear of the plates


@pictures.picture("game/treat/tools/p16/tweezers.png", 70, 180)
def _tweezers(cv):
    """Two steel arms joined at the top, their tips meeting at the bottom centre."""
    for sx in (-1, 1):
        cv.polygon([(35 + sx * 6, 14), (35 + sx * 26, 40), (35 + sx * 5, 170), (35 + sx * 1, 170)])
        cv.paint(STEEL, shade(STEEL, 0.6), 3)
        cv.rounded_rect(35 + sx * 17 - 6, 60, 12, 46, 6)
        cv.paint(d.TEAL, outline=False)
    cv.rounded_rect(22, 4, 26, 18, 9)
    cv.paint(d.TEAL, shade(d.TEAL, 0.6), 3)
    cv.shine(28, 60, 3, 24, 0.6)


def _splinter_shape(cv, kind, top, bottom):
    """The object from top to bottom (y down) along the picture's middle."""
    fill, edge = _SPLINTERS[kind]
    mid = cv.w / 2.0
    if kind == "stone":
        cv.blob_path(mid, (top + bottom) / 2.0, cv.w * 0.32, (bottom - top) / 2.0, 5, 0.14)
        cv.paint(fill, edge, 3)
        cv.shine(mid - 4, top + 8, 5, 3)
    elif kind == "bite":
        cv.polygon([(mid - 10, top), (mid + 10, top), (mid + 3, bottom), (mid - 3, bottom)])
        cv.paint(fill, edge, 3, gradient=False)
    else:
        cv.polygon([(mid - 6, top), (mid + 6, top), (mid + 2, bottom), (mid - 2, bottom)])
        cv.paint(fill, edge, 3, alpha=0.85 if kind == "glass" else 1.0)
        if kind == "glass":
            cv.line([(mid - 2, top + 4), (mid - 1, bottom - 10)], d.WHITE, 2, 0.8)


@pictures.rule(r"game/treat/splinter/(wood|stone|bite|glass)\.png", 44, 64)
def _splinter_in(cv, m):
    """What sticks out of the skin, over a sore pink ring."""
    cv.ellipse(22, 52, 16, 7)
    cv.paint((255, 140, 150), (220, 80, 100), 2, alpha=0.85)
    _splinter_shape(cv, m.group(1), 4, 54)


@pictures.rule(r"game/treat/splinter/(wood|stone|bite|glass)_out\.png", 36, 76)
def _splinter_out(cv, m):
    """The whole splinter, pulled out."""
    _splinter_shape(cv, m.group(1), 4, 72)


@pictures.picture(TRAY, 220, 84)
def _tray(cv):
    """A kidney dish seen from the front: steel with a rounded rim."""
    cv.ctx.new_path()
    cv.ctx.move_to(10, 26)
    cv.ctx.curve_to(16, 86, 204, 86, 210, 26)
    cv.ctx.close_path()
    cv.paint(STEEL, shade(STEEL, 0.6), 4)
    cv.ellipse(110, 26, 100, 18)
    cv.paint(shade(STEEL, 0.8), shade(STEEL, 0.6), 4, gradient=False)
    cv.shine(70, 54, 32, 7, 0.5)


@layouts.builder("game/json/p16.json")
def tweezers_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("tool", "game/treat/tools/p16/tweezers.png", 0, 0))
    # What the tweezers hold hangs from their tips.
    icon.add(image("pick", "game/treat/splinter/wood_out.png", 0, -84, anchor=(0.5, 1.0), ZOrder=1,
                   visible=False))
    icon.add(tap_area("hotspot", -12, -100, 24, 24, tag=HOT_SPOT_TAG))
    icon.add(image("rest", "game/treat/tools/rest.png", 30, -40, tag=2016, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", "game/treat/tools/p16/tweezers.png", 300, 400, rotation=20, visible=False))
    root.add(image("tray", TRAY, TRAY_AT[0], TRAY_AT[1]))
    return root
