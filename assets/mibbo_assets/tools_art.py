"""The icons of the treatment tools as they rest on their plates (game/treat/tools/pNN/tool.png)."""
import math

from . import art
from . import draw as d
from .draw import shade


def _syringe(cv, liquid=d.SKY):
    c = cv.ctx
    c.save()
    c.translate(60, 60)
    c.rotate(math.radians(-45))
    cv.rounded_rect(-16, -40, 32, 70, 8)
    cv.paint(d.WHITE, d.GREY, 3, gradient=False)
    cv.rounded_rect(-12, -10, 24, 36, 5)
    cv.flat(liquid)
    cv.rounded_rect(-6, -58, 12, 20, 3)
    cv.paint(d.GREY)
    cv.rounded_rect(-20, -62, 40, 8, 4)
    cv.paint(d.BLUE)
    cv.line([(0, 30), (0, 56)], d.GREY, 3)
    c.restore()


def _bottle(cv, colour, label=None):
    cv.rounded_rect(34, 46, 52, 66, 16)
    cv.paint(colour)
    cv.rounded_rect(46, 24, 28, 26, 6)
    cv.paint(d.WHITE, d.GREY, 3)
    cv.rounded_rect(52, 8, 16, 20, 6)
    cv.paint(d.RED)
    if label:
        cv.rounded_rect(40, 64, 40, 28, 6)
        cv.flat(d.WHITE)
        art.icon(cv, label, 60, 78, 22, colour)


def _ice_bag(cv):
    cv.blob_path(60, 70, 44, 36, 5, 0.08)
    cv.paint(d.SKY, d.BLUE, 4)
    cv.rounded_rect(44, 16, 32, 22, 8)
    cv.paint(d.BLUE)
    for x, y in ((46, 66), (70, 78)):
        cv.rounded_rect(x - 8, y - 8, 16, 16, 4)
        cv.paint(d.WHITE, d.SKY, 2)


def _tube(cv, colour):
    c = cv.ctx
    c.save()
    c.translate(60, 60)
    c.rotate(math.radians(-30))
    cv.polygon([(-22, -40), (22, -40), (16, 30), (-16, 30)])
    cv.paint(colour)
    cv.rounded_rect(-10, 28, 20, 20, 5)
    cv.paint(d.WHITE, d.GREY, 3)
    cv.rounded_rect(-24, -46, 48, 10, 4)
    cv.paint(shade(colour, 0.8))
    art.icon(cv, "cross", 0, -8, 24, d.WHITE)
    c.restore()


def _jar(cv):
    cv.rounded_rect(22, 50, 76, 54, 16)
    cv.paint(d.PINK)
    cv.rounded_rect(18, 34, 84, 22, 10)
    cv.paint(d.PURPLE)
    cv.blob_path(60, 40, 22, 10, 5, 0.15)
    cv.paint(d.WHITE, d.LIGHTGREY, 2, gradient=False)
    art.heart(cv, 60, 76, 26)


def _glasses(cv):
    for x in (36, 84):
        cv.circle(x, 64, 22)
        cv.paint(d.SKY, d.NAVY, 6, alpha=0.9)
        cv.shine(x - 6, 56, 8, 4, 0.7)
    cv.curve((56, 60), (58, 52), (62, 52), (64, 60), d.NAVY, 5)
    cv.line([(14, 58), (6, 46)], d.NAVY, 5)
    cv.line([(106, 58), (114, 46)], d.NAVY, 5)


def _cup(cv):
    cv.polygon([(28, 40), (92, 40), (82, 108), (38, 108)])
    cv.paint(d.ORANGE)
    cv.ellipse(60, 40, 32, 8)
    cv.paint(d.YELLOW, d.ORANGE, 3, gradient=False)
    cv.line([(66, 40), (80, 10)], d.RED, 6)
    art.star(cv, 60, 76, 14, d.WHITE)


def _plaster(cv):
    c = cv.ctx
    c.save()
    c.translate(60, 60)
    c.rotate(math.radians(-35))
    cv.rounded_rect(-50, -18, 100, 36, 18)
    cv.paint(d.TAN)
    cv.rounded_rect(-18, -14, 36, 28, 6)
    cv.paint(shade(d.TAN, 1.25), width=2)
    for x in (-36, -28, 28, 36):
        for y in (-6, 6):
            cv.circle(x, y, 2)
            cv.flat(shade(d.TAN, 0.7))
    c.restore()


