"""Every picture of the tree: path -> (width, height, painter). Painters draw on a draw.Canvas.

Pictures that no rule names get a generic painter chosen from words in their name, so every path the
manifest or a layout names exists; `is_designed` tells the two apart for the contact sheet.
"""
import math
import re

from . import art, tools_art
from . import draw as d
from .catalogues import PATIENTS, STORIES
from .draw import shade

_EXACT = {}
_RULES = []


def picture(path, w, h):
    def register(fn):
        _EXACT[path] = (w, h, fn)
        return fn
    return register


def rule(pattern, w, h):
    """A painter for every path matching pattern; fn(cv, match). w and h may be functions of the match."""
    def register(fn):
        _RULES.append((re.compile(pattern + "$"), w, h, fn))
        return fn
    return register


def find(path):
    """(w, h, painter(cv)) for a path, designed or generic."""
    if path in _EXACT:
        return _EXACT[path]
    for regex, w, h, fn in _RULES:
        m = regex.match(path)
        if m:
            ww = w(m) if callable(w) else w
            hh = h(m) if callable(h) else h
            return ww, hh, (lambda cv, fn=fn, m=m: fn(cv, m))
    return generic(path)


def is_designed(path):
    return path in _EXACT or any(regex.match(path) for regex, _w, _h, _f in _RULES)


def size(path):
    w, h, _ = find(path)
    return w, h


def render(path):
    w, h, painter = find(path)
    cv = d.Canvas(w, h)
    painter(cv)
    return cv.png()


# Framework ---------------------------------------------------------------------------------------

@picture("base/none.png", 4, 4)
def _none(cv):
    pass


@picture("base/frameleft.png", 32, 32)
def _frame_corner(cv):
    cv.line([(4, 28), (4, 4), (28, 4)], d.ORANGE, 6)


@picture("snapshotBg.png", 900, 700)
def _snapshot_frame(cv):
    art.panel(cv, d.WHITE, d.BLUE, 40)
    for x, y in ((70, 60), (830, 60), (70, 620), (830, 620)):
        art.star(cv, x, y, 24, d.YELLOW)


@picture("snapshotSaved.png", 220, 220)
def _snapshot_saved(cv):
    """The badge that pops over a photo once it is in the gallery: a big tick on a green seal."""
    cv.circle(110, 110, 100)
    cv.paint(d.GREEN, width=8)
    cv.circle(110, 110, 78)
    cv.stroke(d.WHITE, 5)
    art.tick(cv, 110, 112, 62)


@picture("snapshotEffect.png", 256, 256)
def _flash(cv):
    import cairo
    g = cairo.RadialGradient(128, 128, 0, 128, 128, 128)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cv.ctx.set_source(g)
    cv.ctx.paint()


@picture("appIcon.png", 160, 160)
def _app_icon(cv):
    cv.rounded_rect(4, 4, 152, 152, 36)
    cv.paint(d.SKY, d.BLUE, 5)
    art.head(cv, "mibbo", 80, 88, 48)
    cv.rounded_rect(52, 24, 56, 22, 10)
    cv.paint(d.WHITE, d.GREY, 2)
    art.icon(cv, "cross", 80, 35, 18, d.RED)


# Buttons -----------------------------------------------------------------------------------------

_ROUND_BUTTONS = {
    "button/music_def_on.png": (d.GREEN, "music"), "button/music_def_off.png": (d.GREY, "musicoff"),
    "button/uiButton014.png": (d.BLUE, "info"), "button/uiButton015.png": (d.GREEN, "music"),
    "button/uiButton016.png": (d.GREY, "musicoff"),
    "button/menu.png": (d.ORANGE, "menu"), "button/menu_opened.png": (d.RED, "close"),
    "button/home.png": (d.BLUE, "home"), "button/music_on.png": (d.GREEN, "music"),
    "button/music_off.png": (d.GREY, "musicoff"), "button/camera.png": (d.PURPLE, "camera"),
    "button/rate.png": (d.PINK, "rate"),
    "button/snapshot/close.png": (d.RED, "close"),
    "button/snapshot/facebook.png": (d.BLUE, "share"), "button/snapshot/email.png": (d.ORANGE, "mail"),
    "button/snapshot/photos.png": (d.GREEN, "photos"),
}


def _round(colour, glyph, pressed=False):
    return lambda cv: art.round_button(cv, colour, glyph, pressed=pressed)


for _path, (_colour, _glyph) in _ROUND_BUTTONS.items():
    _EXACT[_path] = (96, 96, _round(_colour, _glyph))
    _EXACT[_path.replace(".png", "_selected.png")] = (96, 96, _round(_colour, _glyph, True))


# Screen-wide pictures --------------------------------------------------------------------------

# Backgrounds, floors, walls and skies span the widest screen shape (19.5:9 at 768 high is 1664
# wide) with a margin, centred on the 1024 design width; scenery placed for the 1363 wide 16:9
# picture keeps its place through the offset of the canvas centre.
WIDE_W = 1680


def _wide(cv):
    """Shifts the canvas so that x counts as on the 1363 wide picture; returns the offset."""
    dx = (cv.w - 1363) / 2.0
    cv.ctx.translate(dx, 0)
    return dx


# Title -------------------------------------------------------------------------------------------

def _sky(cv, top, bottom):
    import cairo
    g = cairo.LinearGradient(0, 0, 0, cv.h)
    g.add_color_stop_rgb(0, *[c / 255.0 for c in top])
    g.add_color_stop_rgb(1, *[c / 255.0 for c in bottom])
    cv.ctx.set_source(g)
    cv.ctx.paint()


