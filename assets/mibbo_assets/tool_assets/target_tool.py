"""The layout of a tool dragged onto a mark whose whole picture is its hot spot (tag 555): the icon
with the picture and its rest mark, and the hidden reference node of its held pose."""
from ..layoutfile import image, panel, screen_root


def layout(tool, rotation=0, picture=None):
    picture = picture or "game/treat/tools/p%02d/tool.png" % tool
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("tool", picture, 0, 0, tag=555))
    icon.add(image("rest", "game/treat/tools/rest.png", 36, -36, tag=2000 + tool, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", picture, 300, 400, rotation=rotation, visible=False))
    return root
