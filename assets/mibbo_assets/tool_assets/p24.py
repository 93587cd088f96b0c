"""Tool 24, the heart monitor and pacemaker: the probe on its plate, the ECG screen that comes up beside
the patient (its trace is the scan skeleton, shown through the screen's window), the flash over the
heart at each beat and the pacemaker (the pacemaker skeleton draws it once it is in play)."""
from .. import art, layouts, pictures
from .. import draw as d
from ..rig import Rig
from ..draw import shade
from ..layoutfile import image, label, panel, screen_root

PROBE = "game/treat/tools/p24/probe.png"
REST = "game/treat/tools/p24/tool.png"
BADGE = "game/treat/tools/p24/badge.png"
SCREEN = "game/treat/tools/p24/screen.png"
DISPLAY = "game/treat/tools/p24/display.png"
HEART = "game/treat/tools/p24/heart.png"
FLASH = "game/treat/tools/p24/flash.png"
PACEMAKER = "game/treat/tools/p24/pacemaker.png"
SPARKLE = "game/treat/tools/rest.png"

SCREEN_W, SCREEN_H = 320, 236
WINDOW = (22, 38, 276, 136)  # x, y (from the bottom), w, h of the screen's see-through window
TRACE_W = 80  # one beat's trace; it runs across the window in a second
PACEMAKER_SIZE = 110
TRACE_GREEN = (110, 255, 150)


def probe(cv):
    """The ECG probe: a handle from the lower left up to the round chest piece in the top right corner
    (the corner that has to touch the heart)."""
    s = cv.w / 120.0
    c = cv.ctx
    c.save()
    c.scale(s, s)
    cv.curve((8, 116), (20, 96), (30, 88), (44, 78), d.NAVY, 7)
    cv.line([(40, 82), (74, 48)], shade(d.TEAL, 0.7), 16)
    cv.line([(40, 82), (74, 48)], d.TEAL, 11)
    cv.circle(90, 30, 24)
    cv.paint(d.LIGHTGREY, d.GREY, 4)
    cv.circle(90, 30, 13)
    cv.paint(d.SKY, d.BLUE, 3)
    art.heart(cv, 90, 31, 14, d.RED)
    c.restore()


def pacemaker(cv):
    """A rounded silver box with a red heart and a lead at its top."""
    w, h = cv.w, cv.h
    cv.curve((w * 0.5, h * 0.14), (w * 0.55, 2), (w * 0.8, 2), (w * 0.9, h * 0.08), d.RED, 5)
    cv.rounded_rect(8, h * 0.14, w - 16, h * 0.78, 26)
    cv.paint(d.LIGHTGREY, d.GREY, 4)
    cv.rounded_rect(18, h * 0.22, w - 36, h * 0.62, 18)
    cv.paint(d.WHITE, d.LIGHTGREY, 2, gradient=False)
    art.heart(cv, w / 2.0, h * 0.53, w * 0.42, d.RED)
    cv.shine(w * 0.34, h * 0.3, w * 0.12, h * 0.05, 0.6)


def _trace(colour, spike):
    def paint(cv):
        mid = cv.h / 2.0
        points = [(0, mid), (cv.w * 0.3, mid), (cv.w * 0.38, mid + spike * 0.25), (cv.w * 0.46, mid - spike),
                  (cv.w * 0.54, mid + spike), (cv.w * 0.62, mid), (cv.w, mid)]
        cv.line(points, colour, 4)
    return paint


def scan():
    """The ECG trace: aniStep1 to aniStep4 are ever stronger beats running across the window (each on
    its own track), aniStep5 the steady line under them."""
    w, h = WINDOW[2], WINDOW[3]
    rig = Rig("scan", w, h)
    run = (w - TRACE_W) / 2.0  # the bones start at the middle; a beat runs from -run to run
    colours = [shade(TRACE_GREEN, 0.7), shade(TRACE_GREEN, 0.85), TRACE_GREEN, d.YELLOW, TRACE_GREEN]
    for step in range(1, 6):
        bone = rig.bone("beat%d" % step, "root", 0, 0)
        spike = 10 + step * 13 if step < 5 else 0
        rig.part("beat%d" % step, bone, "beat%d" % step, TRACE_W, h - 16, _trace(colours[step - 1], spike),
                 shown=step == 5)
        anim = "aniStep%d" % step
        rig.show(anim, "beat%d" % step, [(0, "beat%d" % step)])
        rig.translate(anim, bone, [(0, -run, 0), (1.0, run, 0)])
        rig.colour(anim, "beat%d" % step, [(0, "ffffff00"), (0.1, "ffffffff"), (0.85, "ffffffff"),
                                           (1.0, "ffffff00")])
    return rig


