"""The ointment jar (tool 5): its base is rubbed over scratches."""
from .. import layouts
from . import target_tool


@layouts.builder("game/json/p05.json")
def ointment_tool():
    return target_tool.layout(5, rotation=10, hotspot=(-30, -48, 60, 26), scale=0.9, rest=(36, 36))
