"""Reusable cartoon objects drawn on a Canvas: buttons, icons, panels, medical things, characters."""
import math

from . import draw as d
from .draw import shade

# Patient looks: skin, accent, hair (used by pictures and skeleton parts alike).
LOOKS = {
    "vampire": {"skin": (214, 226, 255), "accent": (120, 60, 170), "hair": (50, 40, 80), "eyes": d.RED},
    "monster": {"skin": (140, 214, 110), "accent": (255, 159, 67), "hair": (70, 150, 60), "eyes": d.BLACK},
    "dragon": {"skin": (255, 150, 80), "accent": (254, 211, 72), "hair": (220, 90, 60), "eyes": d.BLACK},
    "zombie": {"skin": (160, 200, 150), "accent": (120, 130, 170), "hair": (90, 100, 80), "eyes": d.BLACK},
    "wolf": {"skin": (170, 170, 190), "accent": (110, 110, 140), "hair": (120, 120, 140), "eyes": d.BLACK},
    "primitiveman": {"skin": (240, 190, 140), "accent": (200, 120, 60), "hair": (120, 70, 40), "eyes": d.BLACK},
    "boy": {"skin": d.SKIN, "accent": d.BLUE, "hair": (140, 90, 50), "eyes": d.BLACK},
    "mibbo": {"skin": d.SKIN, "accent": d.WHITE, "hair": (90, 60, 40), "eyes": d.BLACK},
}


def looks(patient):
    return LOOKS.get(patient, LOOKS["boy"])


# Buttons and icons -------------------------------------------------------------------------------

def round_button(cv, colour, glyph=None, pressed=False, disabled=False, glyph_colour=d.WHITE):
    w, h = cv.w, cv.h
    # the outline (0.09 r wide, half of it outside) and the shadow 5 below stay on the canvas
    r = (min(w, h) / 2.0 - 6) / 1.045
    cx, cy = w / 2.0, h / 2.0 + (3 if pressed else 0)
    if disabled:
        colour = d.GREY
    if not pressed:
        cv.circle(cx, cy + 5, r)
        cv.flat(shade(colour, 0.55), 0.6)
    cv.circle(cx, cy, r)
    cv.paint(shade(colour, 0.9) if pressed else colour, width=max(3, r * 0.09))
    cv.shine(cx - r * 0.3, cy - r * 0.45, r * 0.45, r * 0.22, 0.4)
    if glyph:
        icon(cv, glyph, cx, cy, r * 1.1, glyph_colour)


def pill_button(cv, colour, label=None, glyph=None, pressed=False, disabled=False):
    w, h = cv.w, cv.h
    dy = 3 if pressed else 0
    if disabled:
        colour = d.GREY
    if not pressed:
        cv.rounded_rect(4, 9, w - 8, h - 13, (h - 13) / 2.0)
        cv.flat(shade(colour, 0.55), 0.6)
    cv.rounded_rect(4, 4 + dy, w - 8, h - 13, (h - 13) / 2.0)
    cv.paint(shade(colour, 0.9) if pressed else colour, width=4)
    cv.shine(w / 2.0, 4 + dy + (h - 13) * 0.28, w * 0.36, (h - 13) * 0.14, 0.35)
    tx = w / 2.0
    if glyph:
        gx = h * 0.55 if label else w / 2.0
        icon(cv, glyph, gx, 4 + dy + (h - 13) / 2.0, (h - 13) * 0.7, d.WHITE)
        tx = (gx + h * 0.35 + w - 12) / 2.0
    if label:
        cv.text(label, tx, 4 + dy + (h - 13) / 2.0, (h - 13) * 0.42, d.WHITE, shade(colour, 0.5),
                width=w - (h * 1.2 if glyph else 24))


