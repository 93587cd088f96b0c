"""The hot-water bottle (tool 19): rubbed round and round on a windy belly."""
from .. import layouts
from . import target_tool


@layouts.builder("game/json/p19.json")
def belly_rub_tool():
    # The warm middle of the bottle.
    return target_tool.layout(19, rotation=-10, hotspot=(-30, -45, 60, 60), scale=1.2, rest=(36, 36))