@picture("game/title/bg.png", WIDE_W, 768)
def title_background(cv):
    _sky(cv, (120, 200, 255), (210, 240, 255))
    dx = _wide(cv)
    cv.circle(1020, 120, 56)
    cv.paint(d.YELLOW, d.ORANGE, 4)
    for i, (x, r) in enumerate(((-220, 240), (100, 260), (420, 320), (800, 280), (1180, 300), (1500, 260))):
        cv.ellipse(x, 640, r, 170)
        cv.paint((130, 210, 120) if i % 2 else (110, 196, 104), width=0)
    cv.ctx.rectangle(-dx, 610, cv.w, 158)
    cv.paint((96, 186, 92), outline=False)
    cv.ctx.rectangle(-dx, 650, cv.w, 80)
    cv.paint((120, 120, 135), outline=False)
    for x in range(20 - 90 * 2, cv.w, 90):
        cv.rounded_rect(x, 684, 50, 10, 5)
        cv.flat(d.WHITE, 0.9)
    cv.ctx.rectangle(-dx, 730, cv.w, 38)
    cv.paint((96, 186, 92), outline=False)


# A cloud of width w spans 1.16 w across and 1.39 h down from its top: the canvas leaves room round it.
@rule(r"game/title/cloud(\d)\.png", 320, 160)
def _title_cloud(cv, m):
    art.cloud(cv, 160, 82, 250 if m.group(1) == "1" else 200, 100)


_HOUSE_COLOURS = [d.PINK, d.YELLOW, d.MINT, d.LILAC, d.ORANGE, d.SKY]


@rule(r"game/title/building0(\d)\.png", 150, lambda m: 150 + 25 * (int(m.group(1)) % 3))
def _building(cv, m):
    i = int(m.group(1))
    w, h = cv.w, cv.h
    colour = _HOUSE_COLOURS[(i - 1) % 6]
    roof = [d.RED, d.BLUE, d.BROWN, d.PURPLE, d.TEAL, d.ORANGE][(i - 1) % 6]
    cv.rounded_rect(14, 60, w - 28, h - 64, 10)
    cv.paint(colour)
    cv.polygon([(4, 70), (w / 2, 8), (w - 4, 70)])
    cv.paint(roof)
    for wx in (36, w - 66):
        for wy in range(86, h - 50, 44):
            cv.rounded_rect(wx, wy, 30, 28, 6)
            cv.paint(d.SKY, d.NAVY, 2)
    cv.rounded_rect(w / 2 - 15, h - 48, 30, 44, 8)
    cv.paint(d.BROWN)


@picture("game/title/play.png", 260, 260)
def _play(cv):
    art.round_button(cv, d.GREEN, "play")


@picture("game/title/parents.png", 200, 84)
def _parents(cv):
    art.pill_button(cv, d.PURPLE, "Parents", "parents")


# Hall --------------------------------------------------------------------------------------------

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


# Heart counter and hearts ----------------------------------------------------------------------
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


# Curtain and the day change --------------------------------------------------------------------

@picture("game/loading/curtain.png", 1600, 1000)
def _curtain(cv):
    import cairo
    w, h = cv.w, cv.h
    folds = 16
    for i in range(folds):
        x = i * w / folds
        g = cairo.LinearGradient(x, 0, x + w / folds, 0)
        g.add_color_stop_rgb(0, 0.62, 0.08, 0.16)
        g.add_color_stop_rgb(0.5, 0.9, 0.2, 0.28)
        g.add_color_stop_rgb(1, 0.62, 0.08, 0.16)
        cv.ctx.rectangle(x, 0, w / folds + 1, h)
        cv.ctx.set_source(g)
        cv.ctx.fill()
    cv.ctx.new_path()
    cv.ctx.move_to(0, 0)
    for i in range(13):
        cv.ctx.curve_to(i * w / 12 + 30, 150, (i + 1) * w / 12 - 30, 150, (i + 1) * w / 12, 0)
    cv.ctx.close_path()
    cv.paint(d.YELLOW, d.ORANGE, 5)
    cv.circle(w / 2, h / 2, 130)
    cv.paint(d.WHITE, d.YELLOW, 10)
    art.head(cv, "mibbo", w / 2, h / 2 + 10, 80)
    cv.rounded_rect(w / 2 - 50, h / 2 - 100, 100, 34, 14)
    cv.paint(d.WHITE, d.GREY, 3)
    art.icon(cv, "cross", w / 2, h / 2 - 83, 26, d.RED)


@picture("game/loading/night.png", WIDE_W, 768)
def _night(cv):
    _sky(cv, (24, 30, 80), (70, 60, 140))
    for i in range(75):
        x, y = (i * 379) % cv.w, (i * 211) % 520
        cv.circle(x, y, 1.5 + (i % 3))
        cv.flat(d.WHITE, 0.6)
    cv.ellipse(cv.w / 2.0, 820, 1100, 200)
    cv.paint((40, 60, 90), outline=False)


@picture("game/loading/moon.png", 200, 200)
def _moon(cv):
    cv.circle(100, 100, 86)
    cv.paint((255, 244, 190), (230, 200, 120), 5)
    for x, y, r in ((70, 80, 14), (124, 130, 10), (130, 70, 8)):
        cv.circle(x, y, r)
        cv.flat((235, 220, 160))
    cv.eye(80, 100, 6, closed=True)
    cv.eye(120, 100, 6, closed=True)
    cv.mouth(100, 122, 22, "smile")


