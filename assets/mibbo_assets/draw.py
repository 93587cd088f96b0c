"""A small drawing library in one flat cartoon style: round shapes, soft darker outlines, a top light,
friendly faces. Colours are (r, g, b) tuples of 0 ... 255."""
import io
import math

import cairo

FONT = "Liberation Sans"

# A bright palette that reads well for children.
RED = (238, 82, 83)
PINK = (255, 159, 196)
ORANGE = (255, 159, 67)
YELLOW = (254, 211, 72)
GREEN = (72, 199, 116)
MINT = (120, 224, 196)
TEAL = (34, 166, 179)
BLUE = (84, 160, 255)
SKY = (160, 216, 255)
NAVY = (48, 57, 96)
PURPLE = (165, 94, 234)
LILAC = (205, 180, 250)
BROWN = (166, 110, 70)
TAN = (232, 190, 140)
SKIN = (255, 213, 170)
WHITE = (255, 255, 255)
CREAM = (255, 248, 231)
GREY = (170, 176, 190)
LIGHTGREY = (226, 230, 238)
DARK = (60, 54, 72)
BLACK = (30, 28, 36)


def shade(colour, factor):
    """Darker (factor < 1) or lighter (factor > 1, towards white) version of a colour."""
    if factor <= 1:
        return tuple(int(c * factor) for c in colour)
    t = factor - 1
    return tuple(int(c + (255 - c) * t) for c in colour)


def rgba(colour, alpha=1.0):
    return (colour[0] / 255.0, colour[1] / 255.0, colour[2] / 255.0, alpha)


