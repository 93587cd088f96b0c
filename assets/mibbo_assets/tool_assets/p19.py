"""The hot-water bottle (tool 19): rubbed round and round on a windy belly."""
from .. import layouts
from ..layoutfile import image, panel, screen_root, tap_area


@layouts.builder("game/json/p19.json")
def belly_rub_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("bottle", "game/treat/tools/p19/tool.png", 0, 0))
    # The warm middle of the bottle.
    icon.add(tap_area("hotspot", -30, -45, 60, 60, tag=555, ZOrder=1))
    icon.add(image("rest", "game/treat/tools/rest.png", 36, 36, tag=2019, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", "game/treat/tools/p19/tool.png", 300, 400, rotation=-10, scaleX=1.2, scaleY=1.2,
                   visible=False))
    return root
