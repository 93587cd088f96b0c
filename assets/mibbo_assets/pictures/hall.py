"""The hall: floors, chairs, counter, lamps, stars, the task board, the thought bubble, the hint
arrow and the heart counter."""
from .. import art
from .. import draw as d
from ..draw import shade
from .registry import _EXACT, picture, rule
from .framework import WIDE_W, _wide, _sky


@picture("game/hall/bg.png", WIDE_W, 768)
def _hall_bg(cv):
    _sky(cv, (255, 236, 200), (255, 246, 226))
    dx = _wide(cv)
    cv.ctx.translate(-dx, 0)
    for x in range(0, cv.w, 80):
        cv.ctx.rectangle(x, 0, 40, 420)
        cv.flat((255, 225, 180), 0.5)
    cv.ctx.rectangle(0, 400, cv.w, 30)
    cv.paint((220, 160, 110), outline=False)
    cv.ctx.translate(dx, 0)
    cv.rounded_rect(780, 110, 200, 130, 24)
    cv.paint(d.SKY, d.WHITE, 12)
    art.cloud(cv, 850, 165, 80, 36)


_FLOOR = [None, (170, 214, 230), (190, 200, 240), (240, 200, 210)]


@rule(r"game/hall/groundup(\d)\.png", WIDE_W, 180)
def _ground_up(cv, m):
    colour = _FLOOR[int(m.group(1))]
    cv.ctx.rectangle(0, 0, cv.w, cv.h)
    cv.paint(colour, outline=False)
    for x in range(0, cv.w, 120):
        cv.line([(x, 0), (x - 60, cv.h)], shade(colour, 0.9), 3)


@rule(r"game/hall/grounddown(\d)\.png", WIDE_W, 260)
def _ground_down(cv, m):
    colour = shade(_FLOOR[int(m.group(1))], 0.95)
    cv.ctx.rectangle(0, 0, cv.w, cv.h)
    cv.paint(colour, outline=False)
    for x in range(0, cv.w + 200, 140):
        cv.line([(x, 0), (x - 120, cv.h)], shade(colour, 0.88), 3)
    cv.line([(0, 2), (cv.w, 2)], shade(colour, 0.8), 4)


_CHAIR = [None, d.BLUE, d.GREEN, d.PURPLE]


def _chairs(cv, colour, seats):
    w = cv.w / seats
    cv.rounded_rect(8, cv.h * 0.78, cv.w - 16, 14, 7)
    cv.paint(d.GREY)
    for i in range(seats):
        x = i * w
        cv.rounded_rect(x + 10, 8, w - 20, cv.h * 0.5, 18)
        cv.paint(colour)
        cv.rounded_rect(x + 6, cv.h * 0.46, w - 12, cv.h * 0.22, 14)
        cv.paint(shade(colour, 1.15))
        cv.rounded_rect(x + w / 2 - 6, cv.h * 0.66, 12, cv.h * 0.3, 5)
        cv.paint(d.GREY)


@rule(r"game/hall/chairup(\d)\.png", 420, 150)
def _chair_up(cv, m):
    _chairs(cv, _CHAIR[int(m.group(1))], 3)


@rule(r"game/hall/chairdown(\d)\.png", 460, 160)
def _chair_down(cv, m):
    _chairs(cv, shade(_CHAIR[int(m.group(1))], 0.9), 3)


_DESK = [None, (230, 170, 110), (120, 190, 230), (250, 160, 190)]


@rule(r"game/hall/counterback(\d)\.png", 330, 120)
def _counter_back(cv, m):
    colour = shade(_DESK[int(m.group(1))], 0.85)
    cv.rounded_rect(6, 6, cv.w - 12, cv.h - 12, 16)
    cv.paint(colour)
    cv.rounded_rect(30, 26, 70, 50, 8)
    cv.paint(d.NAVY, d.DARK, 3)


@rule(r"game/hall/counterfront(\d)\.png", 360, 170)
def _counter_front(cv, m):
    colour = _DESK[int(m.group(1))]
    cv.rounded_rect(4, 4, cv.w - 8, 34, 14)
    cv.paint(shade(colour, 1.2))
    cv.rounded_rect(16, 30, cv.w - 32, cv.h - 36, 14)
    cv.paint(colour)
    cv.circle(cv.w / 2, cv.h * 0.6, 34)
    cv.paint(d.WHITE)
    art.icon(cv, "cross", cv.w / 2, cv.h * 0.6, 44, d.RED)


_LAMP = [None, d.YELLOW, d.ORANGE, d.PINK]


