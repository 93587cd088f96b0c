"""Injection (tool 40): the close-up of the syringe against the skin, its liquid, plunger and markers.

The syringe lies across the close-up with its needle to the left, in the skin; the plunger is
pushed to the left in five steps of 25 units. The liquid is drawn upright and turned along the
syringe, so that its height is the syringe's length."""
from .. import layouts, pictures
from .. import draw as d
from ..draw import shade
from ..layoutfile import button, image, screen_root
from . import target_tool

SKIN = (255, 214, 186)
BARREL_SIZE = (360, 120)
BARREL_PLACE = (545, 380)
LIQUID_SIZE = (70, 125)      # upright; 5 steps of 25
LIQUID_LEFT = 460            # the needle's end of the liquid
PUSH_SIZE = (240, 110)
STEP = 25


@pictures.picture("game/treat/syringe/target.png", 100, 100)
def _target(cv):
    """The place on the arm: nothing to see, only its size counts."""


@pictures.picture("game/treat/syringe/skin.png", 220, 340)
def _skin(cv):
    """The patient's upper arm seen close, with a little dot where the needle goes."""
    cv.rounded_rect(10, 10, cv.w - 20, cv.h - 20, 90)
    cv.paint(SKIN, shade(SKIN, 0.75), 5)
    cv.circle(cv.w - 40, cv.h / 2.0, 8)
    cv.flat((240, 150, 140))


@pictures.picture("game/treat/syringe/barrel.png", *BARREL_SIZE)
def _barrel(cv):
    """The see-through barrel with its scale, the needle on the left and the finger grip on the right."""
    mid = cv.h / 2.0
    cv.line([(4, mid), (90, mid)], d.GREY, 5)
    cv.rounded_rect(80, mid - 12, 16, 24, 4)
    cv.paint(d.LIGHTGREY, d.GREY, 2)
    cv.rounded_rect(94, mid - 40, 236, 80, 16)
    cv.paint(d.WHITE, d.GREY, 4, alpha=0.55, gradient=False)
    for i in range(1, 6):
        x = 94 + 25 * i - 2
        cv.line([(x, mid - 40), (x, mid - 24)], d.GREY, 3)
    cv.rounded_rect(326, 6, 26, cv.h - 12, 10)
    cv.paint(d.LIGHTGREY, d.GREY, 3)


@pictures.picture("game/treat/syringe/liquid.png", *LIQUID_SIZE)
def _liquid(cv):
    cv.rounded_rect(2, 0, cv.w - 4, cv.h, 8)
    cv.paint(d.MINT, shade(d.MINT, 0.7), 2)
    cv.shine(cv.w * 0.3, cv.h * 0.5, cv.w * 0.1, cv.h * 0.35, 0.5)


@pictures.picture("game/treat/syringe/push.png", *PUSH_SIZE)
def _push(cv):
    """The plunger: the rubber on the left, the rod and the round thumb pad on the right."""
    mid = cv.h / 2.0
    cv.rounded_rect(0, mid - 34, 22, 68, 8)
    cv.paint(d.DARK, d.BLACK, 2)
    cv.rounded_rect(20, mid - 10, 190, 20, 6)
    cv.paint(d.WHITE, d.GREY, 3)
    cv.rounded_rect(200, 6, 34, cv.h - 12, 14)
    cv.paint(d.BLUE, shade(d.BLUE, 0.6), 4)


@pictures.picture("game/treat/syringe/push_hint.png", 110, 90)
def _hint(cv):
    """A fat green arrow pointing left: push the plunger this way."""
    cv.polygon([(cv.w - 6, 30), (50, 30), (50, 8), (6, 45), (50, 82), (50, 60), (cv.w - 6, 60)])
    cv.paint(d.GREEN, shade(d.GREEN, 0.6), 4)


@layouts.builder("game/json/p40.json")
def syringe_tool():
    return target_tool.layout(40, rotation=-45)


@layouts.builder("game/json/p40_pop.json")
def syringe_close_up():
    root = screen_root()
    bx, by = BARREL_PLACE
    root.add(image("card", "game/generic/closeup_card.png", 512, 384, ZOrder=-1))
    root.add(image("skin", "game/treat/syringe/skin.png", bx - BARREL_SIZE[0] / 2.0 - 80, by))
    root.add(image("syringe", "game/treat/syringe/barrel.png", bx, by, ZOrder=2))
    root.add(image("liquid", "game/treat/syringe/liquid.png", LIQUID_LEFT, by, anchor=(0.5, 0.0), rotation=90,
                   ZOrder=1))
    root.add(image("push", "game/treat/syringe/push.png", LIQUID_LEFT + LIQUID_SIZE[1], by, anchor=(0.0, 0.5),
                   ZOrder=3))
    for n in range(1, 6):
        root.add(image("arrow%02d" % n, "game/ui/arrowSmall_empty.png", LIQUID_LEFT + STEP * 2 * (n - 1) + 15,
                       by + 85, rotation=-90, ZOrder=4))
    root.add(image("tip", "game/treat/syringe/push_hint.png", LIQUID_LEFT + LIQUID_SIZE[1] + PUSH_SIZE[0] - 40,
                   by + 110, ZOrder=5))
    root.add(button("close", "game/prepare/close.png", 850, 640, pressed="game/prepare/close_pressed.png",
                    ZOrder=6))
    return root
