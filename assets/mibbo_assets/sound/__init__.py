"""The game's sounds: composed music, designed effects and cartoon voices, at the mixer's format
(22050 Hz, 16-bit mono) so the game converts nothing as it loads them."""
from . import catalogue, encode, music
from .dsp import fade, rng_for

MUSIC = music.PIECES


def samples(stem):
    """The levelled samples of a sound by its file stem."""
    if stem in MUSIC:
        return encode.level_music(music.render(stem))
    made = catalogue.recipe(stem)(rng_for(stem))
    if not catalogue.is_loop(stem):
        made = fade(made)
    return encode.level_effect(made)


def file_bytes(path):
    """The bytes of a sound file of the tree, by its path under sound/."""
    stem, ext = path.rsplit("/", 1)[-1].rsplit(".", 1)
    made = samples(stem)
    return encode.mp3_bytes(made) if ext == "mp3" else encode.wav_bytes(made)
