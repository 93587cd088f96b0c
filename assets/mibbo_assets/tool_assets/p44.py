"""The foot spray (tool 44): held tilted, its mist, in front of the nozzle, is sprayed on smelly feet."""
from .. import layouts
from . import target_tool


@layouts.builder("game/json/p44.json")
def foot_spray_tool():
    # The mist in front of the nozzle; its lower left corner is where the mist comes out.
    return target_tool.layout(44, rotation=70, hotspot=(26, 34, 56, 50), scale=1.1, rest=(-36, -36))