@rule(r"game/hall/light_([a-d])(\d)\.png", 90, 130)
def _lamp(cv, m):
    colour = _LAMP[int(m.group(2))]
    cv.line([(45, 0), (45, 50)], d.GREY, 4)
    cv.ctx.new_path()
    cv.ctx.move_to(10, 96)
    cv.ctx.curve_to(14, 40, 76, 40, 80, 96)
    cv.ctx.close_path()
    cv.paint(colour)
    cv.circle(45, 100, 16)
    cv.paint(d.CREAM, d.YELLOW, 3)


@picture("game/hall/star_empty.png", 70, 70)
def _star_empty(cv):
    art.star(cv, 35, 37, 32, empty=True)


@picture("game/hall/star_full.png", 70, 70)
def _star_full(cv):
    art.star(cv, 35, 37, 32)


@picture("game/hall/task.png", 130, 150)
def _task_board(cv):
    cv.rounded_rect(10, 18, 110, 126, 16)
    cv.paint(d.BROWN)
    cv.rounded_rect(22, 34, 86, 100, 8)
    cv.paint(d.WHITE, d.GREY, 2, gradient=False)
    cv.rounded_rect(44, 8, 42, 22, 8)
    cv.paint(d.GREY)
    for i, y in enumerate((58, 84, 110)):
        art.tick(cv, 40, y, 9) if i < 2 else cv.circle(40, y, 9)
        if i == 2:
            cv.paint(d.LIGHTGREY, width=2)
        cv.line([(56, y), (96, y)], d.GREY, 5)


@picture("game/hall/thought.png", 170, 150)
def _thought(cv):
    art.cloud(cv, 86, 62, 140, 80, d.WHITE)
    cv.blob_path(86, 62, 70, 48, 7, 0.1)
    cv.stroke(d.GREY, 3)
    cv.circle(30, 127, 11)
    cv.paint(d.WHITE, d.GREY, 3)
    cv.circle(14, 141, 6)
    cv.paint(d.WHITE, d.GREY, 2)


@picture("game/hall/arrow.png", 70, 90)
def _hint_arrow(cv):
    art.arrow_down(cv, 35, 45, 64, 84, d.YELLOW)


def _left_arrow(cv):
    """Points to the left; the tools turn it by -45 degrees and put it up and right of the target, so it
    points down at the target."""
    w, h = cv.w, cv.h
    cv.polygon([(6, h / 2.0), (w * 0.45, 8), (w * 0.45, h * 0.32), (w - 6, h * 0.32), (w - 6, h * 0.68),
                (w * 0.45, h * 0.68), (w * 0.45, h - 8)])
    cv.paint(d.YELLOW, d.ORANGE, 4)


_EXACT["game/ui/arrowBig.png"] = (110, 80, _left_arrow)


# A heart of size s spans 0.38 s above its centre and 0.47 s below.

@picture("game/ui/heart_back.png", 120, 110)
def _heart_back(cv):
    art.heart(cv, 60, 54, 110, empty=True)


@picture("game/ui/heart_bar.png", 120, 110)
def _heart_bar(cv):
    cv.heart_path(60, 54, 98)
    cv.paint(d.RED, outline=False)


@picture("game/ui/heart_frame.png", 120, 110)
def _heart_frame(cv):
    cv.heart_path(60, 54, 104)
    cv.stroke(shade(d.RED, 0.6), 7)
    cv.shine(40, 34, 12, 7, 0.6)


@picture("game/ui/heart_light.png", 170, 160)
def _heart_light(cv):
    import cairo
    g = cairo.RadialGradient(85, 80, 10, 85, 80, 80)
    g.add_color_stop_rgba(0, 1, 0.9, 0.5, 0.8)
    g.add_color_stop_rgba(1, 1, 0.9, 0.5, 0)
    cv.ctx.set_source(g)
    cv.ctx.paint()


@picture("game/ui/heart_Get.png", 80, 74)
def _heart_get(cv):
    art.heart(cv, 40, 36, 72)


@picture("game/ui/heart_Drop.png", 80, 74)
def _heart_drop(cv):
    art.heart(cv, 40, 36, 72, empty=True)


_EXACT["game/ui/tip.png"] = (90, 66, _left_arrow)


@picture("game/ui/fever.png", 200, 110)
def _fever(cv):
    cv.rounded_rect(6, 6, 188, 98, 30)
    cv.paint(d.RED, width=5)
    art.thermometer(cv, 40, 55, 80, -20, 0.9)
    cv.text("39°", 120, 56, 46, d.WHITE, shade(d.RED, 0.5))


@picture("game/ui/ok.png", 200, 110)
def _ok(cv):
    cv.rounded_rect(6, 6, 188, 98, 30)
    cv.paint(d.GREEN, width=5)
    art.thermometer(cv, 40, 55, 80, -20, 0.45)
    cv.text("OK!", 122, 56, 46, d.WHITE, shade(d.GREEN, 0.5))
