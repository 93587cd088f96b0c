"""Drip (tool 27): the close-up of the patient's arm with the drip bag, its liquid, tube and hint."""
import math

from .. import art, layouts, pictures
from .. import draw as d
from ..draw import shade
from ..layoutfile import button, image, panel, screen_root
from . import target_tool

ARM_SIZE = (560, 300)
ARM_PLACE = (440, 290)
BAG_SIZE = (150, 210)
BAG_PLACE = (690, 490)
LIQUID_SIZE = (104, 130)
SWELLING = (0.55, 0.52)  # of the arm picture: where the needle goes


@pictures.rule(r"game/treat/popups/(vampire|zombie)\.png", *ARM_SIZE)
def _arm(cv, m):
    """The patient's forearm lying across the close-up: sleeve, skin, hand and the swollen place."""
    look = art.looks(m.group(1))
    skin = look["skin"]
    cv.rounded_rect(150, 90, 300, 120, 60)
    cv.paint(skin, shade(skin, 0.7), 5)
    cv.circle(440, 150, 70)
    cv.paint(skin, shade(skin, 0.7), 5)
    for angle in (-50, -20, 10, 40):
        a = math.radians(angle)
        cv.ellipse(440 + 78 * math.cos(a), 150 + 78 * math.sin(a), 22, 16)
        cv.paint(skin, shade(skin, 0.7), 4)
    cv.rounded_rect(10, 70, 190, 160, 40)
    cv.paint(look["accent"], shade(look["accent"], 0.6), 5)
    if m.group(1) == "zombie":
        cv.line([(260, 120), (280, 170), (300, 125)], shade(skin, 0.6), 4)
    x, y = cv.w * SWELLING[0], cv.h * SWELLING[1]
    cv.ellipse(x, y, 46, 30)
    cv.paint((255, 150, 160), (220, 100, 120), 3, alpha=0.85)
    cv.shine(x - 12, y - 10, 14, 6, 0.5)


@pictures.picture("game/treat/infusion/bag.png", *BAG_SIZE)
def _bag(cv):
    """The drip bag, see-through, hanging from its hook; the liquid is drawn over it."""
    cv.line([(cv.w / 2.0, 0), (cv.w / 2.0, 20)], d.GREY, 6)
    cv.rounded_rect(12, 18, cv.w - 24, cv.h - 50, 28)
    cv.paint(d.WHITE, d.BLUE, 5, alpha=0.85, gradient=False)
    cv.rounded_rect(cv.w / 2.0 - 12, cv.h - 36, 24, 30, 6)
    cv.paint(d.LIGHTGREY, d.GREY, 3)
    for i in range(4):
        y = 50 + i * 30
        cv.line([(cv.w - 44, y), (cv.w - 26, y)], d.BLUE, 3)


@pictures.picture("game/treat/infusion/bigliquid02.png", *LIQUID_SIZE)
def _liquid(cv):
    cv.rounded_rect(2, 2, cv.w - 4, cv.h - 4, 18)
    cv.paint(d.SKY, d.BLUE, 3, alpha=0.9)
    cv.shine(cv.w * 0.3, cv.h * 0.25, cv.w * 0.1, cv.h * 0.2, 0.5)


@pictures.picture("game/treat/infusion/tube.png", 300, 190)
def _tube(cv):
    """The tube from the bag's bottom (top right) to the needle in the arm (bottom left)."""
    path = ((cv.w - 20, 8), (cv.w - 20, cv.h - 60), (120, 10), (22, cv.h - 20))
    cv.curve(*path, d.GREY, 9)
    cv.curve(*path, d.WHITE, 4)
    cv.rounded_rect(6, cv.h - 28, 34, 20, 6)
    cv.paint(d.WHITE, d.GREY, 3)


@pictures.picture("game/treat/infusion/hint.png", 110, 90)
def _hint(cv):
    """A fat green arrow pointing right, at the bag: tap it."""
    cv.polygon([(6, 30), (60, 30), (60, 8), (104, 45), (60, 82), (60, 60), (6, 60)])
    cv.paint(d.GREEN, shade(d.GREEN, 0.6), 4)


@layouts.builder("game/json/p27.json")
def drip_tool():
    return target_tool.layout(27)


@layouts.builder("game/json/p27_pop.json")
def drip_close_up():
    root = screen_root()
    root.add(image("card", "game/generic/closeup_card.png", 512, 384, ZOrder=-1))
    root.add(image("back", "game/treat/popups/vampire.png", *ARM_PLACE))
    arm_x = ARM_PLACE[0] - ARM_SIZE[0] / 2.0 + ARM_SIZE[0] * SWELLING[0]
    arm_y = ARM_PLACE[1] - ARM_SIZE[1] / 2.0 + ARM_SIZE[1] * (1 - SWELLING[1])
    bag_bottom = BAG_PLACE[1] - BAG_SIZE[1] / 2.0
    root.add(image("tube", "game/treat/infusion/tube.png", (arm_x + BAG_PLACE[0]) / 2.0 + 6,
                   (arm_y + bag_bottom) / 2.0 + 4, ZOrder=1, visible=False))
    root.add(image("bag", "game/treat/infusion/bag.png", *BAG_PLACE, ZOrder=2))
    w, h = LIQUID_SIZE
    gauge = panel("gauge", BAG_PLACE[0] - w / 2.0, BAG_PLACE[1] - h / 2.0 + 7, w, h, ZOrder=3)
    gauge.add(image("liquid", "game/treat/infusion/bigliquid02.png", w / 2.0, h / 2.0, tag=1))
    root.add(gauge)
    root.add(image("arrow", "game/treat/infusion/hint.png", BAG_PLACE[0] - 150, BAG_PLACE[1] + 30, ZOrder=4))
    root.add(button("close", "game/prepare/close.png", 850, 640, pressed="game/prepare/close_pressed.png",
                    ZOrder=6))
    return root
