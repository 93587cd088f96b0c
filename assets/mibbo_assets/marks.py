"""Disease marks and the small pictures of the tools' games (game/treat/...)."""
import math

from . import art
from . import draw as d
from .draw import shade


def _scratch(cv, n):
    for i in range(2 + n % 2):
        y = cv.h * (0.3 + i * 0.2)
        cv.line([(cv.w * 0.15, y + 8), (cv.w * 0.85, y - 8)], (220, 60, 70), 5, 0.85)


def _bruise(cv, colour):
    cv.blob_path(cv.w / 2.0, cv.h / 2.0, cv.w * 0.4, cv.h * 0.36, 5, 0.1)
    cv.paint(colour, shade(colour, 0.8), 2, alpha=0.75)


def _frost(cv, n):
    _bruise(cv, (190, 230, 255))
    for i in range(3):
        a = math.radians(i * 60 + n * 10)
        dx, dy = math.cos(a) * cv.w * 0.25, math.sin(a) * cv.h * 0.25
        cv.line([(cv.w / 2.0 - dx, cv.h / 2.0 - dy), (cv.w / 2.0 + dx, cv.h / 2.0 + dy)], d.WHITE, 3)


def _hole(cv):
    cv.circle(cv.w / 2.0, cv.h / 2.0, cv.w * 0.3)
    cv.paint((120, 40, 50), (200, 80, 90), 4)


def _bug(cv, n=1):
    colour = [d.RED, d.GREEN, d.PURPLE][(n - 1) % 3]
    cv.ellipse(cv.w / 2.0, cv.h * 0.55, cv.w * 0.26, cv.h * 0.3)
    cv.paint(colour)
    cv.line([(cv.w / 2.0, cv.h * 0.28), (cv.w / 2.0, cv.h * 0.84)], shade(colour, 0.5), 2)
    cv.circle(cv.w / 2.0, cv.h * 0.24, cv.w * 0.13)
    cv.paint(d.DARK)
    for sx in (-1, 1):
        for i in range(3):
            y = cv.h * (0.45 + i * 0.15)
            cv.line([(cv.w / 2.0 + sx * cv.w * 0.22, y), (cv.w / 2.0 + sx * cv.w * 0.4, y + 4)], d.DARK, 2)
    cv.eye(cv.w * 0.44, cv.h * 0.22, cv.w * 0.05)
    cv.eye(cv.w * 0.56, cv.h * 0.22, cv.w * 0.05)


def _spot(cv):
    for x, y, r in ((0.4, 0.4, 0.18), (0.62, 0.58, 0.13), (0.35, 0.65, 0.1)):
        cv.circle(cv.w * x, cv.h * y, cv.w * r)
        cv.paint((200, 130, 90), alpha=0.85)


def _dirt(cv, colour, n):
    cv.blob_path(cv.w / 2.0, cv.h / 2.0, cv.w * 0.4, cv.h * 0.34, 4 + n, 0.18, phase=n)
    cv.paint(colour, shade(colour, 0.8), 2, alpha=0.85)


def _drops(cv):
    for x, y in ((0.35, 0.4), (0.62, 0.55), (0.45, 0.72)):
        cv.ctx.new_path()
        cx, cy, r = cv.w * x, cv.h * y, cv.w * 0.11
        cv.ctx.move_to(cx, cy - r * 1.8)
        cv.ctx.curve_to(cx + r * 1.4, cy, cx + r, cy + r, cx, cy + r)
        cv.ctx.curve_to(cx - r, cy + r, cx - r * 1.4, cy, cx, cy - r * 1.8)
        cv.paint(d.SKY, d.BLUE, 2, alpha=0.85)


def _ice_block(cv, n):
    cv.rounded_rect(6, 6, cv.w - 12, cv.h - 12, 30)
    cv.paint((200, 235, 255), (120, 190, 240), 6, alpha=0.55)
    cv.shine(cv.w * 0.3, cv.h * 0.15, cv.w * 0.2, cv.h * 0.05, 0.6)
    for i in range(n - 1):
        x = cv.w * (0.3 + 0.35 * i)
        cv.line([(x, 20), (x + 30, cv.h * 0.4), (x - 10, cv.h * 0.6), (x + 20, cv.h - 20)], d.WHITE, 4)


def _lump(cv, n):
    cv.ellipse(cv.w / 2.0, cv.h / 2.0, cv.w * 0.4, cv.h * 0.34)
    cv.paint((255, 150, 160), (220, 100, 120), 3, alpha=0.8)
    cv.shine(cv.w * 0.42, cv.h * 0.36, cv.w * 0.12, cv.h * 0.06, 0.5)




def _claw(cv):
    cv.polygon([(cv.w * 0.3, cv.h - 6), (cv.w * 0.7, cv.h - 6), (cv.w * 0.55, 6)])
    cv.paint(d.CREAM, d.GREY, 3)




