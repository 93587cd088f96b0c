"""The foot spray (tool 44): held tilted, its mist, in front of the nozzle, is sprayed on smelly feet."""
from .. import layouts
from ..layoutfile import image, panel, screen_root, tap_area


@layouts.builder("game/json/p44.json")
def foot_spray_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("spray", "game/treat/tools/p44/tool.png", 0, 0))
    # The mist in front of the nozzle; its lower left corner is where the mist comes out.
    icon.add(tap_area("hotspot", 26, 34, 56, 50, tag=555, ZOrder=1))
    icon.add(image("rest", "game/treat/tools/rest.png", -36, -36, tag=2044, ZOrder=-1))
    root.add(icon)
    root.add(image("itemParam", "game/treat/tools/p44/tool.png", 300, 400, rotation=70, scaleX=1.1, scaleY=1.1,
                   visible=False))
    return root
