"""Prop skeletons: the title screen's car, trees, hospital, stairs and logo; the hall's furniture, marker
and heart; the case record, the upgrade hospitals and the tools' little machines and creatures."""
# Index of this file:
# - Title screen
# - Hall
# - Tools

import math

from . import art, characters
from . import draw as d
from .draw import shade
from .rig import Rig


def _painter(fn, *args):
    return lambda cv: fn(cv, *args)


# Title screen ------------------------------------------------------------------------------------

def _car_body(cv):
    """The ambulance faces left: the code drives it left first and turns it round to come back."""
    w, h = cv.w, cv.h
    cv.ctx.translate(w, 0)
    cv.ctx.scale(-1, 1)
    cv.rounded_rect(6, h * 0.25, w - 12, h * 0.6, 26)
    cv.paint(d.WHITE, d.GREY, 4)
    cv.rounded_rect(w * 0.62, 8, w * 0.3, h * 0.42, 18)
    cv.paint(d.WHITE, d.GREY, 4)
    cv.rounded_rect(w * 0.66, 18, w * 0.22, h * 0.25, 10)
    cv.paint(d.SKY, d.NAVY, 3)
    cv.ctx.rectangle(8, h * 0.55, w - 16, h * 0.1)
    cv.flat(d.RED)
    art.icon(cv, "cross", w * 0.32, h * 0.42, h * 0.3, d.RED)


def _wheel(cv):
    cv.circle(cv.w / 2.0, cv.h / 2.0, cv.w / 2.0 - 3)
    cv.paint(d.DARK, d.BLACK, 4)
    cv.circle(cv.w / 2.0, cv.h / 2.0, cv.w * 0.22)
    cv.paint(d.LIGHTGREY, d.GREY, 3)
    cv.line([(cv.w / 2.0, cv.h * 0.3), (cv.w / 2.0, cv.h * 0.7)], d.GREY, 3)


def _siren(colour):
    def paint(cv):
        cv.rounded_rect(4, 4, cv.w - 8, cv.h - 4, 10)
        cv.paint(colour, width=3)
    return paint


def car():
    rig = Rig("che", 260, 130)
    rig.bone("car", "root", 0, 0)
    rig.part("body", "car", "car_body", 250, 110, _car_body, 0, 75)
    rig.part("siren", "car", "siren_red", 40, 22, _siren(d.RED), -80, 138)
    rig.region("siren_blue", 40, 22, _siren(d.BLUE))
    rig.attach("siren", "siren_blue", -80, 138)
    for name, x in (("wheelback", 70), ("wheelfront", -75)):
        rig.bone(name, "car", x, 24)
        rig.part(name, name, "wheel", 52, 52, _wheel)
        # counter-clockwise: rolling to the left
        rig.rotate("aniChe", name, [(0, 0), (0.25, 90), (0.5, 180), (0.75, 270), (1.0, 360)])
    rig.translate("aniChe", "car", [(0, 0, 0), (0.25, 0, 3), (0.5, 0, 0), (0.75, 0, 3), (1.0, 0, 0)])
    rig.show("aniChe", "siren", [(0, "siren_red"), (0.5, "siren_blue")])
    return rig


_TREES = {1: ("round", d.GREEN), 2: ("pine", (60, 160, 90)), 3: ("round", d.ORANGE),
          4: ("round", d.PINK), 5: ("apple", d.GREEN), 6: ("pine", d.TEAL)}


def _tree_crown(kind, colour):
    def paint(cv):
        w, h = cv.w, cv.h
        if kind == "pine":
            for i, f in enumerate((0.0, 0.3, 0.55)):
                top, bottom = h * f, h * (f + 0.45)
                cv.polygon([(w / 2.0, top + 4), (w * (0.12 + i * 0.05), bottom), (w * (0.88 - i * 0.05), bottom)])
                cv.paint(colour)
            return
        cv.blob_path(w / 2.0, h / 2.0, w / 2.0 - 10, h / 2.0 - 10, 6, 0.1)
        cv.paint(colour, width=4)
        cv.shine(w * 0.38, h * 0.3, w * 0.18, h * 0.1, 0.35)
        if kind == "apple":
            for x, y in ((0.3, 0.5), (0.6, 0.35), (0.68, 0.62), (0.45, 0.7)):
                cv.circle(w * x, h * y, w * 0.06)
                cv.paint(d.RED, width=2)
    return paint


