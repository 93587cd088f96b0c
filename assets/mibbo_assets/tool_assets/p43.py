"""The blood test (tool 43): the empty syringe that draws blood, the patient's test board with its
three values, and the syringe of medicine (one look for the vampire, one for the wolf).

The empty syringe lies level with its needle to the left (held, it turns 45 degrees so the needle
points down and left at the arm); the blood (liquid_s) grows rightwards from the needle end of the
barrel and the plunger (push_s) slides right as it pulls. The medicine syringes are drawn already
turned, their needle tip at the picture's lower left corner.
"""
import math

from .. import art, layouts, pictures
from .. import draw as d
from ..layoutfile import image, label, panel, screen_root, tap_area
from ..tool_contract import HOT_SPOT_TAG

BARREL = "game/treat/tools/p43/barrel.png"
BLOOD = "game/treat/tools/p43/blood.png"
PLUNGER = "game/treat/tools/p43/plunger.png"
BOARD = "game/treat/tools/p43/board_%s.png"
MEDICINE = "game/treat/tools/p43/medicine_%s.png"
MEDICINE_COLOUR = {"vampire": d.GREEN, "wolf": d.BLUE}


@pictures.picture(BARREL, 180, 60)
def _barrel(cv):
    cv.line([(4, 30), (44, 30)], d.GREY, 4)
    cv.rounded_rect(40, 22, 12, 16, 3)
    cv.paint(d.LIGHTGREY, d.GREY, 2)
    cv.rounded_rect(50, 10, 110, 40, 10)
    cv.paint(d.WHITE, d.GREY, 4, gradient=False, alpha=0.6)
    for x in range(66, 150, 16):
        cv.line([(x, 12), (x, 22)], d.GREY, 2)
    cv.rounded_rect(156, 4, 12, 52, 5)
    cv.paint(d.LIGHTGREY, d.GREY, 3)


@pictures.picture(BLOOD, 100, 30)
def _blood(cv):
    cv.rounded_rect(0, 0, cv.w, cv.h, 8)
    cv.paint(d.RED, d.shade(d.RED, 0.7), 2)


@pictures.picture(PLUNGER, 120, 40)
def _plunger(cv):
    cv.rounded_rect(0, 6, 16, 28, 4)
    cv.paint(d.shade(d.GREY, 0.8))
    cv.line([(16, 20), (106, 20)], d.GREY, 8)
    cv.rounded_rect(104, 2, 14, 36, 6)
    cv.paint(d.BLUE, d.NAVY, 3)


@pictures.rule(r"game/treat/tools/p43/board_(vampire|wolf)\.png", 340, 200)
def _board(cv, m):
    cv.rounded_rect(6, 6, cv.w - 12, cv.h - 12, 26)
    cv.paint(d.NAVY, d.shade(d.NAVY, 0.6), 6)
    cv.rounded_rect(20, 50, cv.w - 40, cv.h - 66, 16)
    cv.paint((30, 60, 70), d.shade(d.TEAL, 0.6), 3, gradient=False)
    # A blood drop and the patient's face in the header.
    cv.ctx.new_path()
    cv.ctx.move_to(44, 14)
    cv.ctx.curve_to(60, 34, 56, 44, 44, 44)
    cv.ctx.curve_to(32, 44, 28, 34, 44, 14)
    cv.paint(d.RED)
    cv.ctx.save()
    cv.ctx.translate(cv.w - 62, 8)
    cv.ctx.scale(0.2, 0.2)
    art.head(cv, m.group(1), 100, 100, 90, "sad", sick=True)
    cv.ctx.restore()
    for i in range(3):
        cv.rounded_rect(34 + i * 96, 84, 84, 78, 12)
        cv.paint((20, 40, 48), d.TEAL, 3, gradient=False)


@pictures.rule(r"game/treat/tools/p43/medicine_(vampire|wolf)\.png", 160, 160)
def _medicine(cv, m):
    colour = MEDICINE_COLOUR[m.group(1)]
    c = cv.ctx
    c.save()
    c.translate(cv.w / 2.0, cv.h / 2.0)
    c.rotate(math.radians(-45))  # the needle to the lower left (y grows downwards here)
    c.scale(-1, 1)
    cv.line([(60, 0), (105, 0)], d.GREY, 4)
    cv.rounded_rect(-50, -18, 104, 36, 10)
    cv.paint(d.WHITE, d.GREY, 4, gradient=False, alpha=0.7)
    cv.rounded_rect(-36, -13, 86, 26, 8)
    cv.paint(colour, d.shade(colour, 0.7), 2)
    art.star(cv, 8, 0, 10, d.WHITE)
    cv.line([(-50, 0), (-76, 0)], d.GREY, 8)
    cv.rounded_rect(-88, -18, 12, 36, 5)
    cv.paint(d.BLUE, d.NAVY, 3)
    c.restore()


def _board_node(patient, key):
    # Above the patient's head, left of the middle so the warning fits at its right.
    board = image(key, BOARD % patient, 460, 668, visible=False, scaleX=0.8, scaleY=0.8)
    for i in range(3):
        board.add(label("%sValue%d" % (patient, i + 1), "000", 76 + i * 96, 78, 38, d.MINT, ZOrder=1))
    return board


@layouts.builder("game/json/p43.json")
def blood_test_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0, scaleX=0.8, scaleY=0.8)
    icon.add(image("barrel", BARREL, 0, 0, ZOrder=1))
    # The blood starts at the needle end of the barrel (x -38) and fills 100 units rightwards.
    icon.add(image("liquid_s", BLOOD, -38, 0, anchor=(0.0, 0.5), ZOrder=0))
    icon.add(image("push_s", PLUNGER, 32, 0, ZOrder=-1))
    icon.add(tap_area("hotspot", -92, -12, 24, 24, tag=HOT_SPOT_TAG, ZOrder=2))
    icon.add(image("rest", "game/treat/tools/rest.png", 50, -40, tag=2043, ZOrder=-2))
    root.add(icon)
    root.add(image("itemParam", BARREL, 300, 400, rotation=-45, visible=False))
    root.add(_board_node("vampire", "item_Vampire"))
    root.add(_board_node("wolf", "item_Wolf"))
    for patient in ("vampire", "wolf"):
        root.add(image("syringe_" + patient, MEDICINE % patient, 700, 200, visible=False))
    return root