@picture("game/loading/star.png", 50, 50)
def _night_star(cv):
    art.star(cv, 25, 26, 22, (255, 240, 150))


@picture("game/loading/skip.png", 170, 80)
def _skip(cv):
    art.pill_button(cv, d.ORANGE, "Skip", "play")


@picture("game/loading/dayback.png", WIDE_W, 768)
def _day_sky(cv):
    _sky(cv, (130, 206, 255), (255, 226, 180))


@picture("game/loading/day.png", WIDE_W, 320)
def _day_hills(cv):
    for i, (x, r) in enumerate(((150, 320), (560, 380), (1000, 340), (1380, 320), (1660, 300))):
        cv.ellipse(x, 300, r, 200)
        cv.paint((120, 206, 110) if i % 2 else (100, 190, 96), width=0)
    cv.ctx.rectangle(0, 250, cv.w, 70)
    cv.paint((96, 186, 92), outline=False)


@picture("game/loading/sunback.png", 520, 520)
def _sun_rays(cv):
    for i in range(12):
        a0, a1 = math.radians(i * 30), math.radians(i * 30 + 14)
        cv.polygon([(260, 260), (260 + 260 * math.cos(a0), 260 + 260 * math.sin(a0)),
                    (260 + 260 * math.cos(a1), 260 + 260 * math.sin(a1))])
        cv.flat((255, 230, 120), 0.55)


@picture("game/loading/sun.png", 220, 220)
def _sun(cv):
    cv.circle(110, 110, 96)
    cv.paint(d.YELLOW, d.ORANGE, 6)
    cv.face(110, 112, 120, "smile")


# Pop-up question -------------------------------------------------------------------------------

@picture("game/popup/panel.png", 620, 430)
def _popup_panel(cv):
    art.panel(cv, d.CREAM, d.SKY, 44)


_QUESTIONS = {"back": "Leave the treatment?", "rest": "Start all over again?",
              "skip": "Skip to tomorrow?", "leave": "Send the patient home?", "quit": "Leave Mibbo Hospital?"}

for _key, _text in _QUESTIONS.items():
    def _question(cv, text=_text):
        cv.text(text, cv.w / 2, cv.h / 2, 40, d.NAVY, d.WHITE, width=cv.w - 20)
    _EXACT["game/popup/text_%s.png" % _key] = (520, 70, _question)


@picture("game/popup/doctor.png", 150, 150)
def _popup_doctor(cv):
    cv.circle(75, 75, 70)
    cv.paint(d.WHITE, d.SKY, 5)
    art.head(cv, "mibbo", 75, 82, 46)


for _name, _colour, _glyph in (("yes", d.GREEN, "check"), ("no", d.RED, "close")):
    _EXACT["game/popup/%s.png" % _name] = (130, 130, _round(_colour, _glyph))
    _EXACT["game/popup/%s_pressed.png" % _name] = (130, 130, _round(_colour, _glyph, True))


# Case card ---------------------------------------------------------------------------------------

@picture("game/prepare/card.png", 820, 600)
def _prepare_card(cv):
    art.panel(cv, d.CREAM, d.TEAL, 44, header=d.MINT)
    cv.text("Case card", cv.w / 2, 56, 40, d.WHITE, shade(d.TEAL, 0.6))


def _complaint(cv, patient, tools):
    """The story picture: the patient with a sign of what hurts."""
    art.portrait(cv, patient, "sad", d.LILAC, sick=True)
    for i, t in enumerate(tools[:3]):
        cx, cy = cv.w - 48, 50 + i * 78
        cv.circle(cx, cy, 34)
        cv.paint(d.WHITE, d.ORANGE, 4, gradient=False)
        cv.ctx.save()
        cv.ctx.translate(cx - 27, cy - 27)
        cv.ctx.scale(0.45, 0.45)
        tools_art.tool(cv, t) if t != 1 else art.thermometer(cv, 60, 60, 100, 45, 0.8)
        cv.ctx.restore()


