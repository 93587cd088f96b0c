"""Property-list layouts (the title screen's info panel)."""
import plistlib

from . import output, pictures


def _point(x, y):
    return "{%g,%g}" % (x, y)


def info_dialog():
    """The info panel: a sprite with four buttons as children (positions in the panel's own space)."""
    w, h = pictures.size("infoDialog/panel.png")
    buttons = [("btnClose", "infoDialog/close.png", w - 50, h - 50),
               ("btnLikeUs", "infoDialog/like.png", w / 2.0, h * 0.62),
               ("btnContactUs", "infoDialog/contact.png", w / 2.0, h * 0.42),
               ("btnRateForUs", "infoDialog/rate.png", w / 2.0, h * 0.22)]
    sub = {key: {"index": str(i), "filename": f, "position": _point(x, y)}
           for i, (key, f, x, y) in enumerate(buttons)}
    return {"filename": "infoDialog/panel.png", "subSprite": sub, "rects": {}}, \
        ["infoDialog/panel.png"] + [b[1] for b in buttons]


BUILDERS = {"infoDialog/dialog.plist": info_dialog}


def write(out, path):
    data, used = BUILDERS[path]()
    output.write(out, path, plistlib.dumps(data, fmt=plistlib.FMT_XML, sort_keys=True))
    return used
