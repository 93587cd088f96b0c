"""The framework's own pictures, the round buttons and the helpers the scenes share: screen-wide
canvases, skies and labelled buttons."""
from .. import art
from .. import draw as d
from .registry import _EXACT, picture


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


# Backgrounds, floors, walls and skies span the widest screen shape (19.5:9 at 768 high is 1664
# wide) with a margin, centred on the 1024 design width; scenery placed for the 1363 wide 16:9
# picture keeps its place through the offset of the canvas centre.
WIDE_W = 1680


def _wide(cv):
    """Shifts the canvas so that x counts as on the 1363 wide picture; returns the offset."""
    dx = (cv.w - 1363) / 2.0
    cv.ctx.translate(dx, 0)
    return dx


def _sky(cv, top, bottom):
    import cairo
    g = cairo.LinearGradient(0, 0, 0, cv.h)
    g.add_color_stop_rgb(0, *[c / 255.0 for c in top])
    g.add_color_stop_rgb(1, *[c / 255.0 for c in bottom])
    cv.ctx.set_source(g)
    cv.ctx.paint()


def _labelled(colour, label, glyph):
    return lambda cv: art.pill_button(cv, colour, label, glyph)


def _labelled_pressed(colour, label, glyph):
    return lambda cv: art.pill_button(cv, colour, label, glyph, pressed=True)
