"""The dress-up room's pictures: hats, hair pieces, outfits and accessories, as icons for the item panel
and as slot pictures for the doctor (each slot picture has the size of the doctor's slot)."""
import math

from . import art, characters
from . import draw as d
from .draw import shade

COLOURS = [d.RED, d.ORANGE, d.YELLOW, d.GREEN, d.TEAL, d.BLUE, d.PURPLE, d.PINK, d.BROWN]
SLOT_SIZES = {slot: (w, h) for slot, _bone, w, h, _x, _y in characters.DOCTOR_SLOTS}
SLOT_SIZES.update({"hat": (220, 130), "touding": (200, 90)})


def hat(cv, n):
    colour = COLOURS[(n - 1) % 9]
    w, h = cv.w, cv.h
    kind = (n - 1) % 5
    if kind == 0:  # cap
        cv.ctx.new_path()
        cv.ctx.arc(w / 2.0, h * 0.8, w * 0.32, math.pi, 2 * math.pi)
        cv.ctx.close_path()
        cv.paint(colour)
        cv.rounded_rect(w * 0.45, h * 0.72, w * 0.45, h * 0.14, h * 0.07)
        cv.paint(shade(colour, 0.8))
    elif kind == 1:  # top hat
        cv.rounded_rect(w * 0.32, h * 0.1, w * 0.36, h * 0.65, 8)
        cv.paint(colour)
        cv.rounded_rect(w * 0.18, h * 0.7, w * 0.64, h * 0.16, h * 0.08)
        cv.paint(shade(colour, 0.8))
        cv.ctx.rectangle(w * 0.32, h * 0.52, w * 0.36, h * 0.1)
        cv.flat(d.WHITE)
    elif kind == 2:  # crown
        cv.polygon([(w * 0.22, h * 0.85), (w * 0.22, h * 0.3), (w * 0.36, h * 0.55), (w / 2.0, h * 0.15),
                    (w * 0.64, h * 0.55), (w * 0.78, h * 0.3), (w * 0.78, h * 0.85)])
        cv.paint(d.YELLOW if n != 3 else colour)
        for x in (0.35, 0.5, 0.65):
            cv.circle(w * x, h * 0.7, h * 0.06)
            cv.flat(colour if n != 3 else d.RED)
    elif kind == 3:  # party hat
        cv.polygon([(w / 2.0, h * 0.05), (w * 0.72, h * 0.85), (w * 0.28, h * 0.85)])
        cv.paint(colour)
        for i in range(3):
            cv.circle(w * (0.42 + i * 0.08), h * (0.5 + i * 0.1), h * 0.05)
            cv.flat(d.WHITE)
        cv.circle(w / 2.0, h * 0.07, h * 0.07)
        cv.paint(d.YELLOW)
    else:  # nurse hat with a cross
        cv.rounded_rect(w * 0.25, h * 0.35, w * 0.5, h * 0.45, 14)
        cv.paint(d.WHITE, shade(colour, 0.7), 4)
        art.icon(cv, "cross", w / 2.0, h * 0.57, h * 0.3, colour)


def head_piece(cv, n):
    colour = COLOURS[(n + 3) % 9]
    w, h = cv.w, cv.h
    kind = (n - 1) % 4
    if kind == 0:  # bow
        for sx in (-1, 1):
            cv.polygon([(w / 2.0, h / 2.0), (w / 2.0 + sx * w * 0.28, h * 0.2), (w / 2.0 + sx * w * 0.28, h * 0.8)])
            cv.paint(colour)
        cv.circle(w / 2.0, h / 2.0, h * 0.14)
        cv.paint(shade(colour, 0.8))
    elif kind == 1:  # headband with ears
        cv.rounded_rect(w * 0.15, h * 0.6, w * 0.7, h * 0.16, h * 0.08)
        cv.paint(colour)
        for sx in (-1, 1):
            cv.circle(w / 2.0 + sx * w * 0.25, h * 0.42, h * 0.22)
            cv.paint(colour)
            cv.circle(w / 2.0 + sx * w * 0.25, h * 0.42, h * 0.1)
            cv.flat(d.PINK)
    elif kind == 2:  # flower
        for i in range(5):
            a = math.radians(i * 72)
            cv.circle(w / 2.0 + h * 0.22 * math.cos(a), h / 2.0 + h * 0.22 * math.sin(a), h * 0.16)
            cv.paint(colour)
        cv.circle(w / 2.0, h / 2.0, h * 0.13)
        cv.paint(d.YELLOW)
    else:  # curl of hair
        cv.blob_path(w / 2.0, h * 0.55, w * 0.3, h * 0.32, 6, 0.15, phase=n)
        cv.paint(colour)


