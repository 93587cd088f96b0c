"""The ice pack (tool 18): laid on a swelling and held there until it is flat."""
from .. import layouts
from ..layoutfile import image, panel, screen_root, tap_area


@layouts.builder("game/json/p18.json")
def ice_pack_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("pack", "game/treat/tools/p18/tool.png", 0, 0))
    # The lower half of the bag lies on the swelling.
    icon.add(tap_area("hotspot", -28, -42, 56, 36, tag=555, ZOrder=1))
    icon.add(image("rest", "game/treat/tools/rest.png", 36, 36, tag=2018, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", "game/treat/tools/p18/tool.png", 300, 400, scaleX=1.1, scaleY=1.1, visible=False))
    return root
