"""The pop-up question."""
from .. import art
from .. import draw as d
from .registry import _EXACT, picture
from .framework import _round


@picture("game/popup/panel.png", 620, 430)
def _popup_panel(cv):
    art.panel(cv, d.CREAM, d.SKY, 44)


_QUESTIONS = {"back": "Leave the treatment?", "rest": "Start all over again?",
              "skip": "Skip to tomorrow?", "leave": "Send the patient home?", "quit": "Leave Mibbo Hospital?"}

for _key, _text in _QUESTIONS.items():
    def _question(cv, text=_text):
        cv.text(text, cv.w / 2, cv.h / 2, 40, d.NAVY, d.WHITE, width=cv.w - 20)
    _EXACT["game/popup/text_%s.png" % _key] = (520, 70, _question)


@picture("game/popup/doctor.png", 150, 150)
def _popup_doctor(cv):
    cv.circle(75, 75, 70)
    cv.paint(d.WHITE, d.SKY, 5)
    art.head(cv, "mibbo", 75, 82, 46)


for _name, _colour, _glyph in (("yes", d.GREEN, "check"), ("no", d.RED, "close")):
    _EXACT["game/popup/%s.png" % _name] = (130, 130, _round(_colour, _glyph))
    _EXACT["game/popup/%s_pressed.png" % _name] = (130, 130, _round(_colour, _glyph, True))
