"""Particle systems in the usual particle designer property-list format (docs/formats/particles.md).

Each file is made from a preset chosen by words in its name; its texture sits next to it in particles/.
"""
import math
import plistlib
import re

from . import art
from . import draw as d
from . import output

GRAVITY, RADIUS = 0, 1
ADD, ALPHA = (770, 1), (770, 771)  # (source, destination) blend factors


def _tex_star(cv):
    art.sparkle(cv, cv.w / 2.0, cv.h / 2.0, cv.w / 2.0 - 2)


def _tex_dot(cv):
    import cairo
    g = cairo.RadialGradient(cv.w / 2.0, cv.h / 2.0, 0, cv.w / 2.0, cv.h / 2.0, cv.w / 2.0)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cv.ctx.set_source(g)
    cv.ctx.paint()


def _tex_heart(cv):
    cv.heart_path(cv.w / 2.0, cv.h / 2.0 + 2, cv.w - 6)
    cv.flat(d.WHITE)


def _tex_bubble(cv):
    cv.circle(cv.w / 2.0, cv.h / 2.0, cv.w / 2.0 - 3)
    cv.flat(d.WHITE, 0.25)
    cv.circle(cv.w / 2.0, cv.h / 2.0, cv.w / 2.0 - 3)
    cv.stroke(d.WHITE, 2.5, 0.9)
    cv.circle(cv.w * 0.36, cv.h * 0.34, cv.w * 0.1)
    cv.flat(d.WHITE, 0.9)


def _tex_confetti(cv):
    cv.rounded_rect(cv.w * 0.2, cv.h * 0.35, cv.w * 0.6, cv.h * 0.3, 3)
    cv.flat(d.WHITE)


def _tex_drop(cv):
    cv.ctx.new_path()
    cv.ctx.move_to(cv.w / 2.0, 2)
    cv.ctx.curve_to(cv.w, cv.h * 0.7, cv.w * 0.8, cv.h - 2, cv.w / 2.0, cv.h - 2)
    cv.ctx.curve_to(cv.w * 0.2, cv.h - 2, 0, cv.h * 0.7, cv.w / 2.0, 2)
    cv.flat(d.WHITE)


def _tex_flake(cv):
    for i in range(3):
        a = math.radians(i * 60)
        dx, dy = math.cos(a) * cv.w * 0.45, math.sin(a) * cv.h * 0.45
        cv.line([(cv.w / 2.0 - dx, cv.h / 2.0 - dy), (cv.w / 2.0 + dx, cv.h / 2.0 + dy)], d.WHITE, 3)


def _tex_hair(cv):
    cv.curve((4, cv.h - 4), (cv.w * 0.2, cv.h * 0.3), (cv.w * 0.7, cv.h * 0.7), (cv.w - 4, 4), d.WHITE, 3)


TEXTURES = {"star": _tex_star, "dot": _tex_dot, "heart": _tex_heart, "bubble": _tex_bubble,
            "confetti": _tex_confetti, "drop": _tex_drop, "flake": _tex_flake, "hair": _tex_hair}

# Presets: texture, colour, life, speed, angle (deg), spread, gravity (x, y), sizes, count, duration, blend;
# a palette instead of a colour gives the file numbered n the palette's n-th colour.
_BASE = {"texture": "dot", "colour": d.WHITE, "colour2": None, "life": 1.0, "speed": 120, "angle": 90,
         "spread": 180, "gravity": (0, 0), "size": 30, "end": 8, "count": 40, "duration": 0.3, "blend": ADD,
         "area": (0, 0), "spin": 0}