def outfit(cv, n, part):
    colour = COLOURS[(n - 1) % 9] if n else d.WHITE
    characters.doctor_part_painter(part, colour, pattern=n % 2)(cv)


def accessory(cv, n, part):
    colour = COLOURS[(n + 5) % 9]
    w, h = cv.w, cv.h
    if part == "peijian":  # a badge on the coat
        art.star(cv, w / 2.0, h / 2.0, min(w, h) * 0.42, colour) if n % 2 else art.heart(cv, w / 2.0, h / 2.0,
                                                                                          min(w, h) * 0.8, colour)
    elif part == "aeml1":  # a watch or a bracelet
        cv.rounded_rect(4, h * 0.3, w - 8, h * 0.4, h * 0.2)
        cv.paint(colour)
        cv.circle(w / 2.0, h / 2.0, h * 0.28)
        cv.paint(d.WHITE, shade(colour, 0.6), 3)
    elif part == "armr2":  # something held: a lollipop or a balloon, in sweet colours
        _held(cv, n)
    else:  # sanjian: a cape behind the doctor
        cv.polygon([(w * 0.2, 6), (w * 0.8, 6), (w - 6, h - 6), (6, h - 6)])
        cv.paint(colour)


_SWEETS = [d.PINK, d.RED, d.ORANGE, d.PURPLE, d.TEAL]


def _held(cv, n):
    w, h = cv.w, cv.h
    r = min(w, h) * 0.34
    colour = _SWEETS[n % len(_SWEETS)]
    if n % 2:  # a lollipop: a white stick, a round sweet with a white swirl
        cv.rounded_rect(w / 2.0 - 4, h * 0.4, 8, h * 0.58, 4)
        cv.paint(d.WHITE, d.LIGHTGREY, 2, gradient=False)
        cv.circle(w / 2.0, r + 4, r)
        cv.paint(colour, shade(colour, 0.7), 3)
        cv.ctx.new_path()
        for i in range(60):
            a = i * 0.3
            cv.ctx.line_to(w / 2.0 + math.cos(a) * r * i / 64.0, r + 4 + math.sin(a) * r * i / 64.0)
        cv.stroke(d.WHITE, 4)
    else:  # a balloon on a string
        cv.line([(w / 2.0, h), (w / 2.0, r * 2.2)], d.GREY, 2)
        cv.ellipse(w / 2.0, r + 4, r * 0.9, r)
        cv.paint(colour, shade(colour, 0.7), 3)


def icon_frame(cv, colour):
    cv.rounded_rect(4, 4, cv.w - 8, cv.h - 8, 22)
    cv.paint(shade(colour, 1.55), shade(colour, 0.8), 4, gradient=False)


def category_icon(cv, category, n):
    """The item panel's icon of item n of a category, 110 x 110."""
    icon_frame(cv, COLOURS[(n - 1) % 9])
    cv.ctx.set_source_surface(category_glyph(category, n).surface, 10, 10)
    cv.ctx.paint()


def category_glyph(category, n):
    """Item n of a category alone, without its frame, on a 90 x 90 canvas."""
    inner = d.Canvas(90, 90)
    if category == "hat":
        hat(inner, n)
    elif category == "head":
        head_piece(inner, n)
    elif category == "cloth":
        inner.ctx.save()
        inner.ctx.translate(18, 8)
        inner.ctx.scale(0.32, 0.37)
        small = d.Canvas(170, 200)
        outfit(small, n, "body")
        inner.ctx.set_source_surface(small.surface, 0, 0)
        inner.ctx.paint()
        inner.ctx.restore()
    else:
        part = {1: "peijian", 2: "peijian", 3: "aeml1", 4: "peijian", 5: "peijian", 6: "peijian", 7: "armr2",
                8: "sanjian", 9: "aeml1"}[n]
        accessory(inner, n, part)
    return inner
