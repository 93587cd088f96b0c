"""The ice pack (tool 18): laid on a swelling and held there until it is flat."""
from .. import layouts
from . import target_tool


@layouts.builder("game/json/p18.json")
def ice_pack_tool():
    # The lower half of the bag lies on the swelling.
    return target_tool.layout(18, hotspot=(-28, -42, 56, 36), scale=1.1, rest=(36, 36))
