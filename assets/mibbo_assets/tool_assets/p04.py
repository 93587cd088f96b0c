"""The cream tube (tool 4): rubbed over frostbite, swellings or bruises with its cap."""
from .. import layouts
from . import target_tool


@layouts.builder("game/json/p04.json")
def cream_tool():
    # The cap at the lower right of the tube spreads the cream; held, the tube leans a little.
    return target_tool.layout(4, rotation=-15, hotspot=(4, -52, 32, 32), scale=1.1, rest=(36, 36))