def _trunk(cv):
    cv.rounded_rect(cv.w * 0.3, 2, cv.w * 0.4, cv.h - 4, 8)
    cv.paint(d.BROWN)


def tree():
    rig = Rig("tree", 150, 220)
    rig.bone("trunk", "root", 0, 0)
    rig.region("trunk", 40, 90, _trunk)
    rig.slot("trunk", "trunk", "trunk")
    rig.attach("trunk", "trunk", 0, 45)
    rig.bone("crown", "trunk", 0, 130)
    rig.slot("crown", "crown", "crown")
    for skin, (kind, colour) in sorted(_TREES.items()):
        region = "crown%d" % skin
        rig.region(region, 150, 150, _tree_crown(kind, colour))
        rig.attach("crown", region, 0, 0, skin="tree%d" % skin, name="crown")
    rig.scale("aniTree", "trunk", [(0, 0.1, 0.1), (0.3, 1.1, 1.15), (0.45, 0.95, 0.95), (0.6, 1, 1)], "ease")
    rig.scale("aniTree", "crown", [(0, 0.2, 0.2), (0.35, 0.2, 0.2), (0.55, 1.15, 1.15), (0.7, 1, 1)], "ease")
    return rig


def _hospital_painter(level, part):
    colours = [d.CREAM, d.SKY, d.MINT, d.PINK, d.LILAC, d.YELLOW]

    def paint(cv):
        w, h = cv.w, cv.h
        wall = colours[(level - 1) % 6]
        if part == "floor":
            cv.rounded_rect(4, 4, w - 8, h - 8, 12)
            cv.paint(wall)
            for i in range(max(2, int(w / 70))):
                x = 20 + i * (w - 40) / max(2, int(w / 70))
                cv.rounded_rect(x + 6, h * 0.25, 40, h * 0.5, 8)
                cv.paint(d.SKY, d.NAVY, 3)
        elif part == "roof":
            cv.polygon([(4, h - 6), (w / 2.0, 6), (w - 4, h - 6)])
            cv.paint(d.RED)
        elif part == "sign":
            cv.circle(w / 2.0, h / 2.0, w / 2.0 - 4)
            cv.paint(d.WHITE, d.RED, 5)
            art.icon(cv, "cross", w / 2.0, h / 2.0, w * 0.6, d.RED)
        elif part == "door":
            cv.rounded_rect(4, 4, w - 8, h - 4, 18)
            cv.paint(d.BLUE)
            cv.line([(w / 2.0, 10), (w / 2.0, h - 4)], d.NAVY, 3)
        elif part == "flag":
            cv.line([(4, h), (4, 2)], d.GREY, 4)
            cv.polygon([(6, 4), (w - 4, h * 0.25), (6, h * 0.5)])
            cv.paint(d.YELLOW)
    return paint


def hospital(name, level=3, intro=None, fit=None):
    """A hospital building; higher levels have more floors. intro names a build-up animation.

    Without fit the building stands on its origin; fit (w, h) shrinks it into a box centred on the
    origin, the place of a centred picture it replaces."""
    floors = 1 + (level + 1) // 2
    width = 260 + 30 * level
    rig = Rig(name, width, 110 * floors + 160)
    if fit:
        tall = 110 * floors + 85 + (60 if level >= 4 else 0)
        s = min(fit[0] / (width + 40.0), fit[1] / float(tall))
        rig.bone("building", "root", 0, -s * tall / 2.0, scaleX=round(s, 3), scaleY=round(s, 3))
    else:
        rig.bone("building", "root", 0, 0)
    for i in range(floors):
        bone = rig.bone("floor%d" % (i + 1), "building", 0, 110 * i)
        rig.part("floor%d" % (i + 1), bone, "floor", width, 112, _hospital_painter(level, "floor"), 0, 56)
    roof = rig.bone("roof", "building", 0, 110 * floors)
    rig.part("roof", roof, "roof", width + 40, 90, _hospital_painter(level, "roof"), 0, 40)
    rig.part("sign", roof, "sign", 80, 80, _hospital_painter(level, "sign"), 0, 45)
    rig.part("door", "building", "door", 80, 90, _hospital_painter(level, "door"), 0, 45)
    if level >= 4:
        flag = rig.bone("flag", roof, 0, 85)
        rig.part("flag", flag, "flag", 60, 60, _hospital_painter(level, "flag"), 25, 30)
        rig.rotate("aniIdle", "flag", [(0, 0), (0.5, 6), (1.0, 0)], "ease")
    rig.scale("aniIdle", "building", [(0, 1, 1), (0.25, 1.03, 0.96), (0.5, 1, 1), (1.0, 1, 1)], "ease")
    rig.rotate("aniIdle", "roof", [(0, 0), (0.3, 2), (0.6, -2), (1.0, 0)], "ease")
    if intro:
        for i in range(floors):
            t = 0.3 * i
            rig.scale(intro, "floor%d" % (i + 1), [(0, 0, 0), (t, 0, 0), (t + 0.3, 1.1, 1.1), (t + 0.45, 1, 1)])
        t = 0.3 * floors
        rig.scale(intro, "roof", [(0, 0, 0), (t, 0, 0), (t + 0.3, 1.1, 1.1), (t + 0.45, 1, 1)])
    return rig