def icon(cv, glyph, cx, cy, size, colour=d.WHITE):
    """White pictogram of a glyph, about size across, centred on (cx, cy)."""
    s = size / 2.0
    lw = max(2.0, size * 0.12)
    if glyph == "play":
        cv.polygon([(cx - s * 0.45, cy - s * 0.6), (cx + s * 0.65, cy), (cx - s * 0.45, cy + s * 0.6)])
        cv.paint(colour, shade(colour, 0.7), lw * 0.4, gradient=False)
    elif glyph == "home":
        cv.polygon([(cx - s * 0.7, cy - s * 0.05), (cx, cy - s * 0.7), (cx + s * 0.7, cy - s * 0.05),
                    (cx + s * 0.5, cy - s * 0.05), (cx + s * 0.5, cy + s * 0.6), (cx - s * 0.5, cy + s * 0.6),
                    (cx - s * 0.5, cy - s * 0.05)])
        cv.flat(colour)
        cv.rounded_rect(cx - s * 0.15, cy + s * 0.15, s * 0.3, s * 0.45, s * 0.08)
        cv.flat(shade(colour, 0.7))
    elif glyph in ("music", "musicoff"):
        cv.ellipse(cx - s * 0.35, cy + s * 0.4, s * 0.25, s * 0.2)
        cv.flat(colour)
        cv.ellipse(cx + s * 0.4, cy + s * 0.25, s * 0.25, s * 0.2)
        cv.flat(colour)
        cv.line([(cx - s * 0.12, cy + s * 0.4), (cx - s * 0.12, cy - s * 0.55), (cx + s * 0.63, cy - s * 0.7),
                 (cx + s * 0.63, cy + s * 0.25)], colour, lw)
        if glyph == "musicoff":
            cv.line([(cx - s * 0.75, cy - s * 0.75), (cx + s * 0.75, cy + s * 0.75)], d.RED, lw * 1.3)
    elif glyph == "camera":
        cv.rounded_rect(cx - s * 0.75, cy - s * 0.4, s * 1.5, s * 1.0, s * 0.2)
        cv.flat(colour)
        cv.rounded_rect(cx - s * 0.3, cy - s * 0.6, s * 0.6, s * 0.3, s * 0.08)
        cv.flat(colour)
        cv.circle(cx, cy + s * 0.1, s * 0.3)
        cv.flat(shade(colour, 0.6))
        cv.circle(cx, cy + s * 0.1, s * 0.17)
        cv.flat(colour)
    elif glyph == "star":
        cv.star_path(cx, cy, s * 0.8, s * 0.38)
        cv.paint(colour, shade(colour, 0.7), lw * 0.4, gradient=False)
    elif glyph == "heart":
        cv.heart_path(cx, cy, s * 1.5)
        cv.paint(colour, shade(colour, 0.7), lw * 0.4, gradient=False)
    elif glyph == "close":
        cv.line([(cx - s * 0.45, cy - s * 0.45), (cx + s * 0.45, cy + s * 0.45)], colour, lw * 1.4)
        cv.line([(cx + s * 0.45, cy - s * 0.45), (cx - s * 0.45, cy + s * 0.45)], colour, lw * 1.4)
    elif glyph == "check":
        cv.line([(cx - s * 0.5, cy), (cx - s * 0.12, cy + s * 0.4), (cx + s * 0.55, cy - s * 0.45)],
                colour, lw * 1.4)
    elif glyph == "back":
        cv.line([(cx + s * 0.5, cy), (cx - s * 0.45, cy)], colour, lw * 1.3)
        cv.line([(cx - s * 0.05, cy - s * 0.45), (cx - s * 0.5, cy), (cx - s * 0.05, cy + s * 0.45)], colour,
                lw * 1.3)
    elif glyph == "reset":
        cv.ctx.new_path()
        cv.ctx.arc(cx, cy, s * 0.5, math.radians(-60), math.radians(220))
        cv.stroke(colour, lw * 1.2)
        a = math.radians(-60)
        px, py = cx + s * 0.5 * math.cos(a), cy + s * 0.5 * math.sin(a)
        cv.polygon([(px - s * 0.3, py - s * 0.1), (px + s * 0.2, py - s * 0.25), (px + s * 0.05, py + s * 0.3)])
        cv.flat(colour)
    elif glyph == "info":
        cv.circle(cx, cy - s * 0.45, s * 0.13)
        cv.flat(colour)
        cv.line([(cx, cy - s * 0.1), (cx, cy + s * 0.55)], colour, lw * 1.3)
    elif glyph == "menu":
        for dy in (-0.4, 0, 0.4):
            cv.line([(cx - s * 0.5, cy + s * dy), (cx + s * 0.5, cy + s * dy)], colour, lw * 1.2)
    elif glyph == "rate":
        cv.star_path(cx, cy - s * 0.05, s * 0.7, s * 0.33)
        cv.paint(d.YELLOW, shade(d.YELLOW, 0.6), lw * 0.4, gradient=False)
    elif glyph == "mail":
        cv.rounded_rect(cx - s * 0.7, cy - s * 0.45, s * 1.4, s * 0.9, s * 0.1)
        cv.flat(colour)
        cv.line([(cx - s * 0.65, cy - s * 0.4), (cx, cy + s * 0.1), (cx + s * 0.65, cy - s * 0.4)],
                shade(colour, 0.6), lw * 0.8)
    elif glyph == "photos":
        cv.rounded_rect(cx - s * 0.7, cy - s * 0.5, s * 1.4, s * 1.0, s * 0.12)
        cv.flat(colour)
        cv.polygon([(cx - s * 0.55, cy + s * 0.38), (cx - s * 0.15, cy - s * 0.1), (cx + s * 0.1, cy + s * 0.15),
                    (cx + s * 0.3, cy - s * 0.05), (cx + s * 0.55, cy + s * 0.38)])
        cv.flat(d.GREEN)
        cv.circle(cx + s * 0.3, cy - s * 0.25, s * 0.12)
        cv.flat(d.YELLOW)
    elif glyph == "share":
        cv.text("f", cx, cy, size * 0.9, colour)
    elif glyph == "parents":
        cv.circle(cx - s * 0.3, cy - s * 0.3, s * 0.22)
        cv.flat(colour)
        cv.rounded_rect(cx - s * 0.6, cy - s * 0.05, s * 0.6, s * 0.65, s * 0.25)
        cv.flat(colour)
        cv.circle(cx + s * 0.35, cy - s * 0.05, s * 0.16)
        cv.flat(colour)
        cv.rounded_rect(cx + s * 0.12, cy + s * 0.15, s * 0.46, s * 0.45, s * 0.2)
        cv.flat(colour)
    elif glyph == "clock":
        cv.circle(cx, cy, s * 0.7)
        cv.paint(d.WHITE, shade(colour, 0.6), lw * 0.6, gradient=False)
        cv.line([(cx, cy), (cx, cy - s * 0.45)], d.DARK, lw * 0.7)
        cv.line([(cx, cy), (cx + s * 0.3, cy + s * 0.1)], d.DARK, lw * 0.7)
    elif glyph == "cross":
        cv.rounded_rect(cx - s * 0.2, cy - s * 0.6, s * 0.4, s * 1.2, s * 0.08)
        cv.flat(colour)
        cv.rounded_rect(cx - s * 0.6, cy - s * 0.2, s * 1.2, s * 0.4, s * 0.08)
        cv.flat(colour)
    elif glyph == "door":
        cv.rounded_rect(cx - s * 0.4, cy - s * 0.65, s * 0.8, s * 1.3, s * 0.1)
        cv.flat(colour)
        cv.circle(cx + s * 0.22, cy, s * 0.08)
        cv.flat(shade(colour, 0.5))
    elif glyph == "dice":
        cv.rounded_rect(cx - s * 0.6, cy - s * 0.6, s * 1.2, s * 1.2, s * 0.25)
        cv.flat(colour)
        for px, py in ((-0.3, -0.3), (0.3, 0.3), (0, 0), (0.3, -0.3), (-0.3, 0.3)):
            cv.circle(cx + px * s, cy + py * s, s * 0.1)
            cv.flat(d.DARK)
    else:
        cv.text(glyph[:2], cx, cy, size * 0.6, colour)