for _no, (_story, _model, _bed, _tools) in enumerate(STORIES, start=1):
    _patient = PATIENTS[(_no - 1) // 2][0]
    _EXACT["game/prepare/%s.png" % _story] = (
        340, 260, lambda cv, p=_patient, t=_tools: _complaint(cv, p, t))

for _patient, _realname, _age in PATIENTS:
    _EXACT["game/prepare/photo_%s.png" % _patient] = (
        200, 200, lambda cv, p=_patient: art.portrait(cv, p, "sad", d.SKY, sick=True))
    _EXACT["game/complete/%s.png" % _patient] = (
        220, 220, lambda cv, p=_patient: art.portrait(cv, p, "grin", d.YELLOW))
    _EXACT["game/complete/%s_waiting.png" % _patient] = (  # the clock ran out before the cure
        220, 220, lambda cv, p=_patient: art.portrait(cv, p, "sad", d.SKY, sick=True))


def _labelled(colour, label, glyph):
    return lambda cv: art.pill_button(cv, colour, label, glyph)


def _labelled_pressed(colour, label, glyph):
    return lambda cv: art.pill_button(cv, colour, label, glyph, pressed=True)


_CARD_BUTTONS = {
    "game/prepare/cure": (d.GREEN, "Cure", "cross"),
    "game/prepare/challenge": (d.ORANGE, "Challenge", "clock"),
    "game/prepare/leave": (d.RED, "Go home", "door"),
    "game/complete/next": (d.GREEN, "Next", "play"),
    "game/complete/next_cure": (d.GREEN, "Great!", "star"),
    "game/complete/rest": (d.ORANGE, "Again", "reset"),
}
for _base, (_colour, _label, _glyph) in _CARD_BUTTONS.items():
    _EXACT[_base + ".png"] = (250, 96, _labelled(_colour, _label, _glyph))
    _EXACT[_base + "_pressed.png"] = (250, 96, _labelled_pressed(_colour, _label, _glyph))

_EXACT["game/prepare/close.png"] = (90, 90, _round(d.RED, "close"))
_EXACT["game/prepare/close_pressed.png"] = (90, 90, _round(d.RED, "close", True))


@picture("game/prepare/label_back.png", 300, 56)
def _label_back(cv):
    cv.rounded_rect(3, 3, cv.w - 6, cv.h - 6, 24)
    cv.paint(d.WHITE, d.LIGHTGREY, 3, gradient=False)


# Completion card -------------------------------------------------------------------------------

@picture("game/complete/card.png", 760, 620)
def _complete_card(cv):
    art.panel(cv, d.CREAM, d.ORANGE, 44, header=d.YELLOW)
    for x, y in ((60, 80), (700, 80)):
        art.star(cv, x, y, 26)


@picture("game/complete/complete.png", 440, 130)
def _complete_title(cv):
    cv.rounded_rect(8, 14, cv.w - 16, cv.h - 28, 40)
    cv.paint(d.GREEN, width=6)
    cv.text("Well done!", cv.w / 2, cv.h / 2, 60, d.WHITE, shade(d.GREEN, 0.5))


@picture("game/complete/sorry.png", 440, 130)
def _sorry(cv):
    cv.rounded_rect(8, 14, cv.w - 16, cv.h - 28, 40)
    cv.paint(d.BLUE, width=6)
    cv.text("Time is up!", cv.w / 2, cv.h / 2, 56, d.WHITE, shade(d.BLUE, 0.5))


@picture("game/complete/time.png", 70, 70)
def _stopwatch(cv):
    cv.circle(35, 38, 28)
    cv.paint(d.WHITE, d.ORANGE, 5)
    cv.rounded_rect(28, 2, 14, 10, 4)
    cv.paint(d.ORANGE)
    cv.line([(35, 38), (35, 20)], d.DARK, 4)
    cv.line([(35, 38), (48, 44)], d.DARK, 4)


# Treatment room --------------------------------------------------------------------------------

_ROOM = [None, (200, 230, 250), (210, 240, 210), (250, 220, 235)]
_ROOM_FLOOR = [None, (150, 200, 230), (160, 210, 170), (240, 180, 200)]


def _room_quarter(cv, level, quarter):
    """One quarter of the screen-wide room picture; the upper quarters hold the wall."""
    wall, floor = _ROOM[level], _ROOM_FLOOR[level]
    x0 = 0 if quarter.startswith("left") else -cv.w
    y0 = 0 if quarter.endswith("up") else -cv.h
    c = cv.ctx
    c.save()
    c.translate(x0, y0)
    c.rectangle(0, 0, 2 * cv.w, 430)
    cv.paint(wall, outline=False)
    for x in range(0, 2 * cv.w, 60):
        c.rectangle(x, 0, 30, 430)
        cv.flat(shade(wall, 1.2), 0.5)
    c.rectangle(0, 430, 2 * cv.w, 2 * cv.h - 430)
    cv.paint(floor, outline=False)
    for x in range(-400, 2 * cv.w + 400, 110):
        cv.line([(x, 430), (x + (x - cv.w) * 0.6, 2 * cv.h)], shade(floor, 0.9), 3)
    c.rectangle(0, 418, 2 * cv.w, 18)
    cv.paint(shade(wall, 0.8), outline=False)
    c.restore()


@rule(r"game/treat/ground/lv(\d)_(leftdown|leftup|rightdown|rightup)\.png", WIDE_W // 2, 384)
def _room(cv, m):
    _room_quarter(cv, int(m.group(1)), m.group(2))


_PLATE = [None, d.SKY, d.MINT, d.PINK]


@rule(r"game/treat/plate/lv(\d)\.png", 170, 130)
def _plate(cv, m):
    art.plate(cv, _PLATE[int(m.group(1))])


_BED_FRAME = [None, d.BLUE, d.GREEN, d.PURPLE]


@rule(r"game/treat/bed/lv(\d)\.png", 560, 300)
def _bed(cv, m):
    art.bed(cv, 4, 4, cv.w - 8, cv.h - 8, _BED_FRAME[int(m.group(1))], d.WHITE)


_QUILT = {"vampire": d.PURPLE, "monster": d.ORANGE, "dragon": d.YELLOW, "zombie": d.TEAL,
          "wolf": d.BLUE, "primitiveman": d.GREEN, "boy": d.RED}


@rule(r"game/treat/quilt/([a-z]+)\.png", 470, 170)
def _quilt(cv, m):
    colour = _QUILT.get(m.group(1), d.BLUE)
    cv.rounded_rect(6, 10, cv.w - 12, cv.h - 16, 40)
    cv.paint(colour, width=5)
    cv.rounded_rect(6, 10, cv.w - 12, 46, 22)
    cv.paint(d.WHITE, d.LIGHTGREY, 3)
    for i in range(5):
        art.star(cv, 60 + i * 88, 110 + (i % 2) * 20, 14, shade(colour, 1.5))


@rule(r"game/treat/quilt/([a-z]+)_hand\.png", 80, 70)
def _quilt_hand(cv, m):
    skin = art.looks(m.group(1))["skin"]
    cv.ellipse(40, 38, 32, 26)
    cv.paint(skin)
    for i in range(3):
        cv.line([(24 + i * 14, 30), (24 + i * 14, 44)], shade(skin, 0.7), 3)


@picture("game/treat/ui/pillow.png", 220, 110)
def _pillow(cv):
    cv.blob_path(110, 55, 100, 44, 4, 0.06)
    cv.paint(d.WHITE, d.LIGHTGREY, 4)


@rule(r"game/treat/ui/no(\d)\.png", 54, 54)
def _plate_number(cv, m):
    cv.circle(27, 27, 24)
    cv.paint(d.ORANGE, width=4)
    cv.text(m.group(1), 27, 28, 30, d.WHITE)


@picture("game/treat/ui/correct.png", 80, 80)
def _correct(cv):
    art.tick(cv, 40, 40, 34)


@picture("game/treat/ui/back.png", 100, 100)
def _treat_back(cv):
    art.round_button(cv, d.ORANGE, "back")


@picture("game/treat/ui/clock.png", 320, 110)
def _clock_frame(cv):
    cv.rounded_rect(50, 30, 262, 52, 26)
    cv.paint(d.WHITE, d.GREY, 5, gradient=False)
    cv.circle(55, 55, 50)
    cv.paint(d.WHITE, d.ORANGE, 6)
    for i in range(12):
        a = math.radians(i * 30)
        cv.line([(55 + 38 * math.cos(a), 55 + 38 * math.sin(a)), (55 + 44 * math.cos(a), 55 + 44 * math.sin(a))],
                d.GREY, 3)


@picture("game/treat/ui/clock_bar.png", 240, 36)
def _clock_bar(cv):
    cv.rounded_rect(2, 2, cv.w - 4, cv.h - 4, 16)
    cv.paint(d.GREEN, outline=False)


@picture("game/treat/ui/minute.png", 12, 80)
def _minute(cv):
    cv.rounded_rect(2, 2, 8, 46, 4)
    cv.flat(d.RED)


@picture("game/treat/ui/record.png", 110, 130)
def _record(cv):
    cv.rounded_rect(8, 14, 94, 110, 12)
    cv.paint(d.TAN)
    cv.rounded_rect(18, 28, 74, 88, 6)
    cv.paint(d.WHITE, d.GREY, 2, gradient=False)
    cv.rounded_rect(36, 4, 38, 20, 8)
    cv.paint(d.GREY)
    art.icon(cv, "cross", 55, 58, 30, d.RED)
    for y in (86, 100):
        cv.line([(30, y), (80, y)], d.GREY, 4)


# Pause -------------------------------------------------------------------------------------------

@picture("game/pause/play.png", 220, 220)
def _pause_play(cv):
    art.round_button(cv, d.GREEN, "play")


@picture("game/pause/play_pressed.png", 220, 220)
def _pause_play_pressed(cv):
    art.round_button(cv, d.GREEN, "play", pressed=True)


@picture("game/pause/title.png", 420, 120)
def _pause_title(cv):
    cv.text("Paused", cv.w / 2, cv.h / 2, 80, d.WHITE, d.NAVY)


@rule(r"game/treat/tools/p(\d\d)/tool\.png", 120, 120)
def _tool_icon(cv, m):
    tools_art.tool(cv, int(m.group(1)))


@picture("game/treat/tools/rest.png", 60, 60)
def _tool_rest(cv):
    art.sparkle(cv, 30, 30, 26, d.YELLOW, 0.9)


# Thermometer and pills ---------------------------------------------------------------------------

@picture("game/treat/tools/p01/thermometer.png", 230, 56)
def _thermometer(cv):
    art.thermometer(cv, 115, 28, 220, 90, 0.0, draw_mercury=False)


@picture("game/treat/tools/p01/mercury.png", 150, 8)
def _mercury(cv):
    cv.rounded_rect(0, 0, 150, 8, 4)
    cv.flat(d.RED)


@picture("game/treat/tools/p01/focus.png", 200, 120)
def _focus(cv):
    cv.rounded_rect(4, 4, 192, 112, 26)
    cv.paint(d.WHITE, d.BLUE, 5, gradient=False)
    for i in range(9):
        x = 24 + i * 19
        cv.line([(x, 72), (x, 86 if i % 2 else 94)], d.GREY, 3)
    cv.text("35  37  39  41", 100, 104, 14, d.NAVY)


@picture("game/treat/tools/p01/focus_mercury.png", 160, 20)
def _focus_mercury(cv):
    cv.rounded_rect(0, 2, 160, 16, 8)
    cv.flat(d.RED)


@picture("game/treat/tools/p01/tip.png", 24, 24)
def _thermo_tip(cv):
    cv.circle(12, 12, 10)
    cv.flat(d.RED, 0.01)


@picture("game/treat/tools/p01/rest.png", 80, 80)
def _rest_mark(cv):
    art.sparkle(cv, 40, 40, 36, d.YELLOW, 0.9)


@picture("game/treat/tools/p01/box.png", 300, 130)
def _pill_box(cv):
    cv.rounded_rect(6, 20, 288, 104, 22)
    cv.paint(d.SKY, width=5)
    cv.rounded_rect(6, 6, 288, 30, 14)
    cv.paint(d.BLUE)
    art.icon(cv, "cross", 150, 21, 22, d.WHITE)


_PILLS = [d.RED, d.BLUE, d.GREEN]


@rule(r"game/treat/medicine/item0(\d)\.png", 80, 50)
def _pill(cv, m):
    art.pill(cv, 40, 25, 70, 36, _PILLS[int(m.group(1)) - 1], -20)


@picture("game/treat/thermometer/mouth.png", 80, 56)
def _mouth_mark(cv):
    cv.ellipse(40, 28, 36, 24)
    cv.flat(d.WHITE, 0.01)


# Generic pictures --------------------------------------------------------------------------------

_WORD_GLYPHS = [
    ("heart", "heart"), ("star", "star"), ("close", "close"), ("correct", "check"), ("check", "check"),
    ("back", "back"), ("home", "home"), ("camera", "camera"), ("music", "music"), ("play", "play"),
    ("reset", "reset"), ("rest", "reset"), ("random", "dice"), ("skip", "play"), ("next", "play"),
]
_PALETTE = [d.RED, d.ORANGE, d.YELLOW, d.GREEN, d.MINT, d.TEAL, d.BLUE, d.PURPLE, d.PINK, d.BROWN]


def _hash(text):
    h = 0
    for ch in text:
        h = (h * 131 + ord(ch)) % 1000003
    return h


def generic(path):
    """A simple picture for a name no rule draws: a glyph when the name says what it is, else a tile."""
    base = path.rsplit("/", 1)[-1][:-4].lower()
    colour = _PALETTE[_hash(path) % len(_PALETTE)]
    transparent = any(w in base for w in ("empty", "anchor", "touch", "blank", "mask"))
    if transparent:
        return 64, 64, lambda cv: None
    for word, glyph in _WORD_GLYPHS:
        if word in base:
            return 96, 96, lambda cv, g=glyph, c=colour: art.round_button(cv, c, g)
    if "arrow" in base:
        return 80, 80, lambda cv, c=colour: art.arrow_down(cv, 40, 40, 70, 74, d.YELLOW)
    label = re.sub(r"[_\d]+", " ", base).strip() or base

    def tile(cv, c=colour, text=label):
        cv.rounded_rect(4, 4, cv.w - 8, cv.h - 8, 22)
        cv.paint(c, width=4)
        cv.shine(cv.w * 0.4, cv.h * 0.28, cv.w * 0.25, cv.h * 0.1, 0.35)
        cv.text(text, cv.w / 2, cv.h / 2, 22, d.WHITE, shade(c, 0.5), width=cv.w - 16)
    return 120, 90, tile


# Info panel of the title screen --------------------------------------------------------------------

@picture("infoDialog/panel.png", 560, 460)
def _info_panel(cv):
    art.panel(cv, d.CREAM, d.BLUE, 40, header=d.SKY)
    cv.text("Mibbo Hospital", cv.w / 2.0, 56, 36, d.WHITE, shade(d.BLUE, 0.6))


_EXACT["infoDialog/close.png"] = (84, 84, _round(d.RED, "close"))
_EXACT["infoDialog/like.png"] = (330, 80, _labelled(d.BLUE, "Like us", "heart"))
_EXACT["infoDialog/contact.png"] = (330, 80, _labelled(d.ORANGE, "Contact us", "mail"))
_EXACT["infoDialog/rate.png"] = (330, 80, _labelled(d.GREEN, "Rate us", "rate"))


# Dress-up room -----------------------------------------------------------------------------------

from . import cloth_art  # noqa: E402

_EXACT["game/cloth/blank.png"] = (8, 8, lambda cv: None)


@rule(r"game/cloth/(cloth|hat|head|item)/icon/\1(\d\d)\.png", 110, 110)
def _cloth_icon(cv, m):
    cloth_art.category_icon(cv, m.group(1), int(m.group(2)))


@rule(r"game/cloth/hat/image/hat(\d\d)\.png", *cloth_art.SLOT_SIZES["hat"])
def _hat_image(cv, m):
    cloth_art.hat(cv, int(m.group(1)))


@rule(r"game/cloth/head/image/head(\d\d)\.png", *cloth_art.SLOT_SIZES["touding"])
def _head_image(cv, m):
    cloth_art.head_piece(cv, int(m.group(1)))


for _part in ("arml", "armr", "body", "legl", "legr"):
    _w, _h = cloth_art.SLOT_SIZES[_part]
    _RULES.append((re.compile(r"game/cloth/cloth/image/cloth(\d\d)_%s\.png$" % _part), _w, _h,
                   lambda cv, m, p=_part: cloth_art.outfit(cv, int(m.group(1)), p)))
for _part in ("peijian", "aeml1", "armr2", "sanjian"):
    _w, _h = cloth_art.SLOT_SIZES[_part]
    _RULES.append((re.compile(r"game/cloth/item/image/item(\d\d)_%s\.png$" % _part), _w, _h,
                   lambda cv, m, p=_part: cloth_art.accessory(cv, int(m.group(1)), p)))


# Disease marks and the tools' small pictures -------------------------------------------------------

from . import marks  # noqa: E402

for _pattern, _w, _h, _fn in marks.RULES:
    _RULES.append((re.compile(_pattern + "$"), _w, _h, _fn))


# Task board, check list, upgrade and dress-up screens -----------------------------------------------

import cairo as _cairo  # noqa: E402

@picture("game/task/ui/card.png", 880, 620)
def _task_card(cv):
    art.panel(cv, d.CREAM, d.GREEN, 44, header=d.MINT)
    cv.text("Today's patients", cv.w / 2, 56, 40, d.WHITE, shade(d.GREEN, 0.6))


@picture("game/task/ui/calendar.png", 250, 250)
def _calendar(cv):
    cv.rounded_rect(8, 14, 234, 228, 24)
    cv.paint(d.WHITE, d.GREY, 4, gradient=False)
    cv.ctx.save()
    cv.rounded_rect(8, 14, 234, 228, 24)
    cv.ctx.clip()
    cv.ctx.rectangle(8, 14, 234, 64)
    cv.flat(d.RED)
    cv.ctx.restore()
    for x in (70, 180):
        cv.rounded_rect(x - 8, 2, 16, 30, 8)
        cv.paint(d.GREY)


@picture("game/task/ui/window.png", 440, 320)
def _window_frame(cv):
    cv.rounded_rect(4, 4, cv.w - 8, cv.h - 8, 40)
    cv.paint(d.CREAM, d.TAN, 6, gradient=False)
    cv.ctx.set_operator(_cairo.OPERATOR_CLEAR)
    cv.rounded_rect(70, 60, 300, 200, 20)
    cv.ctx.fill()
    cv.ctx.set_operator(_cairo.OPERATOR_OVER)
    cv.rounded_rect(70, 60, 300, 200, 20)
    cv.stroke(d.BROWN, 10)
    cv.line([(220, 60), (220, 260)], d.BROWN, 8)
    cv.line([(70, 160), (370, 160)], d.BROWN, 8)


_SKIES = {"morning": ((140, 210, 255), (255, 236, 200)), "noon": ((90, 180, 255), (170, 220, 255)),
          "evening": ((60, 50, 120), (240, 140, 110))}


@rule(r"game/task/ui/sky_(clear|cloud|rain)_(morning|noon|evening)\.png", 320, 220)
def _window_sky(cv, m):
    top, bottom = _SKIES[m.group(2)]
    if m.group(1) != "clear":
        top, bottom = shade(top, 0.8), shade(bottom, 0.85)
    g = _cairo.LinearGradient(0, 0, 0, cv.h)
    g.add_color_stop_rgb(0, *[c / 255.0 for c in top])
    g.add_color_stop_rgb(1, *[c / 255.0 for c in bottom])
    cv.ctx.set_source(g)
    cv.ctx.paint()
    cv.ellipse(160, 230, 220, 60)
    cv.flat((110, 190, 110))


@picture("game/task/ui/sun.png", 90, 90)
def _task_sun(cv):
    for i in range(8):
        a = math.radians(i * 45)
        cv.line([(45 + 30 * math.cos(a), 45 + 30 * math.sin(a)), (45 + 42 * math.cos(a), 45 + 42 * math.sin(a))],
                d.ORANGE, 5)
    cv.circle(45, 45, 24)
    cv.paint(d.YELLOW, d.ORANGE, 3)


@picture("game/task/ui/moon.png", 70, 70)
def _task_moon(cv):
    cv.circle(35, 35, 28)
    cv.paint((255, 244, 190), (230, 200, 120), 3)
    cv.eye(28, 34, 4, closed=True)
    cv.eye(44, 34, 4, closed=True)


@picture("game/task/ui/cloud.png", 70, 40)
def _task_cloud(cv):
    art.cloud(cv, 35, 21, 60, 26, d.WHITE)


_EXACT["game/task/ui/nextday.png"] = (250, 96, _labelled(d.ORANGE, "Next day", "play"))
_EXACT["game/task/ui/nextday_pressed.png"] = (250, 96, _labelled_pressed(d.ORANGE, "Next day", "play"))
_EXACT["game/task/ui/clipboard.png"] = (680, 560, lambda cv: art.panel(cv, d.WHITE, d.BROWN, 40, header=d.TAN))
_EXACT["game/task/ui/slot.png"] = (150, 150, lambda cv: (cv.circle(75, 75, 68), cv.paint(d.SKY, d.BLUE, 4)))


def _patient_button(cv, patient, state):
    colour = {"normal": d.SKY, "click": d.YELLOW, "disable": d.LIGHTGREY}[state]
    art.portrait(cv, patient, "sad" if state != "disable" else "flat", colour, sick=state == "normal")
    if state == "disable":
        cv.rounded_rect(6, 6, cv.w - 12, cv.h - 12, cv.w * 0.2)
        cv.flat(d.WHITE, 0.45)


for _patient, _realname, _age in PATIENTS:
    for _state in ("normal", "click", "disable"):
        _EXACT["game/task/%s_%s.png" % (_patient, _state)] = (
            120, 120, lambda cv, p=_patient, s=_state: _patient_button(cv, p, s))


@picture("game/upgrade/bg.png", WIDE_W, 768)
def _upgrade_bg(cv):
    _sky(cv, (150, 215, 255), (230, 246, 255))
    for x, y in ((120, 200), (360, 120), (860, 80), (1310, 150), (1560, 230)):
        art.cloud(cv, x, y, 220, 80)
    cv.ellipse(cv.w / 2.0, 900, 1200, 420)
    cv.paint((120, 200, 110), outline=False)


@picture("game/upgrade/title.png", 480, 90)
def _upgrade_title(cv):
    cv.text("My hospital", cv.w / 2.0, cv.h / 2.0, 56, d.WHITE, d.BLUE)


_EXACT["game/upgrade/reset.png"] = (96, 96, _round(d.ORANGE, "reset"))
_EXACT["game/upgrade/reset_pressed.png"] = (96, 96, _round(d.ORANGE, "reset", True))
_EXACT["game/upgrade/reset_disabled.png"] = (96, 96, lambda cv: art.round_button(cv, d.GREY, "reset",
                                                                                 disabled=True))


@picture("game/upgrade/line_back.png", 830, 24)
def _line_back(cv):
    cv.rounded_rect(2, 2, cv.w - 4, cv.h - 4, 10)
    cv.paint(d.LIGHTGREY, d.GREY, 3, gradient=False)


@picture("game/upgrade/line.png", 830, 24)
def _line(cv):
    cv.rounded_rect(2, 2, cv.w - 4, cv.h - 4, 10)
    cv.paint(d.YELLOW, d.ORANGE, 3)


@picture("game/upgrade/piece.png", 14, 60)
def _piece(cv):
    cv.rounded_rect(2, 2, 10, 56, 5)
    cv.flat(d.ORANGE)


@picture("game/upgrade/point.png", 40, 40)
def _point(cv):
    art.star(cv, 20, 21, 18)


def small_hospital(cv, level, coloured):
    floors = 1 + (level + 1) // 2
    wall = [d.CREAM, d.SKY, d.MINT, d.PINK, d.LILAC, d.YELLOW][level - 1] if coloured else d.LIGHTGREY
    roof = d.RED if coloured else d.GREY
    w, h = cv.w, cv.h
    fh = (h - 60) / 4.0
    bw = min(w * (0.5 + 0.08 * level), w - 30)  # the roof overhangs 10 on each side, plus its outline
    x0 = (w - bw) / 2.0
    for i in range(floors):
        y = h - 8 - (i + 1) * fh
        cv.rounded_rect(x0, y, bw, fh, 8)
        cv.paint(wall)
        for k in range(2 + level // 3):
            cv.rounded_rect(x0 + 10 + k * (bw - 20) / (2 + level // 3), y + fh * 0.25, 16, fh * 0.5, 4)
            cv.paint(d.SKY if coloured else d.GREY, width=2)
    top = h - 8 - floors * fh
    cv.polygon([(x0 - 10, top), (w / 2.0, top - 40), (x0 + bw + 10, top)])
    cv.paint(roof)
    cv.circle(w / 2.0, top - 14, 12)
    cv.paint(d.WHITE, roof, 3)


for _level in range(1, 7):
    _EXACT["game/upgrade/lv%d.png" % _level] = (150, 200, lambda cv, n=_level: small_hospital(cv, n, True))
    _EXACT["game/upgrade/lv%d_.png" % _level] = (150, 200, lambda cv, n=_level: small_hospital(cv, n, False))


# The dress-up room centres this picture on the window, under the doctor: the rug is at its centre.
@picture("game/cloth/ui/bg.png", WIDE_W, 768)
def _cloth_bg(cv):
    _sky(cv, (255, 230, 240), (250, 245, 255))
    for x in range(0, cv.w, 100):
        cv.ctx.rectangle(x, 0, 50, 560)
        cv.flat((255, 215, 230), 0.6)
    cv.ctx.rectangle(0, 560, cv.w, 208)
    cv.paint((230, 190, 150), outline=False)
    cv.ellipse(cv.w / 2.0 - 15, 610, 200, 48)
    cv.flat(d.WHITE, 0.5)


_EXACT["game/cloth/ui/mibbo_area.png"] = (260, 400, lambda cv: None)
_EXACT["game/cloth/ui/panel.png"] = (470, 560, lambda cv: art.panel(cv, d.CREAM, d.PINK, 36))
_EXACT["game/cloth/ui/slot.png"] = (120, 120, lambda cv: (cv.circle(60, 60, 54),
                                                          cv.paint(d.WHITE, d.PINK, 3, gradient=False)))
_EXACT["game/cloth/ui/tab_back.png"] = (130, 120, lambda cv: (cv.rounded_rect(4, 4, 122, 112, 30),
                                                              cv.paint(d.YELLOW, d.ORANGE, 5)))
_EXACT["game/cloth/ui/random.png"] = (110, 110, _round(d.PURPLE, "dice"))


# A category button: the glyph of the category's first item (the fourth accessory), without the
# item panel's frame, centred on the round button.
def _tab(category):
    def paint(cv):
        art.round_button(cv, d.PINK)
        glyph = cloth_art.category_glyph(category, 4 if category == "item" else 1)
        cv.ctx.save()
        cv.ctx.translate(cv.w / 2.0 - 36, cv.h / 2.0 - 38)
        cv.ctx.scale(0.8, 0.8)
        cv.ctx.set_source_surface(glyph.surface, 0, 0)
        cv.ctx.paint()
        cv.ctx.restore()
    return paint


for _category in ("hat", "head", "cloth", "item"):
    _EXACT["game/cloth/ui/tab_%s.png" % _category] = (120, 120, _tab(_category))


def _white_dot(cv):
    import cairo
    r = cv.w / 2.0
    g = cairo.RadialGradient(r, r, r * 0.6, r, r, r)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cv.ctx.set_source(g)
    cv.ctx.paint()


# The erasing brushes of the laser and the sponge: white where they erase.
_EXACT["dotWhite.png"] = (40, 40, _white_dot)
_EXACT["dotWhite2.png"] = (56, 56, _white_dot)

_EXACT["game/generic/closeup_card.png"] = (760, 600, lambda cv: art.panel(cv, d.CREAM, d.SKY, 44))