def _step(cv):
    cv.rounded_rect(3, 3, cv.w - 6, cv.h - 6, 6)
    cv.paint(d.LIGHTGREY, d.GREY, 3)


def stairs():
    rig = Rig("louti", 200, 60)
    for i in range(3):
        bone = rig.bone("step%d" % (i + 1), "root", 0, -16 - i * 16)
        rig.part("step%d" % (i + 1), bone, "step", 120 + i * 30, 18, _step, 0, 8)
        t = 0.15 * i
        rig.scale("aniLouti", bone, [(0, 0, 0), (t, 0, 0), (t + 0.2, 1.1, 1.1), (t + 0.3, 1, 1)])
    return rig


def _logo_text(cv):
    cv.rounded_rect(8, 10, cv.w - 16, cv.h - 20, 50)
    cv.paint(d.WHITE, d.BLUE, 8)
    cv.text("Mibbo", cv.w / 2.0, cv.h * 0.36, 72, d.ORANGE, shade(d.ORANGE, 0.55))
    cv.text("Hospital", cv.w / 2.0, cv.h * 0.72, 52, d.BLUE, shade(d.BLUE, 0.55))


def _glint(cv):
    cv.polygon([(cv.w * 0.4, 0), (cv.w, 0), (cv.w * 0.6, cv.h), (0, cv.h)])
    cv.flat(d.WHITE, 0.55)


def logo():
    rig = Rig("logo", 460, 230)
    rig.bone("logo", "root", 0, 0)
    rig.part("logo", "logo", "logo", 440, 210, _logo_text)
    rig.bone("heart", "logo", 190, 80)
    rig.part("heart", "heart", "heart", 70, 64, lambda cv: art.heart(cv, 35, 34, 62))
    glint = rig.bone("glint", "logo", -260, 0)
    rig.part("glint", glint, "glint", 60, 200, _glint, shown=False)
    rig.translate("aniMove", "logo", [(0, 0, 500), (0.6, 0, -20), (0.8, 0, 0)], "ease")
    rig.scale("aniSetup", "logo", [(0, 1, 1), (0.15, 1.15, 0.9), (0.3, 0.95, 1.08), (0.45, 1, 1)])
    rig.rotate("aniSetup", "heart", [(0, 0), (0.15, 20), (0.3, -10), (0.45, 0)])
    rig.show("aniFlash", "glint", [(0, "glint"), (0.6, None)])
    rig.translate("aniFlash", "glint", [(0, -260, 0), (0.6, 260, 0)])
    rig.scale("aniFlash", "heart", [(0, 1, 1), (0.3, 1.25, 1.25), (0.6, 1, 1)], "ease")
    return rig


def title_doctor():
    rig = characters.doctor("homepagemibbo")
    rig.animations = {}
    rig.translate("aniMibbo", "root", [(0, -120, 0), (0.2, -90, 14), (0.4, -60, 0), (0.6, -30, 14), (0.8, 0, 0)])
    rig.rotate("aniMibbo", "armr", [(0, 0), (0.8, 0), (1.1, 150), (1.4, 120), (1.7, 150), (2.0, 0)], "ease")
    rig.show("aniMibbo", "mouth", [(0, "mouth_smile"), (0.8, "mouth_grin"), (2.0, "mouth_smile")])
    return rig