def panel(cv, colour=d.CREAM, border=d.ORANGE, radius=36, header=None):
    """A rounded card with a thick friendly border and an optional coloured header band."""
    w, h = cv.w, cv.h
    cv.rounded_rect(6, 12, w - 12, h - 18, radius)
    cv.flat(d.BLACK, 0.18)
    cv.rounded_rect(6, 6, w - 12, h - 18, radius)
    cv.paint(border, width=5)
    cv.rounded_rect(20, 20, w - 40, h - 46, radius * 0.7)
    cv.paint(colour, shade(border, 0.8), 3, gradient=False)
    if header:
        cv.ctx.save()
        cv.rounded_rect(20, 20, w - 40, h - 46, radius * 0.7)
        cv.ctx.clip()
        cv.ctx.rectangle(20, 20, w - 40, 70)
        cv.flat(header)
        cv.ctx.restore()


def tick(cv, cx, cy, r):
    cv.circle(cx, cy, r)
    cv.paint(d.GREEN, width=max(2, r * 0.12))
    icon(cv, "check", cx, cy, r * 1.3)


def heart(cv, cx, cy, size, colour=d.RED, empty=False):
    cv.heart_path(cx, cy, size)
    if empty:
        cv.paint(d.LIGHTGREY, d.GREY, max(2, size * 0.06))
        return
    cv.paint(colour, width=max(2, size * 0.06))
    cv.shine(cx - size * 0.2, cy - size * 0.18, size * 0.13, size * 0.08, 0.55)