PRESETS = [
    # A burst of confetti flung up wide and raining down; cheer1, cheer2, ... take the palette's colours
    # in turn, so bursts of a few of them together are confetti of every colour.
    ("cheer", {"texture": "confetti", "palette": [d.YELLOW, d.PINK, d.SKY, d.MINT, d.LILAC, d.ORANGE],
               "life": 2.0, "speed": 380, "spread": 75, "gravity": (0, -420), "size": 30, "end": 22,
               "count": 90, "duration": 0.2, "blend": ALPHA, "spin": 540}),
    ("heart", {"texture": "heart", "colour": d.RED, "colour2": d.PINK, "life": 0.8, "speed": 140, "size": 34,
               "end": 10, "count": 20, "blend": ALPHA}),
    ("star", {"texture": "star", "colour": d.YELLOW, "colour2": d.WHITE, "life": 0.7, "speed": 160, "size": 36,
              "end": 6, "count": 30}),
    ("magic", {"texture": "star", "colour": d.LILAC, "colour2": d.YELLOW, "life": 0.8, "speed": 180, "size": 32,
               "end": 4, "count": 45}),
    ("click", {"texture": "star", "colour": d.YELLOW, "life": 0.5, "speed": 150, "size": 24, "end": 4,
               "count": 16}),
    ("cloth", {"texture": "star", "colour": d.WHITE, "colour2": d.PINK, "life": 3.0, "speed": 30, "size": 18,
               "end": 10, "count": 40, "duration": -1, "area": (500, 380)}),
    ("bubble", {"texture": "bubble", "colour": d.WHITE, "colour2": d.SKY, "life": 1.2, "speed": 60, "spread": 50,
                "gravity": (0, 60), "size": 24, "end": 36, "count": 30, "duration": -1, "blend": ALPHA,
                "area": (30, 10)}),
    ("smoke", {"texture": "dot", "colour": d.GREY, "life": 1.0, "speed": 60, "spread": 30, "gravity": (0, 40),
               "size": 30, "end": 70, "count": 25, "blend": ALPHA}),
    ("rain", {"texture": "drop", "colour": d.SKY, "life": 1.2, "speed": 300, "angle": 260, "spread": 4,
              "size": 14, "end": 14, "count": 60, "duration": -1, "blend": ALPHA, "area": (130, 0)}),
    ("wave", {"texture": "bubble", "colour": d.SKY, "life": 0.6, "speed": 20, "size": 20, "end": 90, "count": 6,
              "blend": ALPHA}),
    ("blast", {"texture": "star", "colour": d.ORANGE, "colour2": d.YELLOW, "life": 0.5, "speed": 260, "size": 40,
               "end": 6, "count": 30, "duration": 0.15}),
    ("fever", {"texture": "dot", "colour": d.RED, "colour2": d.ORANGE, "life": 0.9, "speed": 50, "spread": 40,
               "gravity": (0, 50), "size": 26, "end": 4, "count": 30, "duration": -1, "area": (40, 10)}),
    ("ice", {"texture": "flake", "colour": d.SKY, "life": 1.0, "speed": 70, "size": 22, "end": 8, "count": 30,
             "duration": -1, "area": (30, 30)}),
    ("laser", {"texture": "dot", "colour": d.RED, "colour2": d.YELLOW, "life": 0.3, "speed": 40, "size": 30,
               "end": 6, "count": 30, "duration": -1}),
    ("hair", {"texture": "hair", "colour": d.BROWN, "life": 1.2, "speed": 90, "angle": 270, "spread": 40,
              "gravity": (0, -200), "size": 26, "end": 24, "count": 14, "blend": ALPHA, "spin": 180}),
    ("foot", {"texture": "dot", "colour": (150, 200, 90), "life": 1.2, "speed": 40, "spread": 30,
              "gravity": (0, 30), "size": 50, "end": 80, "count": 20, "duration": -1, "blend": ALPHA}),
    ("shot", {"texture": "dot", "colour": d.WHITE, "colour2": d.SKY, "life": 0.5, "speed": 260, "angle": 45,
              "spread": 12, "size": 18, "end": 40, "count": 40, "duration": -1, "blend": ALPHA}),
    ("watershot", {"texture": "drop", "colour": d.SKY, "life": 0.6, "speed": 420, "angle": 90, "spread": 6,
                   "gravity": (0, -200), "size": 18, "end": 10, "count": 60, "duration": -1, "blend": ALPHA}),
    ("food", {"texture": "bubble", "colour": d.YELLOW, "life": 0.6, "speed": 90, "size": 16, "end": 6,
              "count": 20, "duration": -1, "blend": ALPHA}),
    ("tooth", {"texture": "star", "colour": d.WHITE, "life": 0.4, "speed": 90, "size": 18, "end": 4,
               "count": 16, "duration": -1}),
    ("bart", {"texture": "dot", "colour": (170, 210, 110), "life": 1.4, "speed": 70, "angle": 200, "spread": 30,
              "size": 40, "end": 90, "count": 20, "blend": ALPHA}),
]