# Hall --------------------------------------------------------------------------------------------

_FURNITURE_COLOURS = [None, d.BLUE, d.GREEN, d.PURPLE]


def _furniture_painter(name, v):
    colour = _FURNITURE_COLOURS[v]

    def paint(cv):
        w, h = cv.w, cv.h
        if name == "room":
            cv.rounded_rect(6, 6, w - 12, h - 6, 30)
            cv.paint(shade(colour, 1.3))
            cv.rounded_rect(26, 40, w - 52, h - 40, 20)
            cv.paint(colour)
            cv.circle(w - 44, h * 0.55, 8)
            cv.flat(d.YELLOW)
            cv.rounded_rect(w / 2.0 - 36, 50, 72, 46, 10)
            cv.paint(d.SKY, d.WHITE, 4)
        elif name == "bin":
            cv.polygon([(8, 14), (w - 8, 14), (w - 16, h - 4), (16, h - 4)])
            cv.paint(colour)
            cv.rounded_rect(2, 4, w - 4, 18, 8)
            cv.paint(shade(colour, 0.8))
        elif name == "waterCooler":
            cv.rounded_rect(12, h * 0.35, w - 24, h * 0.65 - 4, 12)
            cv.paint(d.WHITE, d.GREY, 3)
            cv.rounded_rect(20, 6, w - 40, h * 0.34, 24)
            cv.paint(d.SKY, d.BLUE, 3, alpha=0.9)
            cv.circle(w / 2.0, h * 0.5, 7)
            cv.flat(colour)
        elif name == "decoration":
            cv.rounded_rect(6, 6, w - 12, h - 12, 12)
            cv.paint(colour)
            cv.rounded_rect(18, 18, w - 36, h - 36, 6)
            cv.paint(d.CREAM, width=2)
            art.heart(cv, w / 2.0, h / 2.0, min(w, h) * 0.45)
        elif name == "pharmacy":
            cv.rounded_rect(6, 6, w - 12, h - 6, 14)
            cv.paint(colour)
            for row in range(3):
                y = 20 + row * (h - 30) / 3.0
                cv.rounded_rect(16, y, w - 32, (h - 30) / 3.0 - 10, 6)
                cv.paint(d.CREAM, width=2, gradient=False)
                for i in range(3):
                    cv.rounded_rect(26 + i * (w - 52) / 3.0, y + 8, 22, (h - 30) / 3.0 - 26, 5)
                    cv.paint([d.RED, d.YELLOW, d.GREEN][(row + i) % 3], width=2)
        elif name == "rack":
            cv.rounded_rect(6, h * 0.2, w - 12, h * 0.8 - 4, 12)
            cv.paint(colour)
            for i, c in enumerate((d.YELLOW, d.PINK, d.MINT)):
                cv.rounded_rect(16 + i * 28, 6 + i * 8, 26, h * 0.5, 4)
                cv.paint(c, width=2)
        elif name == "flower":
            cv.polygon([(w * 0.25, h * 0.6), (w * 0.75, h * 0.6), (w * 0.68, h - 4), (w * 0.32, h - 4)])
            cv.paint(colour)
            cv.line([(w / 2.0, h * 0.6), (w / 2.0, h * 0.3)], d.GREEN, 6)
            for i in range(5):
                a = math.radians(i * 72)
                cv.circle(w / 2.0 + 22 * math.cos(a), h * 0.25 + 22 * math.sin(a), 15)
                cv.paint([d.PINK, d.YELLOW, d.RED][v - 1])
            cv.circle(w / 2.0, h * 0.25, 12)
            cv.paint(d.YELLOW)
        else:
            cv.rounded_rect(6, 6, w - 12, h - 12, 16)
            cv.paint(colour)
    return paint


FURNITURE_SIZES = {"room": (170, 260), "bin": (70, 100), "waterCooler": (90, 190), "decoration": (140, 120),
                   "pharmacy": (160, 250), "rack": (110, 140), "flower": (100, 190)}