def star(cv, cx, cy, r, colour=d.YELLOW, empty=False):
    cv.star_path(cx, cy, r, r * 0.48)
    if empty:
        cv.paint(d.LIGHTGREY, d.GREY, max(2, r * 0.1))
    else:
        cv.paint(colour, width=max(2, r * 0.1))
        cv.shine(cx - r * 0.15, cy - r * 0.25, r * 0.22, r * 0.12, 0.5)


def arrow_down(cv, cx, cy, w, h, colour=d.YELLOW):
    cv.polygon([(cx - w * 0.22, cy - h / 2), (cx + w * 0.22, cy - h / 2), (cx + w * 0.22, cy),
                (cx + w / 2, cy), (cx, cy + h / 2), (cx - w / 2, cy), (cx - w * 0.22, cy)])
    cv.paint(colour, width=max(2, w * 0.07))


def cloud(cv, cx, cy, w, h, colour=d.WHITE, alpha=1.0):
    for bx, by, br in ((-0.28, 0.1, 0.3), (0.0, -0.12, 0.38), (0.28, 0.08, 0.3), (0.05, 0.18, 0.3)):
        cv.ellipse(cx + bx * w, cy + by * h, br * w, br * h * 1.6)
        cv.flat(colour, alpha)


def sparkle(cv, cx, cy, r, colour=d.WHITE, alpha=1.0):
    cv.star_path(cx, cy, r, r * 0.25, points=4, turn=0)
    cv.flat(colour, alpha)


# Medical and hospital things ---------------------------------------------------------------------

def thermometer(cv, cx, cy, length, angle=0.0, level=0.6, draw_mercury=True):
    c = cv.ctx
    c.save()
    c.translate(cx, cy)
    c.rotate(math.radians(angle))
    w = length * 0.16
    cv.rounded_rect(-w / 2, -length / 2, w, length * 0.88, w / 2)
    cv.paint(d.WHITE, d.GREY, max(2, w * 0.12), gradient=False)
    cv.circle(0, length / 2 - w * 0.7, w * 0.72)
    cv.paint(d.RED, width=max(2, w * 0.1))
    if draw_mercury:
        top = length / 2 - w * 0.7 - (length * 0.8) * level
        cv.rounded_rect(-w * 0.18, top, w * 0.36, (length / 2 - w * 0.7) - top, w * 0.18)
        cv.flat(d.RED)
    for i in range(6):
        y = -length * 0.35 + i * length * 0.1
        cv.line([(w * 0.12, y), (w * 0.4, y)], d.GREY, max(1, w * 0.08))
    c.restore()


