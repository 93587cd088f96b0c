"""The layout of a tool dragged onto a mark: the icon with the picture and its rest mark, and the
hidden reference node of its held pose. The hot spot (the hot-spot tag) is the whole picture, or, for tools
that work with one part of themselves (a cap, a base, a nozzle), a touch area there."""
from ..layoutfile import image, panel, screen_root, tap_area
from ..tool_contract import HOT_SPOT_TAG, rest_mark_tag


def layout(tool, rotation=0, picture=None, hotspot=None, scale=1.0, rest=(36, -36)):
    """hotspot: (x, y, w, h) of the touch area from the picture's centre; scale: the held size."""
    picture = picture or "game/treat/tools/p%02d/tool.png" % tool
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("tool", picture, 0, 0, **({} if hotspot else {"tag": HOT_SPOT_TAG})))
    if hotspot:
        icon.add(tap_area("hotspot", *hotspot, tag=HOT_SPOT_TAG, ZOrder=2))
    icon.add(image("rest", "game/treat/tools/rest.png", rest[0], rest[1], tag=rest_mark_tag(tool), ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", picture, 300, 400, rotation=rotation, scaleX=scale, scaleY=scale,
                   visible=False))
    return root