def _surprise_burst(cv):
    """Stars and an exclamation mark that pop out of a tapped piece of furniture."""
    colours = (d.YELLOW, d.ORANGE, d.PINK, d.SKY, d.YELLOW)
    for i, colour in enumerate(colours):
        a = math.radians(-90 + (i - 2) * 40)
        art.star(cv, cv.w / 2.0 + math.cos(a) * cv.w * 0.38, cv.h * 0.85 + math.sin(a) * cv.h * 0.62,
                 cv.w * 0.1, colour)
    cv.text("!", cv.w / 2.0, cv.h * 0.62, cv.h * 0.55, d.RED)


def _surprise(rig, h):
    """A tap makes the piece jump up in surprise, wobble on landing and throw out a burst of stars."""
    jump = max(30, h * 0.16)
    rig.translate("aniClick", "piece", [(0, 0, 0), (0.15, 0, jump), (0.3, 0, 0), (0.7, 0, 0)], "ease")
    rig.scale("aniClick", "piece", [(0, 1, 1), (0.08, 0.9, 1.12), (0.3, 1.15, 0.85), (0.45, 0.96, 1.05),
                                    (0.7, 1, 1)])
    rig.rotate("aniClick", "piece", [(0, 0), (0.3, 0), (0.4, -8), (0.5, 7), (0.6, -4), (0.7, 0)])
    rig.bone("pop", "piece", 0, h + 10)
    rig.part("pop", "pop", "surprise", 150, 120, _surprise_burst, 0, 40, shown=False)
    rig.show("aniClick", "pop", [(0, "surprise"), (0.7, None)])
    rig.scale("aniClick", "pop", [(0, 0.3, 0.3), (0.15, 1.2, 1.2), (0.3, 1, 1), (0.7, 1, 1)], "ease")


def furniture(name, v):
    w, h = FURNITURE_SIZES[name]
    rig = Rig("%s%d" % (name, v), w, h)
    rig.bone("piece", "root", 0, 0)
    rig.part("piece", "piece", name, w, h, _furniture_painter(name, v), 0, h / 2.0)
    rig.scale("aniIdle", "piece", [(0, 1, 1), (1.0, 1.01, 0.99), (2.0, 1, 1)], "ease")
    _surprise(rig, h)
    if name == "flower":
        rig.rotate("aniIdle", "piece", [(0, 0), (1.0, 2), (2.0, 0)], "ease")
    return rig


def _ex_mark(cv):
    cv.circle(cv.w / 2.0, cv.h / 2.0, cv.w / 2.0 - 4)
    cv.paint(d.RED, width=4)
    cv.text("!", cv.w / 2.0, cv.h / 2.0, cv.h * 0.6, d.WHITE)


def ex_marker():
    rig = Rig("ex", 60, 60)
    rig.bone("mark", "root", 0, 0)
    rig.part("mark", "mark", "ex", 56, 56, _ex_mark, 0, 28)
    rig.translate("aniJump", "mark", [(0, 0, 0), (0.15, 0, 24), (0.3, 0, 0), (0.4, 0, 6), (0.5, 0, 0)])
    rig.scale("aniJump", "mark", [(0, 1, 1), (0.05, 1.1, 0.9), (0.15, 0.95, 1.05), (0.3, 1.1, 0.9), (0.5, 1, 1)])
    return rig


def full_heart():
    rig = Rig("heart", 140, 130)
    rig.bone("heart", "root", 0, 0)
    rig.part("glow", "heart", "glow", 170, 160, _painter(_glow, d.YELLOW))
    rig.part("heart", "heart", "heart", 120, 110, lambda cv: art.heart(cv, 60, 58, 106))
    rig.part("sparkle", "heart", "sparkle", 40, 40, lambda cv: art.sparkle(cv, 20, 20, 18), 30, 30)
    rig.scale("aniIdle12", "heart", [(0, 1, 1), (0.3, 1.1, 1.1), (0.6, 1, 1), (1.2, 1, 1)], "ease")
    rig.colour("aniIdle12", "glow", [(0, "ffffff66"), (0.6, "ffffffff"), (1.2, "ffffff66")], "ease")
    rig.colour("aniIdle12", "sparkle", [(0, "ffffff00"), (0.3, "ffffffff"), (0.6, "ffffff00"), (1.2, "ffffff00")])
    return rig