def pill(cv, cx, cy, w, h, colour, angle=0.0):
    c = cv.ctx
    c.save()
    c.translate(cx, cy)
    c.rotate(math.radians(angle))
    cv.rounded_rect(-w / 2, -h / 2, w, h, h / 2)
    cv.paint(d.WHITE, d.GREY, max(2, h * 0.08))
    c.save()
    cv.rounded_rect(-w / 2, -h / 2, w, h, h / 2)
    c.clip()
    c.rectangle(0, -h / 2, w / 2, h)
    cv.flat(colour)
    c.restore()
    cv.rounded_rect(-w / 2, -h / 2, w, h, h / 2)
    cv.stroke(shade(colour, 0.6), max(2, h * 0.08))
    cv.shine(-w * 0.15, -h * 0.2, w * 0.25, h * 0.12, 0.5)
    c.restore()


def bed(cv, x, y, w, h, frame, sheet):
    cv.rounded_rect(x, y + h * 0.1, w * 0.08, h * 0.9, w * 0.03)
    cv.paint(frame)
    cv.rounded_rect(x + w * 0.92, y + h * 0.25, w * 0.08, h * 0.75, w * 0.03)
    cv.paint(frame)
    cv.rounded_rect(x + w * 0.04, y + h * 0.45, w * 0.92, h * 0.35, h * 0.12)
    cv.paint(sheet)
    cv.rounded_rect(x + w * 0.06, y + h * 0.78, w * 0.88, h * 0.12, h * 0.05)
    cv.paint(shade(frame, 0.85))


def plate(cv, colour):
    w, h = cv.w, cv.h
    cv.ellipse(w / 2, h / 2 + 6, w / 2 - 6, h / 2 - 10)
    cv.flat(d.BLACK, 0.15)
    cv.ellipse(w / 2, h / 2, w / 2 - 6, h / 2 - 10)
    cv.paint(colour, width=5)
    cv.ellipse(w / 2, h / 2, w / 2 - 26, h / 2 - 26)
    cv.paint(shade(colour, 1.3), shade(colour, 0.8), 3, gradient=False)
    cv.shine(w * 0.36, h * 0.3, w * 0.16, h * 0.06, 0.5)


# Characters --------------------------------------------------------------------------------------

def ears(cv, patient, cx, cy, r, look):
    skin = look["skin"]
    if patient in ("wolf",):
        for sx in (-1, 1):
            cv.polygon([(cx + sx * r * 0.35, cy - r * 0.7), (cx + sx * r * 0.85, cy - r * 1.25),
                        (cx + sx * r * 0.9, cy - r * 0.35)])
            cv.paint(skin)
    elif patient in ("vampire",):
        for sx in (-1, 1):
            cv.polygon([(cx + sx * r * 0.85, cy - r * 0.1), (cx + sx * r * 1.25, cy - r * 0.45),
                        (cx + sx * r * 0.95, cy + r * 0.25)])
            cv.paint(skin)
    elif patient == "monster":
        for sx in (-1, 1):
            cv.polygon([(cx + sx * r * 0.3, cy - r * 0.8), (cx + sx * r * 0.55, cy - r * 1.35),
                        (cx + sx * r * 0.7, cy - r * 0.65)])
            cv.paint(look["accent"])
    elif patient == "dragon":
        for sx in (-1, 1):
            cv.polygon([(cx + sx * r * 0.3, cy - r * 0.85), (cx + sx * r * 0.45, cy - r * 1.3),
                        (cx + sx * r * 0.65, cy - r * 0.7)])
            cv.paint(look["accent"])
    else:
        for sx in (-1, 1):
            cv.ellipse(cx + sx * r * 0.95, cy + r * 0.05, r * 0.2, r * 0.28)
            cv.paint(skin)


