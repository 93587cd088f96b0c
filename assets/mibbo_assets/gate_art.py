"""The desktop shell's own pictures: the grown-up question before a way out of the game and the page
for parents. Texts that change (the number in words, notes) are labels drawn by the shell; what is
drawn here carries no words a child could use to answer."""
from . import art
from . import draw as d
from .pictures import picture

KEY_COLOURS = [d.BLUE, d.GREEN, d.ORANGE, d.PURPLE, d.TEAL, d.RED, d.PINK, d.YELLOW, d.MINT, d.LILAC]
BUTTONS = {
    # name: (width, colour, label, glyph)
    "contact": (300, d.BLUE, "Contact us", "mail"),
    "website": (300, d.TEAL, "Our website", "info"),
    "restart": (420, d.ORANGE, "Start again from day 1", "reset"),
    "yes": (340, d.RED, "Yes, start again", None),
    "no": (340, d.GREEN, "No, keep playing", None),
}


@picture("shell/gate/card.png", 720, 600)
def _gate_card(cv):
    art.panel(cv, d.CREAM, d.BLUE, 40, header=d.BLUE)
    art.icon(cv, "parents", 80, 55, 56, d.WHITE)


@picture("shell/parents/page.png", 920, 700)
def _parents_page(cv):
    art.panel(cv, d.CREAM, d.TEAL, 44, header=d.TEAL)
    art.icon(cv, "parents", 86, 55, 56, d.WHITE)
    for y in (250, 430):
        cv.line([(60, y), (cv.w - 60, y)], d.LIGHTGREY, 3)


@picture("shell/parents/question.png", 760, 420)
def _question(cv):
    art.panel(cv, d.WHITE, d.ORANGE, 40, header=d.ORANGE)
    art.icon(cv, "reset", 80, 55, 50, d.WHITE)


for _n in range(10):
    @picture("shell/gate/key%d.png" % _n, 104, 104)
    def _key(cv, n=_n):
        art.round_button(cv, KEY_COLOURS[n])
        cv.text(str(n), cv.w / 2.0, cv.h / 2.0, 50, d.WHITE, d.shade(KEY_COLOURS[n], 0.5))


@picture("shell/gate/slot.png", 84, 104)
def _slot(cv):
    cv.rounded_rect(6, 6, cv.w - 12, cv.h - 12, 18)
    cv.paint(d.WHITE, d.BLUE, 4, gradient=False)


@picture("shell/close.png", 88, 88)
def _close(cv):
    art.round_button(cv, d.RED, glyph="close")


for _name in ("music", "sound"):
    @picture("shell/parents/%s.png" % _name, 88, 88)
    def _switch_icon(cv, name=_name):
        art.round_button(cv, d.PURPLE if name == "music" else d.BLUE, glyph="music" if name == "music" else None)
        if name == "sound":
            _speaker(cv, cv.w / 2.0, cv.h / 2.0, 26)


def _speaker(cv, cx, cy, s):
    cv.polygon([(cx - s, cy - s * 0.35), (cx - s * 0.45, cy - s * 0.35), (cx + s * 0.15, cy - s * 0.9),
                (cx + s * 0.15, cy + s * 0.9), (cx - s * 0.45, cy + s * 0.35), (cx - s, cy + s * 0.35)])
    cv.flat(d.WHITE)
    for r in (0.55, 0.95):
        cv.ctx.new_path()
        cv.ctx.arc(cx + s * 0.2, cy, s * r, -0.9, 0.9)
        cv.stroke(d.WHITE, s * 0.16)


for _state in ("on", "off"):
    @picture("shell/parents/switch_%s.png" % _state, 150, 76)
    def _switch(cv, on=(_state == "on")):
        w, h = cv.w, cv.h
        cv.rounded_rect(6, 6, w - 12, h - 12, (h - 12) / 2.0)
        cv.paint(d.GREEN if on else d.GREY, width=4, gradient=False)
        knob = w - 6 - (h - 12) / 2.0 if on else 6 + (h - 12) / 2.0
        cv.circle(knob, h / 2.0, (h - 12) / 2.0 - 5)
        cv.paint(d.WHITE, d.DARK, 2, gradient=False)


for _name, (_w, _colour, _label, _glyph) in BUTTONS.items():
    @picture("shell/parents/button_%s.png" % _name, _w, 84)
    def _button(cv, colour=_colour, label=_label, glyph=_glyph):
        art.pill_button(cv, colour, label=label, glyph=glyph)
