"""Tool 3, the ear light: the light on its plate with its beam and hot spot, and the close-up of the
inside of the ear, a round view kept dark but for the light, with thirteen hiding places."""
import math

from .. import layouts, pictures
from .. import draw as d
from ..draw import shade
from ..layoutfile import button, image, panel, placeholder, screen_root, tap_area
from ..tool_contract import HOT_SPOT_TAG

TOOL = "game/treat/tools/p03/tool.png"
BEAM = "game/treat/tools/p03/beam.png"
INSIDE = "game/treat/observe/inside.png"
DARK = "game/treat/observe/dark.png"
LIGHT = "game/treat/observe/light.png"
RIM = "game/treat/observe/rim.png"
VIEW = 520      # diameter of the round view; the light (LIGHT_SIZE) reaches (VIEW - LIGHT_SIZE) / 2
LIGHT_SIZE = 200
CENTRE = (512, 384)

# Hiding places around the ear drum, all within the held light's reach (150) so that the light can
# stop right on each, and more than a quarter of the light's width (50) apart, so that it finds one
# at a time.
EAR_PLACES = [(0, 140), (-105, 98), (105, 98), (-149, 7), (149, 7), (-62, 41), (62, 41), (0, -28),
              (-118, -84), (118, -84), (-56, -131), (56, -131), (0, 77)]


@pictures.picture(TOOL, 120, 120)
def _ear_light(cv):
    """The handle below, the head across, the cone to the right with the bulb at its tip (108, 60)."""
    cv.rounded_rect(26, 62, 30, 52, 12)
    cv.paint(d.BLUE)
    cv.rounded_rect(10, 44, 60, 32, 14)
    cv.paint(d.LIGHTGREY, d.GREY, 3)
    cv.polygon([(66, 46), (104, 54), (104, 66), (66, 74)])
    cv.paint(d.WHITE, d.GREY, 3)
    cv.circle(108, 60, 8)
    cv.paint(d.YELLOW, d.ORANGE, 2)
    cv.shine(34, 52, 14, 4, 0.6)
    cv.circle(40, 60, 7)
    cv.paint(d.SKY, d.NAVY, 2)


@pictures.picture(BEAM, 130, 80)
def _beam(cv):
    cv.polygon([(0, 34), (130, 4), (130, 76), (0, 46)])
    cv.flat(d.YELLOW, 0.45)


@pictures.picture("game/treat/observe/ear.png", 50, 60)
def _ear_mark(cv):
    """The ear's place: a target for the hot spot, not painted (the patient's ear shows)."""


@pictures.picture(INSIDE, VIEW, VIEW)
def _inside(cv):
    r = VIEW / 2.0
    skin = (255, 186, 176)
    for i, factor in enumerate((1.0, 0.8, 0.62, 0.44)):
        cv.circle(r, r, (r - 4) * factor)
        cv.paint(shade(skin, 1.0 - 0.07 * i), shade(skin, 0.8), 4 if i == 0 else 0)
    cv.ellipse(r + 6, r + 4, 70, 56)
    cv.paint((250, 236, 220), (210, 170, 160), 4)
    cv.shine(r - 14, r - 16, 24, 10, 0.5)
    for k in range(14):
        a = math.radians(k * 360 / 14.0 + 9)
        x0, y0 = r + math.cos(a) * (r - 26), r + math.sin(a) * (r - 26)
        x1, y1 = r + math.cos(a + 0.05) * (r - 50), r + math.sin(a + 0.05) * (r - 50)
        cv.line([(x0, y0), (x1, y1)], shade(skin, 0.7), 3)


@pictures.picture(DARK, VIEW, VIEW)
def _dark(cv):
    cv.circle(VIEW / 2.0, VIEW / 2.0, VIEW / 2.0 - 1)
    cv.flat((18, 14, 28), 0.97)


@pictures.picture(LIGHT, LIGHT_SIZE, LIGHT_SIZE)
def _light(cv):
    """White where it erases the darkness: fully inside, fading at the edge."""
    import cairo
    r = LIGHT_SIZE / 2.0
    g = cairo.RadialGradient(r, r, r * 0.6, r, r, r)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cv.ctx.set_source(g)
    cv.ctx.paint()


@pictures.picture(RIM, VIEW + 60, VIEW + 60)
def _rim(cv):
    """The lens ring around the view."""
    c = (VIEW + 60) / 2.0
    cv.circle(c, c, c - 16)
    cv.stroke(shade(d.GREY, 0.7), 30)
    cv.circle(c, c, c - 16)
    cv.stroke(d.LIGHTGREY, 20)
    cv.ctx.new_path()
    cv.ctx.arc(c, c, c - 16, math.radians(200), math.radians(250))
    cv.stroke(d.WHITE, 6, 0.8)


@layouts.builder("game/json/p03.json")
def ear_light_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("tool", TOOL, 0, 0))
    icon.add(image("beam", BEAM, 48, 0, anchor=(0.0, 0.5), tag=1, ZOrder=-1, visible=False))
    icon.add(tap_area("hotspot", 36, -14, 28, 28, tag=HOT_SPOT_TAG))
    icon.add(image("rest", "game/treat/tools/rest.png", -30, -36, tag=2003, ZOrder=-2))
    root.add(icon)
    root.add(image("itemParam", TOOL, 300, 400, rotation=-15, scaleX=1.1, scaleY=1.1, visible=False))
    return root


@layouts.builder("game/json/p03_pop.json")
def ear_close_up():
    root = screen_root()
    x, y = CENTRE
    root.add(image("card", "game/generic/closeup_card.png", x, y, ZOrder=-1))
    root.add(image("inside", INSIDE, x, y))
    # Each bacterium turns a further 90 degrees: the places lean -90 give or take a little.
    for i, (dx, dy) in enumerate(EAR_PLACES, start=1):
        root.add(placeholder("bacteria%02d" % i, x + dx, y + dy, ZOrder=1, scaleX=0.8, scaleY=0.8,
                             rotation=-90 + (i * 17) % 40 - 20))
    # The code draws these two into the darkness (z-order 2) and keeps them hidden.
    root.add(image("blackBackGroud", DARK, x, y, ZOrder=3, visible=False))
    root.add(image("touch", LIGHT, x, y, ZOrder=4, visible=False))
    root.add(image("rim", RIM, x, y, ZOrder=5))
    root.add(button("close", "game/prepare/close.png", 860, 650, pressed="game/prepare/close_pressed.png",
                    ZOrder=6))
    return root