@pictures.picture(REST, 120, 120)
def _rest(cv):
    """The probe lying on its plate with its coiled cable."""
    cv.ctx.new_path()
    cv.ctx.arc(46, 80, 24, 0, 6.1)
    cv.stroke(d.NAVY, 6)
    probe(cv)


@pictures.picture(PROBE, 120, 120)
def _probe(cv):
    probe(cv)


@pictures.picture(BADGE, 56, 50)
def _badge(cv):
    art.heart(cv, 28, 26, 50, d.PINK)
    cv.line([(6, 26), (18, 26), (23, 14), (30, 38), (35, 26), (50, 26)], d.WHITE, 4)


@pictures.picture(SCREEN, SCREEN_W, SCREEN_H)
def _screen(cv):
    """A monitor on a little stand; its window is left clear so the trace behind it shows."""
    w, h = cv.w, cv.h
    cv.rounded_rect(w / 2.0 - 30, h - 22, 60, 20, 8)
    cv.paint(d.GREY, shade(d.GREY, 0.7), 3)
    cv.rounded_rect(4, 4, w - 8, h - 24, 30)
    cv.paint(d.TEAL, shade(d.TEAL, 0.7), 6)
    x, y, ww, wh = WINDOW
    top = h - y - wh  # the canvas counts from the top
    cv.rounded_rect(x - 5, top - 5, ww + 10, wh + 10, 20)
    cv.flat(shade(d.TEAL, 0.6))
    cv.ctx.save()
    import cairo
    cv.ctx.set_operator(cairo.OPERATOR_CLEAR)
    cv.rounded_rect(x, top, ww, wh, 16)
    cv.ctx.fill()
    cv.ctx.restore()
    cv.text("BPM", w - 56, 32, 20, d.WHITE)
    for i, colour in enumerate((d.RED, d.YELLOW, d.GREEN)):
        cv.circle(30 + i * 22, 32, 7)
        cv.flat(colour)


@pictures.picture(DISPLAY, WINDOW[2], WINDOW[3])
def _display(cv):
    """The dark glass behind the trace, with a faint grid."""
    cv.rounded_rect(0, 0, cv.w, cv.h, 16)
    cv.flat((20, 40, 48))
    for x in range(20, cv.w, 30):
        cv.line([(x, 4), (x, cv.h - 4)], TRACE_GREEN, 1, 0.18)
    for y in range(15, cv.h, 30):
        cv.line([(4, y), (cv.w - 4, y)], TRACE_GREEN, 1, 0.18)


@pictures.picture(HEART, 44, 40)
def _heart(cv):
    art.heart(cv, 22, 20, 40, d.RED)


@pictures.picture(FLASH, 170, 160)
def _flash(cv):
    """The glow over the heart at each beat: a soft heart with rays."""
    import math
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        cv.line([(85 + 58 * math.cos(a), 80 + 54 * math.sin(a)), (85 + 78 * math.cos(a), 80 + 74 * math.sin(a))],
                d.YELLOW, 6, 0.9)
    cv.heart_path(85, 80, 110)
    cv.flat(d.PINK, 0.55)
    art.heart(cv, 85, 80, 70, d.RED)
    cv.shine(72, 66, 12, 7, 0.7)


@pictures.picture(PACEMAKER, PACEMAKER_SIZE, PACEMAKER_SIZE)
def _pacemaker(cv):
    pacemaker(cv)


@layouts.builder("game/json/p24.json")
def heart_monitor_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("restLook", REST, 0, 0, tag=1))
    icon.add(image("probeLook", PROBE, 0, 0, tag=2, visible=False))
    icon.add(image("cable", BADGE, -34, 30, tag=10, ZOrder=1))
    icon.add(image("rest", SPARKLE, 36, -36, tag=2024, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", PROBE, 300, 400, visible=False))
    # The screen's final place is 200 units to the left, beside the patient's head.
    screen = image("screen", SCREEN, 955, 545)
    x, y, ww, wh = WINDOW
    screen.add(image("display", DISPLAY, x + ww / 2.0, y + wh / 2.0, ZOrder=-2))
    screen.add(image("heart", HEART, 150, 200, ZOrder=1))
    screen.add(label("rate", "0", 210, 200, 34, TRACE_GREEN, tag=7, ZOrder=1))
    root.add(screen)
    root.add(image("bone", FLASH, 512, 400))
    root.add(image("pacemaker", PACEMAKER, 300, -100))
    return root