def _glow(cv, colour):
    import cairo
    g = cairo.RadialGradient(cv.w / 2.0, cv.h / 2.0, 5, cv.w / 2.0, cv.h / 2.0, cv.w / 2.0)
    g.add_color_stop_rgba(0, colour[0] / 255.0, colour[1] / 255.0, colour[2] / 255.0, 0.9)
    g.add_color_stop_rgba(1, colour[0] / 255.0, colour[1] / 255.0, colour[2] / 255.0, 0)
    cv.ctx.set_source(g)
    cv.ctx.paint()


def record():
    rig = Rig("record", 110, 130)
    rig.bone("board", "root", 0, 0)
    from . import pictures
    w, h, paint = pictures.find("game/treat/ui/record.png")
    rig.part("board", "board", "board", w, h, paint, 0, h / 2.0)
    rig.part("tick", "board", "tick", 50, 50, lambda cv: art.tick(cv, 25, 25, 22), 30, 20, shown=False)
    rig.rotate("aniNormal", "board", [(0, 0), (0.1, -8), (0.2, 8), (0.3, -5), (0.4, 0)])
    rig.show("aniNormal", "tick", [(0, "tick"), (1.0, None)])
    return rig


# Tools -------------------------------------------------------------------------------------------

def bacterium(name):
    colour = {"bluebacteria": d.BLUE, "greenbacteria": d.GREEN, "orangebacteria": d.ORANGE,
              "redbacteria": d.RED}[name]
    rig = Rig(name, 80, 80)
    rig.bone("germ", "root", 0, 0)

    def body(cv):
        cv.blob_path(cv.w / 2.0, cv.h / 2.0, cv.w / 2.0 - 8, cv.h / 2.0 - 8, 8, 0.14)
        cv.paint(colour, width=3)
        cv.face(cv.w / 2.0, cv.h / 2.0, cv.w * 0.7, "grin")

    def surprised(cv):
        cv.blob_path(cv.w / 2.0, cv.h / 2.0, cv.w / 2.0 - 8, cv.h / 2.0 - 8, 8, 0.14)
        cv.paint(colour, width=3)
        cv.face(cv.w / 2.0, cv.h / 2.0, cv.w * 0.7, "o")
    rig.part("germ", "germ", "germ", 80, 80, body)
    rig.region("germ_found", 80, 80, surprised)
    rig.attach("germ", "germ_found")
    rig.rotate("aniIdle", "germ", [(0, 0), (0.5, 10), (1.0, -10), (1.5, 0)], "ease")
    rig.scale("aniIdle", "germ", [(0, 1, 1), (0.75, 1.08, 0.94), (1.5, 1, 1)], "ease")
    rig.show("aniFind", "germ", [(0, "germ_found")])
    rig.scale("aniFind", "germ", [(0, 1, 1), (0.15, 1.3, 1.3), (0.3, 1, 1), (0.5, 1.1, 1.1), (0.6, 1, 1)])
    return rig


def simple_prop(name, animations, painter=None, w=120, h=120):
    """A one-part prop whose animations wiggle, bounce and pulse."""
    rig = Rig(name, w, h)
    rig.bone("prop", "root", 0, 0)
    rig.part("prop", "prop", name, w, h, painter or _generic_prop(name), 0, 0)
    for i, anim in enumerate(animations):
        if i % 3 == 0:
            rig.scale(anim, "prop", [(0, 1, 1), (0.2, 1.1, 0.92), (0.4, 0.96, 1.05), (0.6, 1, 1)])
        elif i % 3 == 1:
            rig.rotate(anim, "prop", [(0, 0), (0.2, 10), (0.4, -10), (0.6, 0)])
        else:
            rig.translate(anim, "prop", [(0, 0, 0), (0.25, 0, 12), (0.5, 0, 0)], "ease")
    return rig


def _generic_prop(name):
    colour = [d.RED, d.ORANGE, d.GREEN, d.BLUE, d.PURPLE, d.TEAL][sum(map(ord, name)) % 6]

    def paint(cv):
        cv.rounded_rect(6, 6, cv.w - 12, cv.h - 12, 26)
        cv.paint(colour, width=4)
        cv.shine(cv.w * 0.4, cv.h * 0.28, cv.w * 0.22, cv.h * 0.08, 0.4)
        cv.text(name[:10], cv.w / 2.0, cv.h / 2.0, 20, d.WHITE, shade(colour, 0.5), width=cv.w - 16)
    return paint


