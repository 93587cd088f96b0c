"""Every picture of the tree: path -> (width, height, painter). Painters draw on a draw.Canvas.

Pictures that no rule names get a generic painter chosen from words in their name, so every path the
manifest or a layout names exists; `is_designed` tells the two apart for the contact sheet.

Each scene's painters are a module of this package; importing the package registers them all, in
the order below (a path that two patterns match is drawn by the first).
"""
from .registry import find, generic, is_designed, picture, render, rule, size  # noqa: F401
from . import framework, title, hall, loading, popup, prepare, complete  # noqa: F401
from . import treat, pause, tools, cloth, task, upgrade  # noqa: F401
from .framework import WIDE_W  # noqa: F401
from .title import title_background  # noqa: F401
from .upgrade import small_hospital  # noqa: F401