def _hammer(cv):
    c = cv.ctx
    c.save()
    c.translate(60, 60)
    c.rotate(math.radians(-40))
    cv.rounded_rect(-6, -10, 12, 62, 5)
    cv.paint(d.BROWN)
    cv.rounded_rect(-34, -38, 68, 34, 14)
    cv.paint(d.RED)
    c.restore()


def _toothbrush(cv):
    c = cv.ctx
    c.save()
    c.translate(60, 60)
    c.rotate(math.radians(-45))
    cv.rounded_rect(-7, -10, 14, 62, 6)
    cv.paint(d.GREEN)
    cv.rounded_rect(-10, -46, 20, 38, 6)
    cv.paint(d.GREEN)
    for i in range(4):
        cv.rounded_rect(-22, -44 + i * 9, 14, 6, 3)
        cv.flat(d.WHITE)
    c.restore()


def _helmet(cv):
    cv.ctx.new_path()
    cv.ctx.arc(60, 78, 44, math.pi, 2 * math.pi)
    cv.ctx.close_path()
    cv.paint(d.LILAC, d.PURPLE, 4)
    for x in (36, 84):
        cv.line([(x, 44), (x - 8 if x < 60 else x + 8, 16)], d.GREY, 4)
        cv.circle(x - 8 if x < 60 else x + 8, 14, 7)
        cv.paint(d.YELLOW)
    for i, colour in enumerate((d.RED, d.GREEN, d.BLUE)):
        cv.circle(42 + i * 18, 66, 6)
        cv.flat(colour)


def _sponge(cv):
    cv.rounded_rect(20, 40, 80, 56, 18)
    cv.paint(d.YELLOW)
    for x, y, r in ((38, 58, 6), (62, 72, 8), (84, 56, 5), (48, 84, 5)):
        cv.circle(x, y, r)
        cv.flat(shade(d.YELLOW, 0.8))
    for x, y, r in ((34, 30, 9), (58, 22, 7), (80, 32, 10)):
        cv.circle(x, y, r)
        cv.paint(d.WHITE, d.SKY, 2, alpha=0.8)


def _tweezers(cv):
    cv.line([(30, 20), (58, 100)], d.GREY, 7)
    cv.line([(48, 16), (62, 100)], d.GREY, 7)
    cv.line([(30, 20), (48, 16)], d.GREY, 7)


def _hot_bottle(cv):
    cv.rounded_rect(26, 30, 68, 80, 22)
    cv.paint(d.PINK)
    cv.rounded_rect(48, 12, 24, 22, 6)
    cv.paint(d.RED)
    art.heart(cv, 60, 72, 32, d.RED)


def _magnifier(cv, inside=None):
    cv.line([(72, 72), (104, 104)], d.BROWN, 12)
    cv.circle(50, 50, 34)
    cv.paint(d.SKY, d.ORANGE, 7, alpha=0.9)
    if inside == "laser":
        cv.circle(50, 50, 9)
        cv.paint(d.RED)
    cv.shine(40, 38, 10, 5, 0.7)


def _pliers(cv):
    for sx in (-1, 1):
        cv.curve((60, 56), (60 + sx * 10, 80), (60 + sx * 24, 96), (60 + sx * 28, 110), d.RED, 10)
    cv.line([(60, 56), (54, 14)], d.GREY, 8)
    cv.line([(60, 56), (66, 14)], d.GREY, 8)
    cv.circle(60, 56, 7)
    cv.paint(d.LIGHTGREY)


def _clippers(cv):
    """A nail clipper seen from the side: the cutting jaw at the left, the hinge at the right and
    the lever on top."""
    # Lower and upper jaws meeting in a curved edge at the left.
    cv.polygon([(12, 66), (104, 60), (104, 76), (18, 78)])
    cv.paint(d.LIGHTGREY, d.GREY, 3)
    cv.polygon([(12, 62), (104, 50), (104, 60), (16, 66)])
    cv.paint(d.WHITE, d.GREY, 3)
    cv.line([(12, 64), (22, 64)], d.DARK, 3)
    # The lever, lifted a little, and its pin.
    cv.ctx.new_path()
    cv.ctx.move_to(30, 52)
    cv.ctx.curve_to(50, 30, 90, 28, 110, 36)
    cv.ctx.line_to(110, 46)
    cv.ctx.curve_to(90, 40, 54, 44, 36, 56)
    cv.ctx.close_path()
    cv.paint(d.BLUE, d.NAVY, 3)
    cv.circle(34, 56, 6)
    cv.paint(d.GREY, d.DARK, 2)
    cv.circle(100, 68, 5)
    cv.flat(d.GREY)


