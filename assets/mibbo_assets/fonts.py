"""Fonts: the "Arial" stand-in for text labels and a bitmap font for counters (BMFont text format)."""
import cairo

from . import draw as d
from . import output

TTF = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
CHARS = "".join(chr(c) for c in range(32, 127))
SIZE = 44
CELL_W, CELL_H = 40, 56
COLUMNS = 16


def arial(out):
    with open(TTF, "rb") as f:
        output.write(out, "fonts/arial.ttf", f.read())


def number_font(out, name="number"):
    """White bold glyphs with a dark border, one cell per character, and their .fnt description."""
    rows = (len(CHARS) + COLUMNS - 1) // COLUMNS
    page = d.Canvas(COLUMNS * CELL_W, 64 * ((rows * CELL_H + 63) // 64))
    c = page.ctx
    c.select_font_face(d.FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    c.set_font_size(SIZE)
    ascent, _descent, line_height, _mx, _my = c.font_extents()
    base = int(round(ascent)) + 3
    lines = []
    for i, ch in enumerate(CHARS):
        x, y = (i % COLUMNS) * CELL_W, (i // COLUMNS) * CELL_H
        ext = c.text_extents(ch)
        advance = int(round(ext.x_advance)) + 2
        gx = x + (CELL_W - ext.x_advance) / 2.0
        c.new_path()
        c.move_to(gx, y + base)
        c.text_path(ch)
        c.set_source_rgba(0.19, 0.22, 0.38, 1)
        c.set_line_width(5)
        c.stroke_preserve()
        c.set_source_rgba(1, 1, 1, 1)
        c.fill()
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=0 xadvance=%d page=0 chnl=15"
                     % (ord(ch), x, y, CELL_W, CELL_H, int(round((advance - CELL_W) / 2.0)), advance))
    head = ['info face="Liberation Sans" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 '
            'aa=1 padding=0,0,0,0 spacing=0,0' % SIZE,
            "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0"
            % (CELL_H, base, page.w, page.h),
            'page id=0 file="%s.png"' % name, "chars count=%d" % len(CHARS)]
    output.write(out, "fonts/%s.fnt" % name, ("\n".join(head + lines) + "\n").encode("ascii"))
    output.write(out, "fonts/%s.png" % name, page.png())


def write_all(out):
    arial(out)
    number_font(out)
