"""The pliers (tool 22): two pairs, round-jawed forceps for bullets and long-nosed pliers for arrows,
each drawn as the half behind the held object and the half in front of it; bullets and arrows in
and out of the patient. The tray is the tweezers' (p16)."""
import math

from .. import draw as d
from .. import layouts, pictures
from ..draw import shade
from ..layoutfile import image, panel, screen_root, tap_area
from .p16 import STEEL, TRAY, TRAY_AT
from ..tool_contract import HOT_SPOT_TAG

W, H = 120, 200
PIVOT = (60, 112)  # y down; the jaws meet at the top centre


def _arm(cv, side, handle, jaw, long_nose):
    """One arm: from its handle at the bottom on one side, through the pivot, to its jaw at the top
    on the other side."""
    hx = PIVOT[0] + side * 34
    cv.curve((hx, 192), (hx - side * 4, 160), (PIVOT[0] + side * 8, 130), PIVOT, handle, 16)
    tip = (PIVOT[0] - side * (3 if long_nose else 10), 12 if long_nose else 30)
    if long_nose:
        cv.polygon([(PIVOT[0] - side * 2, PIVOT[1]), (PIVOT[0] - side * 12, 70), tip, (PIVOT[0], 16),
                    (PIVOT[0] + side * 4, PIVOT[1] - 6)])
    else:
        cv.polygon([(PIVOT[0] - side * 2, PIVOT[1]), (PIVOT[0] - side * 18, 70), (tip[0] - side * 12, 40),
                    tip, (PIVOT[0] - side * 2, 60)])
    cv.paint(jaw, shade(jaw, 0.6), 3)


def _pliers_half(cv, kind, front):
    long_nose = kind == "arrow"
    handle = d.RED if kind == "bullet" else d.BLUE
    _arm(cv, 1 if front else -1, handle, STEEL, long_nose)
    if front:
        cv.circle(PIVOT[0], PIVOT[1], 9)
        cv.paint(d.LIGHTGREY, d.GREY, 3)


@pictures.rule(r"game/treat/tools/p22/(back|front)_(bullet|arrow)\.png", W, H)
def _half(cv, m):
    _pliers_half(cv, m.group(2), m.group(1) == "front")


def _arrow(cv, n, cx, cy, length, angle, whole):
    """An arrow along angle (degrees, y down); whole shows its head, else it ends in the skin."""
    colour = [d.RED, d.BLUE][(n - 1) % 2]
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    head = (cx + ux * length / 2, cy + uy * length / 2)
    tail = (cx - ux * length / 2, cy - uy * length / 2)
    cv.line([tail, head], d.BROWN, 7)
    for k in (0, 10):
        bx, by = tail[0] + ux * k, tail[1] + uy * k
        cv.polygon([(bx, by), (bx - uy * 12 - ux * 10, by + ux * 12 - uy * 10), (bx + ux * 12, by + uy * 12)])
        cv.paint(colour, shade(colour, 0.6), 2)
        cv.polygon([(bx, by), (bx + uy * 12 - ux * 10, by - ux * 12 - uy * 10), (bx + ux * 12, by + uy * 12)])
        cv.paint(shade(colour, 1.2), shade(colour, 0.6), 2)
    if whole:
        px, py = -uy, ux
        cv.polygon([(head[0] + ux * 16, head[1] + uy * 16), (head[0] + px * 9, head[1] + py * 9),
                    (head[0] - px * 9, head[1] - py * 9)])
        cv.paint(d.LIGHTGREY, d.GREY, 2)


@pictures.rule(r"game/treat/arrow/arrow0(\d)_in\.png", 90, 90)
def _arrow_in(cv, m):
    """Stuck in the skin at the lower left, its feathers up and to the right."""
    _arrow(cv, int(m.group(1)), 50, 40, 70, 135, whole=False)


@pictures.rule(r"game/treat/arrow/arrow0(\d)_out\.png", 110, 110)
def _arrow_out(cv, m):
    _arrow(cv, int(m.group(1)), 55, 55, 96, 135, whole=True)


@pictures.picture("game/treat/arrow/arrowScar.png", 40, 40)
def _arrow_scar(cv):
    cv.ellipse(20, 20, 14, 10)
    cv.paint((230, 110, 120), (190, 60, 80), 3)
    cv.ellipse(20, 20, 5, 3)
    cv.flat((150, 40, 60))


def _bullet(cv, top, bottom):
    cx, w = cv.w / 2.0, cv.w * 0.36
    cv.ctx.new_path()
    cv.ctx.move_to(cx - w / 2, bottom)
    cv.ctx.line_to(cx - w / 2, top + w * 0.9)
    cv.ctx.curve_to(cx - w / 2, top, cx + w / 2, top, cx + w / 2, top + w * 0.9)
    cv.ctx.line_to(cx + w / 2, bottom)
    cv.ctx.close_path()
    cv.paint((236, 190, 90), (170, 120, 40), 3)
    cv.rounded_rect(cx - w / 2 - 2, bottom - 8, w + 4, 8, 3)
    cv.paint((200, 150, 70), (150, 100, 30), 2)
    cv.shine(cx - w * 0.2, top + w * 0.9, w * 0.1, (bottom - top) * 0.25, 0.5)


@pictures.picture("game/treat/bullet/in.png", 50, 60)
def _bullet_in(cv):
    """Its back end sticking out of the skin."""
    _bullet(cv, 24, 54)


@pictures.picture("game/treat/bullet/out.png", 40, 70)
def _bullet_out(cv):
    _bullet(cv, 4, 66)


@layouts.builder("game/json/p22.json")
def pliers_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    jaws = (0, H / 2.0 - 30)  # where the jaws meet, from the icon's centre
    for kind, item, picture in (("bullet", "itemBullet", "game/treat/bullet/out.png"),
                                ("arrow", "itemArrow", "game/treat/arrow/arrow01_out.png")):
        icon.add(image("hole_" + kind, "game/treat/tools/p22/back_%s.png" % kind, 0, 0))
        icon.add(image(item, picture, jaws[0], jaws[1], ZOrder=1, visible=False))
        icon.add(image("front_" + kind, "game/treat/tools/p22/front_%s.png" % kind, 0, 0, ZOrder=2))
    icon.add(tap_area("touchLayer", -14, jaws[1] - 14, 28, 28, tag=HOT_SPOT_TAG, ZOrder=3))
    icon.add(image("rest", "game/treat/tools/rest.png", 40, -60, tag=2022, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", "game/treat/tools/p22/back_bullet.png", 300, 400, rotation=-25, visible=False))
    root.add(image("tray", TRAY, TRAY_AT[0], TRAY_AT[1]))
    return root
