"""The acne treatment (tool 42): the pimple pen on its plate, the close-up of the wolf's face with six
pimples, the pen and the cream box used there, and the pictures the pimples turn into."""
from .. import art
from .. import draw as d
from .. import layouts, pictures
from ..draw import shade
from ..layoutfile import button, image, panel, screen_root, tap_area
from ..tool_contract import HOT_SPOT_TAG

FACE = (470, 380)
FACE_R = 200
# Pimples on the cheeks and the forehead, from the face's centre.
PIMPLES = [(-130, -20), (-95, -80), (-150, -95), (130, -20), (95, -80), (150, -95)]
PEN = (820, 260)
BOX = (820, 220)


def pen(cv, cx, cy, length):
    """The pimple pen standing up, its round tip at the top."""
    w = length * 0.22
    cv.rounded_rect(cx - w / 2, cy - length * 0.3, w, length * 0.8, w * 0.4)
    cv.paint(d.MINT, shade(d.MINT, 0.6), 3)
    cv.rounded_rect(cx - w * 0.35, cy - length * 0.46, w * 0.7, length * 0.2, w * 0.3)
    cv.paint(d.WHITE, d.GREY, 3)
    cv.circle(cx, cy - length * 0.47, w * 0.28)
    cv.paint(d.SKY, d.BLUE, 2)
    art.star(cv, cx, cy + length * 0.15, w * 0.3, d.WHITE)


@pictures.picture("game/treat/tools/p42/pen.png", 60, 160)
def _pen_icon(cv):
    pen(cv, 30, 84, 150)


@pictures.picture("game/treat/tools/p42/bigpen.png", 80, 220)
def _big_pen(cv):
    pen(cv, 40, 116, 210)


@pictures.picture("game/treat/tools/p42/box.png", 150, 120)
def _cream_box(cv):
    cv.rounded_rect(14, 40, 122, 74, 18)
    cv.paint(d.LILAC, d.PURPLE, 4)
    cv.rounded_rect(8, 22, 134, 26, 10)
    cv.paint(d.PURPLE)
    art.star(cv, 75, 78, 20, d.YELLOW)


@pictures.picture("game/treat/tools/p42/face.png", 2 * FACE_R + 100, 2 * FACE_R + 120)
def _face(cv):
    """The sad wolf's head, its ears within the picture (the head's centre is the picture's)."""
    art.head(cv, "wolf", cv.w / 2.0, cv.h / 2.0, FACE_R, sick=True)


@pictures.picture("game/treat/acne/acne.png", 60, 50)
def _acne_small(cv):
    for x, y, r in ((18, 20, 8), (38, 16, 7), (30, 34, 9)):
        cv.circle(x, y, r)
        cv.paint((240, 90, 100), (190, 50, 70), 2)


@pictures.picture("game/treat/acne/big.png", 64, 64)
def _pimple(cv):
    cv.circle(32, 34, 26)
    cv.paint((255, 120, 120), (200, 60, 80), 3, alpha=0.9)
    cv.circle(32, 32, 10)
    cv.paint((255, 240, 200), (230, 190, 140), 2)
    cv.shine(26, 22, 6, 4, 0.7)


@pictures.picture("game/treat/acne/shadow.png", 64, 64)
def _pimple_shadow(cv):
    cv.circle(32, 34, 20)
    cv.flat((255, 170, 170), 0.45)


@pictures.picture("game/treat/skinCream/face.png", 64, 64)
def _cream_dab(cv):
    cv.blob_path(32, 34, 24, 18, 5, 0.14)
    cv.paint(d.WHITE, d.LIGHTGREY, 2, gradient=False)
    cv.shine(26, 28, 8, 4, 0.8)


@pictures.picture("game/treat/skinCream/hand.png", 70, 70)
def _cream_on_finger(cv):
    """The fingertip with cream that the box gives: what touches the skin."""
    cv.rounded_rect(20, 10, 30, 56, 15)
    cv.paint(d.SKIN, shade(d.SKIN, 0.7), 3)
    cv.blob_path(35, 18, 17, 11, 5, 0.12)
    cv.paint(d.WHITE, d.LIGHTGREY, 2, gradient=False)


@layouts.builder("game/json/p42.json")
def acne_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("tool", "game/treat/tools/p42/pen.png", 0, 0, rotation=30))
    icon.add(tap_area("hotspot", 20, 45, 40, 40, tag=HOT_SPOT_TAG))  # the tip
    icon.add(image("rest", "game/treat/tools/rest.png", 40, -50, tag=2042, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", "game/treat/tools/p42/pen.png", 300, 400, visible=False))
    return root


@layouts.builder("game/json/p42_wolf.json")
def acne_close_up():
    root = screen_root()
    root.add(image("card", "game/generic/closeup_card.png", 512, 384, ZOrder=-1))
    root.add(image("face", "game/treat/tools/p42/face.png", FACE[0], FACE[1]))
    for n, (x, y) in enumerate(PIMPLES, start=1):
        root.add(image("acne%02d" % n, "game/treat/acne/big.png", FACE[0] + x, FACE[1] + y, ZOrder=1))
    antiacne = image("antiacne", "game/treat/tools/p42/bigpen.png", PEN[0], PEN[1], ZOrder=5)
    antiacne.add(tap_area("touchLayer", 20, 190, 40, 40, tag=HOT_SPOT_TAG))  # the pen's tip
    root.add(antiacne)
    box = image("box", "game/treat/tools/p42/box.png", BOX[0], BOX[1], ZOrder=5)
    box.add(image("dab", "game/treat/skinCream/hand.png", 75, 140, tag=HOT_SPOT_TAG))
    root.add(box)
    root.add(button("close", "game/prepare/close.png", 850, 640, pressed="game/prepare/close_pressed.png",
                    ZOrder=6))
    return root