def _stethoscope(cv):
    cv.ctx.new_path()
    cv.ctx.move_to(32, 16)
    cv.ctx.curve_to(20, 80, 100, 80, 88, 16)
    cv.stroke(d.NAVY, 7)
    cv.curve((60, 66), (60, 84), (80, 90), (86, 96), d.NAVY, 7)
    cv.circle(88, 98, 13)
    cv.paint(d.GREY, d.DARK, 3)


def _drip(cv):
    cv.rounded_rect(30, 10, 60, 70, 18)
    cv.paint(d.SKY, d.BLUE, 4, alpha=0.9)
    cv.rounded_rect(38, 40, 44, 34, 10)
    cv.flat(d.BLUE, 0.6)
    cv.line([(60, 80), (60, 112)], d.GREY, 4)
    cv.rounded_rect(54, 78, 12, 12, 3)
    cv.paint(d.WHITE)


def _tissue(cv):
    cv.rounded_rect(18, 52, 84, 56, 12)
    cv.paint(d.MINT)
    cv.blob_path(60, 42, 26, 20, 4, 0.12)
    cv.paint(d.WHITE, d.LIGHTGREY, 3, gradient=False)
    art.heart(cv, 60, 82, 24, d.WHITE)


def _mirror(cv):
    cv.line([(62, 70), (86, 112)], d.PURPLE, 12)
    cv.ellipse(52, 48, 34, 38)
    cv.paint(d.SKY, d.PURPLE, 7)
    cv.shine(42, 36, 12, 6, 0.8)


def _tooth_tool(cv):
    cv.ctx.new_path()
    cv.ctx.move_to(30, 34)
    cv.ctx.curve_to(30, 8, 90, 8, 90, 34)
    cv.ctx.curve_to(90, 60, 80, 104, 72, 104)
    cv.ctx.curve_to(64, 104, 66, 72, 60, 72)
    cv.ctx.curve_to(54, 72, 56, 104, 48, 104)
    cv.ctx.curve_to(40, 104, 30, 60, 30, 34)
    cv.ctx.close_path()
    cv.paint(d.WHITE, d.GREY, 4)
    art.sparkle(cv, 88, 22, 12, d.YELLOW)


def _scissors(cv):
    for sx in (-1, 1):
        cv.line([(60, 60), (60 + sx * 24, 12)], d.GREY, 7)
        cv.circle(60 - sx * 22, 92, 14)
        cv.stroke(d.ORANGE, 7)
        cv.line([(60, 60), (60 - sx * 14, 80)], d.ORANGE, 7)


def _cream_box(cv):
    cv.rounded_rect(20, 44, 80, 60, 14)
    cv.paint(d.LILAC)
    cv.rounded_rect(14, 30, 92, 20, 8)
    cv.paint(d.PURPLE)
    art.star(cv, 60, 74, 16, d.YELLOW)


def _spray(cv):
    cv.rounded_rect(38, 34, 44, 76, 14)
    cv.paint(d.TEAL)
    cv.rounded_rect(46, 16, 26, 20, 6)
    cv.paint(d.WHITE, d.GREY, 3)
    cv.rounded_rect(70, 18, 16, 8, 3)
    cv.flat(d.GREY)
    for i in range(3):
        cv.circle(94 + i * 7, 18 - i * 4 + i * i, 3)
        cv.flat(d.SKY)
    art.icon(cv, "star", 60, 72, 24, d.WHITE)


DRAWERS = {
    2: _ice_bag, 4: lambda cv: _tube(cv, d.ORANGE), 5: _jar,
    6: lambda cv: _bottle(cv, d.BLUE, "star"), 8: _glasses, 9: _cup, 11: _plaster, 12: _hammer,
    13: _toothbrush, 14: _helmet, 15: _sponge, 16: _tweezers, 18: _ice_bag, 19: _hot_bottle,
    22: _pliers, 23: _clippers, 24: _stethoscope, 27: _drip,
    29: lambda cv: _magnifier(cv, "laser"), 34: _tissue, 35: _mirror, 39: _tooth_tool, 40: _syringe,
    41: _scissors, 42: _cream_box, 43: lambda cv: _syringe(cv, d.RED), 44: _spray,
}


def tool(cv, number):
    drawer = DRAWERS.get(number)
    if drawer:
        drawer(cv)
    else:
        cv.rounded_rect(10, 10, 100, 100, 24)
        cv.paint(d.GREY)