def generic(name, wanted):
    """A skeleton with exactly the bones, slots, skins and animations a manifest entry asks for."""
    rig = simple_prop(name, wanted["animations"] or ["aniIdle"])
    for bone in wanted["bones"]:
        rig.bone(bone, "prop", 0, 0)
    for slot in wanted["slots"]:
        if not any(s["name"] == slot for s in rig.slots):
            rig.region("blank", 8, 8, lambda cv: None)
            rig.slot(slot, "prop", "blank")
            rig.attach(slot, "blank")
    for skin in wanted["skins"]:
        rig.attach("prop", name, skin=skin)
    return rig


def _from(fn, *args):
    return lambda cv: fn(cv, *args)


def insect(n):
    from . import marks
    rig = Rig("bug%d" % n, 70, 70)
    rig.bone("bug", "root", 0, 0)
    rig.part("bug", "bug", "bug", 70, 70, _from(marks._bug, n))
    rig.rotate("idle", "bug", [(0, -6), (0.15, 6), (0.3, -6)])
    rig.scale("idle", "bug", [(0, 1, 1), (0.15, 1.05, 0.95), (0.3, 1, 1)])
    return rig


def one_part_tool(name, painter, w, h, anim, kind, offset=(0.0, 0.0)):
    """A tool of one picture; offset puts the picture so that the root is the tool's working point."""
    rig = Rig(name, w, h)
    rig.bone("tool", "root", 0, 0)
    rig.part("tool", "tool", name, w, h, painter, offset[0], offset[1])
    if kind == "poke":
        rig.translate(anim, "tool", [(0, 0, 0), (0.15, -10, -16), (0.3, 0, 0)], "ease")
    elif kind == "squeeze":
        rig.scale(anim, "tool", [(0, 1, 1), (0.1, 1.05, 0.8), (0.25, 1, 1)])
    elif kind == "buzz":
        rig.translate(anim, "tool", [(0, 0, 0), (0.05, 2, -2), (0.1, -2, 2), (0.15, 2, 2), (0.2, 0, 0)])
    else:
        rig.scale(anim, "tool", [(0, 1, 1), (0.15, 1.12, 1.12), (0.3, 1, 1)])
    return rig


def brain_machine():
    from .tool_assets import p14
    rig = Rig("brainMachine", p14.MACHINE_W, p14.MACHINE_H)
    rig.bone("machine", "root", 0, 0)
    rig.part("machine", "machine", "machine", p14.MACHINE_W, p14.MACHINE_H, p14.helmet)
    for i, colour in enumerate(("ff5555ff", "55dd77ff", "5599ffff")):
        bone = rig.bone("light%d" % i, "machine", -30 + i * 30, -24)
        rig.part("light%d" % i, bone, "light", 22, 22, lambda cv: (cv.circle(11, 11, 9), cv.flat(d.WHITE)))
        rig.slots[-1]["color"] = colour
        t = 0.2 * i
        rig.colour("aniIdle", "light%d" % i, [(0, colour), (t + 0.1, "ffffff55"), (t + 0.3, colour), (0.9, colour)])
    rig.scale("aniIdle", "machine", [(0, 1, 1), (0.45, 1.02, 0.98), (0.9, 1, 1)], "ease")
    return rig


def ecg_scan():
    from .tool_assets import p24
    return p24.scan()


def _pacemaker_tool():
    from .tool_assets import p24
    size = p24.PACEMAKER_SIZE
    return one_part_tool("pacemaker", p24.pacemaker, size, size, "aniClick", "pulse")


def tool_skeleton(path):
    """The tools' skeletons by file name, or None."""
    from . import tools_art
    from .tool_assets import p10, p39
    name = path.rsplit("/", 1)[-1][:-5]
    if name.startswith("bug") and name[3:].isdigit():
        return insect(int(name[3:]))
    makers = {
        "sew": lambda: one_part_tool("sew", p10.needle, 160, 160, "action", "poke", (80, 80)),
        "clippers": lambda: one_part_tool("clippers", tools_art._clippers, 120, 120, "aniAction", "squeeze"),
        "toothtool": lambda: one_part_tool("toothtool", p39.drill, 120, 120, "aniAction", "buzz"),
        "pacemaker": _pacemaker_tool,
        "brainMachine": brain_machine, "scan": ecg_scan,
    }
    return makers[name]() if name in makers else None
