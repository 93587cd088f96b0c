"""The tooth drill (tool 39): the drill on its plate, the close-up of the monster's open mouth with
cracked teeth, the cracks, and the transparent grip the drill skeleton rides on in the close-up."""
from .. import art
from .. import draw as d
from .. import layouts, pictures
from ..draw import shade
from ..layoutfile import button, image, panel, screen_root, tap_area
from ..tool_contract import HOT_SPOT_TAG

# Teeth of the close-up from the mouth's centre: three above, three below; cracks on three of them.
TEETH = [(-150, 80), (0, 86), (150, 80), (-150, -80), (0, -86), (150, -80)]
CRACKED = [0, 4, 2]
MOUTH = (470, 400)
DRILL_SCALE = 1.5  # of the drill skeleton in the close-up
GRIP = (200, 130)
DRILL_TIP = (52 * DRILL_SCALE, 0)  # from the drill skeleton's root, which sits at the grip's centre


def drill(cv):
    """The dentist's drill of 120 x 120 with its bit at the right middle (112, 60), the picture's
    centre being the drill skeleton's root."""
    cv.rounded_rect(14, 44, 78, 32, 15)
    cv.paint(d.SKY, d.BLUE, 3)
    cv.rounded_rect(86, 52, 10, 16, 4)
    cv.paint(d.LIGHTGREY, d.GREY, 2)
    cv.polygon([(94, 56), (112, 60), (94, 64)])
    cv.paint(d.WHITE, d.GREY, 2)
    cv.rounded_rect(26, 70, 26, 44, 9)
    cv.paint(d.BLUE)
    cv.line([(34, 112), (34, 118)], d.GREY, 4)
    for x in (30, 44, 58):
        cv.circle(x, 60, 4)
        cv.flat(d.WHITE, 0.8)
    cv.shine(40, 50, 22, 4, 0.55)


@pictures.picture("game/treat/tools/p39/drill.png", 120, 120)
def _drill_icon(cv):
    drill(cv)


@pictures.picture("game/treat/tools/p39/mouth.png", 560, 420)
def _mouth(cv):
    skin = art.looks("monster")["skin"]
    cv.ellipse(280, 210, 270, 200)
    cv.paint(skin, shade(skin, 0.6), 6)
    cv.ellipse(280, 210, 225, 160)
    cv.paint((110, 40, 70), (190, 80, 100), 12, gradient=False)
    cv.ellipse(280, 290, 110, 46)
    cv.flat(d.PINK)
    for x, y in TEETH:
        cx, cy = 280 + x, 210 - y
        cv.rounded_rect(cx - 55, cy - 52, 110, 104, 34)
        cv.paint(d.WHITE, (200, 200, 215), 4)
        cv.shine(cx - 22, cy - 22, 12, 20, 0.6)


@pictures.rule(r"game/treat/crack/crack(\d\d)\.png", 60, 76)
def _crack(cv, m):
    n = int(m.group(1))
    lean = [0, 8, -8][(n - 1) % 3]
    cv.line([(30 + lean, 4), (22, 24), (36, 38), (24, 56), (32 - lean, 72)], d.DARK, 6)
    cv.line([(36, 38), (48, 44)], d.DARK, 4)
    cv.polygon([(28 + lean, 2), (40 + lean, 2), (32 + lean, 12)])
    cv.flat(shade(d.DARK, 1.3))


@pictures.picture("game/treat/tools/p39/grip.png", GRIP[0], GRIP[1])
def _grip(cv):
    """Nothing to see: the area the finger takes the drill by."""


@layouts.builder("game/json/p39.json")
def drill_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("tool", "game/treat/tools/p39/drill.png", 0, 0, scaleX=1.3, scaleY=1.3))
    icon.add(tap_area("hotspot", 40, -20, 40, 40, tag=HOT_SPOT_TAG))  # the bit
    icon.add(image("rest", "game/treat/tools/rest.png", 40, -40, tag=2039, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", "game/treat/tools/p39/drill.png", 300, 400, rotation=-30, visible=False))
    return root


@layouts.builder("game/json/p39_monster.json")
def drill_close_up():
    root = screen_root()
    root.add(image("card", "game/generic/closeup_card.png", 512, 384, ZOrder=-1))
    root.add(image("mouth", "game/treat/tools/p39/mouth.png", MOUTH[0], MOUTH[1]))
    for n, tooth in enumerate(CRACKED, start=1):
        x, y = TEETH[tooth]
        root.add(image("crack%02d" % n, "game/treat/crack/crack%02d.png" % n, MOUTH[0] + x, MOUTH[1] + y,
                       ZOrder=1))
    grip = image("tool", "game/treat/tools/p39/grip.png", 800, 200, ZOrder=5)
    grip.add(tap_area("tip", GRIP[0] / 2.0 + DRILL_TIP[0] - 12, GRIP[1] / 2.0 + DRILL_TIP[1] - 12, 24, 24,
                      tag=HOT_SPOT_TAG))
    root.add(grip)
    root.add(button("close", "game/prepare/close.png", 850, 640, pressed="game/prepare/close_pressed.png",
                    ZOrder=6))
    return root
