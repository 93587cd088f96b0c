"""The case card, the story pictures and the card buttons (shared with the completion card)."""
from .. import art, tools_art
from .. import draw as d
from ..catalogues import PATIENTS, STORIES
from ..draw import shade
from .registry import _EXACT, picture
from .framework import _round, _labelled, _labelled_pressed


@picture("game/prepare/card.png", 900, 640)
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