class Canvas:
    """A transparent picture of w × h pixels with y growing downwards, as in picture files."""

    def __init__(self, w, h):
        self.w, self.h = int(math.ceil(w)), int(math.ceil(h))
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.w, self.h)
        self.ctx = cairo.Context(self.surface)
        self.ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        self.ctx.set_line_cap(cairo.LINE_CAP_ROUND)

    def png(self):
        self.surface.flush()
        buffer = io.BytesIO()
        self.surface.write_to_png(buffer)
        return buffer.getvalue()

    # Paths ---------------------------------------------------------------------------------------

    def rounded_rect(self, x, y, w, h, r):
        c = self.ctx
        r = max(0.0, min(r, w / 2.0, h / 2.0))
        c.new_sub_path()
        c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
        c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
        c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
        c.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
        c.close_path()

    def ellipse(self, cx, cy, rx, ry):
        c = self.ctx
        c.save()
        c.translate(cx, cy)
        c.scale(max(rx, 0.01), max(ry, 0.01))
        c.new_sub_path()
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.restore()

    def circle(self, cx, cy, r):
        self.ellipse(cx, cy, r, r)

    def polygon(self, points):
        c = self.ctx
        c.new_sub_path()
        c.move_to(*points[0])
        for p in points[1:]:
            c.line_to(*p)
        c.close_path()

    def star_path(self, cx, cy, outer, inner, points=5, turn=-90):
        pts = []
        for i in range(points * 2):
            r = outer if i % 2 == 0 else inner
            a = math.radians(turn + i * 180.0 / points)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polygon(pts)

    def heart_path(self, cx, cy, size):
        c = self.ctx
        s = size / 2.0
        c.new_sub_path()
        c.move_to(cx, cy + s * 0.9)
        c.curve_to(cx - s * 1.4, cy - s * 0.1, cx - s * 0.9, cy - s * 1.2, cx, cy - s * 0.45)
        c.curve_to(cx + s * 0.9, cy - s * 1.2, cx + s * 1.4, cy - s * 0.1, cx, cy + s * 0.9)
        c.close_path()

    def blob_path(self, cx, cy, rx, ry, bumps, depth=0.12, phase=0.0):
        """A soft lumpy round shape (clouds, bushes, hair)."""
        c = self.ctx
        c.new_sub_path()
        steps = 96
        for i in range(steps + 1):
            a = 2 * math.pi * i / steps
            k = 1 + depth * math.cos(bumps * a + phase)
            x, y = cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)
            if i == 0:
                c.move_to(x, y)
            else:
                c.line_to(x, y)
        c.close_path()

    # Painting ------------------------------------------------------------------------------------

    def paint(self, fill, outline=None, width=None, gradient=True, alpha=1.0, bounds=None):
        """Fills the current path with a soft top-lit gradient and strokes it with a darker outline."""
        c = self.ctx
        x0, y0, x1, y1 = bounds or c.fill_extents()
        if gradient and y1 > y0:
            g = cairo.LinearGradient(0, y0, 0, y1)
            g.add_color_stop_rgba(0, *rgba(shade(fill, 1.18), alpha))
            g.add_color_stop_rgba(1, *rgba(shade(fill, 0.93), alpha))
            c.set_source(g)
        else:
            c.set_source_rgba(*rgba(fill, alpha))
        if outline is False:
            c.fill()
            return
        c.fill_preserve()
        c.set_source_rgba(*rgba(outline or shade(fill, 0.62), alpha))
        c.set_line_width(width if width is not None else max(2.0, min(self.w, self.h) * 0.03))
        c.stroke()

    def flat(self, colour, alpha=1.0):
        self.ctx.set_source_rgba(*rgba(colour, alpha))
        self.ctx.fill()

    def stroke(self, colour, width, alpha=1.0):
        self.ctx.set_source_rgba(*rgba(colour, alpha))
        self.ctx.set_line_width(width)
        self.ctx.stroke()

    def shine(self, cx, cy, rx, ry, alpha=0.45):
        """The white gloss spot of the top light."""
        self.ellipse(cx, cy, rx, ry)
        self.flat(WHITE, alpha)

    def line(self, points, colour, width, alpha=1.0):
        c = self.ctx
        c.new_path()
        c.move_to(*points[0])
        for p in points[1:]:
            c.line_to(*p)
        self.stroke(colour, width, alpha)

    def curve(self, p0, p1, p2, p3, colour, width, alpha=1.0):
        c = self.ctx
        c.new_path()
        c.move_to(*p0)
        c.curve_to(*p1, *p2, *p3)
        self.stroke(colour, width, alpha)

    # Text ----------------------------------------------------------------------------------------

    def text(self, s, cx, cy, size, colour=WHITE, outline=None, bold=True, width=None):
        """Text centred on (cx, cy); with an outline colour it gets a rounded border."""
        c = self.ctx
        c.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                           cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
        c.set_font_size(size)
        if width:
            ext = c.text_extents(s)
            if ext.x_advance > width:
                c.set_font_size(size * width / ext.x_advance)
        ext = c.text_extents(s)
        x = cx - ext.x_advance / 2.0
        y = cy + (ext.height / 2.0) - (ext.height + ext.y_bearing)
        c.new_path()
        c.move_to(x, y)
        c.text_path(s)
        if outline:
            c.set_source_rgba(*rgba(outline))
            c.set_line_width(max(2.0, size * 0.16))
            c.stroke_preserve()
        c.set_source_rgba(*rgba(colour))
        c.fill()

    # Faces ---------------------------------------------------------------------------------------

    def eye(self, cx, cy, r, look=(0.0, 0.0), closed=False, colour=BLACK):
        if closed:
            self.curve((cx - r, cy), (cx - r * 0.5, cy + r * 0.7), (cx + r * 0.5, cy + r * 0.7), (cx + r, cy),
                       colour, max(2.0, r * 0.35))
            return
        self.ellipse(cx, cy, r, r * 1.12)
        self.paint(WHITE, shade(colour, 1.0), max(1.5, r * 0.16), gradient=False)
        px, py = cx + look[0] * r * 0.35, cy + look[1] * r * 0.35
        self.circle(px, py, r * 0.58)
        self.flat(colour)
        self.circle(px - r * 0.2, py - r * 0.22, r * 0.2)
        self.flat(WHITE)

    def mouth(self, cx, cy, w, kind="smile", colour=DARK):
        lw = max(2.0, w * 0.12)
        if kind == "smile":
            self.curve((cx - w / 2, cy), (cx - w / 4, cy + w * 0.45), (cx + w / 4, cy + w * 0.45), (cx + w / 2, cy),
                       colour, lw)
        elif kind == "sad":
            self.curve((cx - w / 2, cy + w * 0.25), (cx - w / 4, cy - w * 0.15), (cx + w / 4, cy - w * 0.15),
                       (cx + w / 2, cy + w * 0.25), colour, lw)
        elif kind == "open":
            self.ellipse(cx, cy + w * 0.1, w * 0.42, w * 0.36)
            self.paint((150, 40, 60), colour, lw * 0.7, gradient=False)
            self.ellipse(cx, cy + w * 0.3, w * 0.22, w * 0.12)
            self.flat(PINK)
        elif kind == "o":
            self.ellipse(cx, cy, w * 0.2, w * 0.24)
            self.paint((150, 40, 60), colour, lw * 0.7, gradient=False)
        elif kind == "grin":
            self.ctx.new_path()
            self.ctx.move_to(cx - w / 2, cy)
            self.ctx.curve_to(cx - w / 4, cy + w * 0.6, cx + w / 4, cy + w * 0.6, cx + w / 2, cy)
            self.ctx.close_path()
            self.paint((150, 40, 60), colour, lw * 0.7, gradient=False)
        elif kind == "flat":
            self.line([(cx - w / 2, cy), (cx + w / 2, cy)], colour, lw)

    def cheeks(self, cx, cy, gap, r):
        for sx in (-1, 1):
            self.ellipse(cx + sx * gap, cy, r, r * 0.65)
            self.flat(PINK, 0.7)

    def face(self, cx, cy, size, mood="smile", skin=None, look=(0.0, 0.0)):
        """A friendly face on whatever head is already drawn."""
        gap, r = size * 0.22, size * 0.11
        closed = mood == "sleep"
        self.eye(cx - gap, cy - size * 0.05, r, look, closed)
        self.eye(cx + gap, cy - size * 0.05, r, look, closed)
        self.cheeks(cx, cy + size * 0.14, size * 0.34, size * 0.08)
        self.mouth(cx, cy + size * 0.2, size * 0.3, "smile" if mood == "sleep" else mood)