def head(cv, patient, cx, cy, r, mood="smile", sick=False):
    """A whole round head with ears, hair and face."""
    look = looks(patient)
    ears(cv, patient, cx, cy, r, look)
    cv.ellipse(cx, cy, r, r * 0.95)
    cv.paint(look["skin"], width=max(3, r * 0.07))
    cv.shine(cx - r * 0.35, cy - r * 0.5, r * 0.3, r * 0.15, 0.35)
    hair(cv, patient, cx, cy, r, look)
    if patient == "wolf":
        cv.ellipse(cx, cy + r * 0.3, r * 0.45, r * 0.33)
        cv.paint(shade(look["skin"], 1.4), width=max(2, r * 0.05))
        cv.ellipse(cx, cy + r * 0.12, r * 0.12, r * 0.09)
        cv.flat(d.BLACK)
    cv.face(cx, cy + r * 0.05, r * 1.25, "sad" if sick and mood == "smile" else mood)
    if patient == "vampire" and mood != "open":
        for sx in (-1, 1):
            cv.polygon([(cx + sx * r * 0.1, cy + r * 0.34), (cx + sx * r * 0.18, cy + r * 0.34),
                        (cx + sx * r * 0.14, cy + r * 0.46)])
            cv.flat(d.WHITE)
    if sick:
        cv.ellipse(cx, cy - r * 0.45, r * 0.55, r * 0.16)
        cv.flat((150, 210, 120), 0.35)


def hair(cv, patient, cx, cy, r, look):
    colour = look["hair"]
    if patient == "vampire":
        cv.ctx.new_path()
        cv.ctx.move_to(cx - r * 0.95, cy - r * 0.15)
        cv.ctx.curve_to(cx - r, cy - r * 1.2, cx + r, cy - r * 1.2, cx + r * 0.95, cy - r * 0.15)
        cv.ctx.line_to(cx + r * 0.2, cy - r * 0.55)
        cv.ctx.line_to(cx, cy - r * 0.3)
        cv.ctx.line_to(cx - r * 0.2, cy - r * 0.55)
        cv.ctx.close_path()
        cv.paint(colour)
    elif patient in ("boy", "mibbo", "primitiveman"):
        cv.blob_path(cx, cy - r * 0.62, r * 0.82, r * 0.42, 7, 0.12)
        cv.paint(colour)
    elif patient == "zombie":
        cv.ctx.new_path()
        cv.ctx.move_to(cx - r * 0.5, cy - r * 0.8)
        for i in range(6):
            cv.ctx.line_to(cx - r * 0.5 + (i + 0.5) * r * 0.2, cy - r * (1.05 if i % 2 == 0 else 0.82))
        cv.ctx.line_to(cx + r * 0.7, cy - r * 0.75)
        cv.ctx.close_path()
        cv.paint(colour)
    elif patient == "monster":
        for i in range(3):
            cv.circle(cx - r * 0.3 + i * r * 0.3, cy - r * 0.85, r * 0.16)
            cv.paint(colour)
    elif patient == "dragon":
        for i in range(3):
            px = cx - r * 0.25 + i * r * 0.25
            cv.polygon([(px - r * 0.1, cy - r * 0.9), (px, cy - r * 1.15), (px + r * 0.1, cy - r * 0.9)])
            cv.paint(look["accent"])


def portrait(cv, patient, mood="smile", background=d.SKY, sick=False):
    w, h = cv.w, cv.h
    cv.rounded_rect(6, 6, w - 12, h - 12, min(w, h) * 0.2)
    cv.paint(background, width=5)
    cv.ctx.save()
    cv.rounded_rect(6, 6, w - 12, h - 12, min(w, h) * 0.2)
    cv.ctx.clip()
    look = looks(patient)
    cv.ellipse(w / 2, h * 1.05, w * 0.42, h * 0.3)
    cv.paint(look["accent"])
    head(cv, patient, w / 2, h * 0.5, min(w, h) * 0.3, mood, sick)
    cv.ctx.restore()
    cv.rounded_rect(6, 6, w - 12, h - 12, min(w, h) * 0.2)
    cv.stroke(shade(background, 0.6), 5)
