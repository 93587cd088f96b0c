"""The desktop shell's launch picture, shown from the first frame until the game's splash is done:
the title's sky and road, the hospital and the game's name. It is as wide as the backgrounds."""
from . import art
from . import draw as d
from . import pictures
from .pictures import picture


@picture("shell/launch.png", pictures.WIDE_W, 768)
def _launch(cv):
    c = cv.ctx
    c.save()
    pictures.title_background(cv)
    c.restore()
    hospital = d.Canvas(330, 420)
    pictures.small_hospital(hospital, 6, True)
    c.set_source_surface(hospital.surface, cv.w / 2.0 - 165, 225)
    c.paint()
    art.icon(cv, "cross", cv.w / 2.0, 225 + 420 - 8 - 4 * (420 - 60) / 4.0 - 14, 16, d.RED)
    cv.rounded_rect(cv.w / 2.0 - 260, 40, 520, 170, 40)
    cv.paint(d.WHITE, d.BLUE, 8)
    cv.text("Mibbo", cv.w / 2.0, 100, 84, d.ORANGE, d.BROWN)
    cv.text("Hospital", cv.w / 2.0, 170, 56, d.BLUE, d.NAVY)
    art.heart(cv, cv.w / 2.0 + 245, 55, 70, d.RED)
