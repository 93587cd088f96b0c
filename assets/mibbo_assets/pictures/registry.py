"""The registry of painters: exact paths and path patterns, and the generic painter for a name
no rule draws."""
import re

from .. import art
from .. import draw as d
from ..draw import shade


_EXACT = {}
_RULES = []


def picture(path, w, h):
    def register(fn):
        _EXACT[path] = (w, h, fn)
        return fn
    return register


def rule(pattern, w, h):
    """A painter for every path matching pattern; fn(cv, match). w and h may be functions of the match."""
    def register(fn):
        _RULES.append((re.compile(pattern + "$"), w, h, fn))
        return fn
    return register


def find(path):
    """(w, h, painter(cv)) for a path, designed or generic."""
    if path in _EXACT:
        return _EXACT[path]
    for regex, w, h, fn in _RULES:
        m = regex.match(path)
        if m:
            ww = w(m) if callable(w) else w
            hh = h(m) if callable(h) else h
            return ww, hh, (lambda cv, fn=fn, m=m: fn(cv, m))
    return generic(path)


def is_designed(path):
    return path in _EXACT or any(regex.match(path) for regex, _w, _h, _f in _RULES)


def size(path):
    w, h, _ = find(path)
    return w, h


def render(path):
    w, h, painter = find(path)
    cv = d.Canvas(w, h)
    painter(cv)
    return cv.png()


_WORD_GLYPHS = [
    ("heart", "heart"), ("star", "star"), ("close", "close"), ("correct", "check"), ("check", "check"),
    ("back", "back"), ("home", "home"), ("camera", "camera"), ("music", "music"), ("play", "play"),
    ("reset", "reset"), ("rest", "reset"), ("random", "dice"), ("skip", "play"), ("next", "play"),
]
_PALETTE = [d.RED, d.ORANGE, d.YELLOW, d.GREEN, d.MINT, d.TEAL, d.BLUE, d.PURPLE, d.PINK, d.BROWN]


def _hash(text):
    h = 0
    for ch in text:
        h = (h * 131 + ord(ch)) % 1000003
    return h


def generic(path):
    """A simple picture for a name no rule draws: a glyph when the name says what it is, else a tile."""
    base = path.rsplit("/", 1)[-1][:-4].lower()
    colour = _PALETTE[_hash(path) % len(_PALETTE)]
    transparent = any(w in base for w in ("empty", "anchor", "touch", "blank", "mask"))
    if transparent:
        return 64, 64, lambda cv: None
    for word, glyph in _WORD_GLYPHS:
        if word in base:
            return 96, 96, lambda cv, g=glyph, c=colour: art.round_button(cv, c, g)
    if "arrow" in base:
        return 80, 80, lambda cv, c=colour: art.arrow_down(cv, 40, 40, 70, 74, d.YELLOW)
    label = re.sub(r"[_\d]+", " ", base).strip() or base

    def tile(cv, c=colour, text=label):
        cv.rounded_rect(4, 4, cv.w - 8, cv.h - 8, 22)
        cv.paint(c, width=4)
        cv.shine(cv.w * 0.4, cv.h * 0.28, cv.w * 0.25, cv.h * 0.1, 0.35)
        cv.text(text, cv.w / 2, cv.h / 2, 22, d.WHITE, shade(c, 0.5), width=cv.w - 16)
    return 120, 90, tile
