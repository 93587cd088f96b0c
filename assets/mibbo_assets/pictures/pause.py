"""The pause screen."""
from .. import art
from .. import draw as d
from .registry import picture


@picture("game/pause/play.png", 220, 220)
def _pause_play(cv):
    art.round_button(cv, d.GREEN, "play")


@picture("game/pause/play_pressed.png", 220, 220)
def _pause_play_pressed(cv):
    art.round_button(cv, d.GREEN, "play", pressed=True)


@picture("game/pause/title.png", 420, 120)
def _pause_title(cv):
    cv.text("Paused", cv.w / 2, cv.h / 2, 80, d.WHITE, d.NAVY)
