"""The names and numbers the game's tools find in their layouts game/json/pNN.json (the game keeps
the same in tools/base/ToolLayout.h): the icon layer that rests on the plate, its rest mark, the hot spot
the tool works with, and the hidden node whose scale and rotation the icon takes when held."""

ICON_KEY = "icon"
POSE_KEY = "itemParam"
HOT_SPOT_TAG = 555
REST_MARK_TAG_BASE = 2000


def layout_file(tool):
    return "game/json/p%02d.json" % tool


def rest_mark_tag(tool):
    return REST_MARK_TAG_BASE + tool