def preset(path):
    base = path.rsplit("/", 1)[-1][:-6]
    stem = re.sub(r"[\d_]+$", "", base)
    values = dict(_BASE)
    for word, p in PRESETS:
        if stem == word or stem.startswith(word):
            values.update(p)
            break
    digits = re.findall(r"\d+", base)
    variant = int(digits[-1]) if digits else 0
    palette = values.pop("palette", None)
    if palette:
        values["colour"] = values["colour2"] = palette[(max(variant, 1) - 1) % len(palette)]
    if variant and values["colour2"] is None:
        hue = [d.YELLOW, d.PINK, d.SKY, d.MINT, d.LILAC, d.ORANGE][variant % 6]
        values["colour2"] = hue
    return values


def _colour(prefix, colour, alpha):
    r, g, b = (c / 255.0 for c in colour)
    return {prefix + "Red": r, prefix + "Green": g, prefix + "Blue": b, prefix + "Alpha": alpha}


def particle(path):
    v = preset(path)
    texture = "particle_%s.png" % v["texture"]
    data = {
        "configName": path.rsplit("/", 1)[-1][:-6], "emitterType": GRAVITY,
        "maxParticles": v["count"], "duration": v["duration"],
        "particleLifespan": v["life"], "particleLifespanVariance": v["life"] * 0.3,
        "angle": v["angle"], "angleVariance": v["spread"],
        "speed": v["speed"], "speedVariance": v["speed"] * 0.3,
        "gravityx": v["gravity"][0], "gravityy": v["gravity"][1],
        "radialAcceleration": 0, "radialAccelVariance": 0,
        "tangentialAcceleration": 0, "tangentialAccelVariance": 0,
        "sourcePositionx": 0, "sourcePositiony": 0,
        "sourcePositionVariancex": v["area"][0], "sourcePositionVariancey": v["area"][1],
        "startParticleSize": v["size"], "startParticleSizeVariance": v["size"] * 0.3,
        "finishParticleSize": v["end"], "finishParticleSizeVariance": 0,
        "rotationStart": 0, "rotationStartVariance": v["spin"], "rotationEnd": v["spin"],
        "rotationEndVariance": v["spin"],
        "maxRadius": 0, "maxRadiusVariance": 0, "minRadius": 0, "minRadiusVariance": 0,
        "rotatePerSecond": 0, "rotatePerSecondVariance": 0,
        "blendFuncSource": v["blend"][0], "blendFuncDestination": v["blend"][1],
        "textureFileName": texture,
    }
    data.update(_colour("startColor", v["colour"], 1.0))
    data.update(_colour("startColorVariance", (40, 40, 40), 0.0))
    data.update(_colour("finishColor", v["colour2"] or v["colour"], 0.0))
    data.update(_colour("finishColorVariance", (0, 0, 0), 0.0))
    return plistlib.dumps(data, fmt=plistlib.FMT_XML, sort_keys=True), texture


def texture_png(name):
    kind = name[len("particle_"):-4]
    cv = d.Canvas(64, 64)
    TEXTURES[kind](cv)
    return cv.png()


def write(out, path):
    data, texture = particle(path)
    output.write(out, path, data)
    return path.rsplit("/", 1)[0] + "/" + texture