def _snot(cv):
    cv.ctx.new_path()
    cv.ctx.move_to(cv.w * 0.35, 6)
    cv.ctx.curve_to(cv.w * 0.3, cv.h * 0.6, cv.w * 0.7, cv.h * 0.9, cv.w * 0.6, 6)
    cv.paint((170, 220, 120), (110, 170, 80), 2, alpha=0.85)


def _stink(cv):
    for i in range(3):
        cv.curve((cv.w * (0.3 + i * 0.2), cv.h - 6), (cv.w * (0.2 + i * 0.2), cv.h * 0.6),
                 (cv.w * (0.4 + i * 0.2), cv.h * 0.4), (cv.w * (0.3 + i * 0.2), 6), (140, 190, 80), 5)


def _progress(cv, part):
    if part == "bigback":
        cv.rounded_rect(4, 4, cv.w - 8, cv.h - 8, (cv.h - 8) / 2.0)
        cv.paint(d.WHITE, d.GREY, 4, gradient=False)
    elif part == "bigbar":
        cv.rounded_rect(10, 10, cv.w - 20, cv.h - 20, (cv.h - 20) / 2.0)
        cv.paint(d.GREEN, outline=False)
    else:
        cv.rounded_rect(4, 4, cv.w - 8, cv.h - 8, (cv.h - 8) / 2.0)
        cv.stroke(d.ORANGE, 6)
        cv.shine(cv.w * 0.5, cv.h * 0.3, cv.w * 0.4, cv.h * 0.1, 0.4)


def _small_arrow(cv, full):
    cv.polygon([(6, cv.h / 2.0), (cv.w - 6, 6), (cv.w - 6, cv.h - 6)])
    cv.paint(d.GREEN if full else d.LIGHTGREY, d.GREY, 3)


def _warning(cv):
    cv.polygon([(cv.w / 2.0, 8), (cv.w - 8, cv.h - 8), (8, cv.h - 8)])
    cv.paint(d.YELLOW, d.ORANGE, 6)
    cv.text("!", cv.w / 2.0, cv.h * 0.62, cv.h * 0.5, d.DARK)


# path regex -> (w, h, painter(cv, match))
RULES = [
    (r"game/treat/scratch/scrtach(\d\d)\.png", 90, 60, lambda cv, m: _scratch(cv, int(m.group(1)))),
    (r"game/treat/frostbite/frost(\d\d)\.png", 70, 60, lambda cv, m: _frost(cv, int(m.group(1)))),
    (r"game/treat/swollen/swollen(\d\d)\.png", 70, 60, lambda cv, m: _lump(cv, int(m.group(1)))),
    (r"game/treat/hit/hit(\d\d)\.png", 70, 60, lambda cv, m: _bruise(cv, (150, 100, 200))),
    (r"game/treat/bullet/hole\.png", 50, 50, lambda cv, m: _hole(cv)),
    (r"game/treat/bug/bugSmall\.png", 50, 50, lambda cv, m: _bug(cv)),
    (r"game/treat/bug/bug(\d\d)\.png", 70, 70, lambda cv, m: _bug(cv, int(m.group(1)))),
    (r"game/treat/spot/small01\.png", 60, 60, lambda cv, m: _spot(cv)),
    (r"game/treat/dirty/dirty(\d\d)\.png", 70, 70, lambda cv, m: _dirt(cv, (140, 100, 60), int(m.group(1)))),
    (r"game/treat/dust/dust(\d\d)\.png", 70, 70, lambda cv, m: _dirt(cv, (170, 170, 160), int(m.group(1)))),
    (r"game/treat/water/water(\d\d)\.png", 70, 70, lambda cv, m: _drops(cv)),
    (r"game/treat/bigIce/bigIce(\d\d)\.png", 260, 360, lambda cv, m: _ice_block(cv, int(m.group(1)))),
    (r"game/treat/bigSwallow/bigSwallow(\d\d)\.png", 90, 80, lambda cv, m: _lump(cv, int(m.group(1)))),
    (r"game/treat/nail/dragonBad01\.png", 30, 50, lambda cv, m: _claw(cv)),
    (r"game/treat/snot\.png", 30, 50, lambda cv, m: _snot(cv)),
    (r"game/treat/shot/foot\.png", 60, 60, lambda cv, m: _stink(cv)),
    (r"game/treat/eyedrop/redeye\.png", 50, 50, lambda cv, m: None),
    (r"game/treat/eyedrop/drop\.png", 24, 34, lambda cv, m: _drops(cv)),
    (r"game/ui/progress/(bigback|bigbar|bigfront)\.png", 420, 70, lambda cv, m: _progress(cv, m.group(1))),
    (r"game/ui/arrowSmall_(empty|full)\.png", 50, 40, lambda cv, m: _small_arrow(cv, m.group(1) == "full")),
    (r"game/ui/WARNING\.png", 120, 110, lambda cv, m: _warning(cv)),
]
