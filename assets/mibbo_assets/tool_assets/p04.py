"""The cream tube (tool 4): rubbed over frostbite, swellings or bruises with its cap."""
from .. import layouts
from ..layoutfile import image, panel, screen_root, tap_area


@layouts.builder("game/json/p04.json")
def cream_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("tube", "game/treat/tools/p04/tool.png", 0, 0))
    # The cap at the lower right of the tube picture spreads the cream.
    icon.add(tap_area("hotspot", 4, -52, 32, 32, tag=555, ZOrder=1))
    icon.add(image("rest", "game/treat/tools/rest.png", 36, 36, tag=2004, ZOrder=-1))
    root.add(icon)
    # Held, the tube stands a little taller with its cap pointing down at the mark.
    root.add(image("itemParam", "game/treat/tools/p04/tool.png", 300, 400, rotation=-15, scaleX=1.1,
                   scaleY=1.1, visible=False))
    return root
