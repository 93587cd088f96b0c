"""The ointment jar (tool 5): its base is rubbed over scratches."""
from .. import layouts
from ..layoutfile import image, panel, screen_root, tap_area


@layouts.builder("game/json/p05.json")
def ointment_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("jar", "game/treat/tools/p05/tool.png", 0, 0))
    # The jar's base spreads the ointment.
    icon.add(tap_area("hotspot", -30, -48, 60, 26, tag=555, ZOrder=1))
    icon.add(image("rest", "game/treat/tools/rest.png", 36, 36, tag=2005, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", "game/treat/tools/p05/tool.png", 300, 400, rotation=10, scaleX=0.9, scaleY=0.9,
                   visible=False))
    return root
