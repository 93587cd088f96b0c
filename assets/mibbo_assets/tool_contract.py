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


# The item lists tools offer (ice bags, lenses, plasters, gauze, bandages, dressings): per tool
# number the list's layout and the key of its items, prefix + number of width digits from 1.
ITEM_LISTS = {
    2: ("game/json/p02_pop.json", "bag", 2),
    8: ("game/json/p08_pop.json", "lens", 2),
    10: ("game/json/p10_pop_2.json", "item01_", 1),
    11: ("game/json/p11_pop.json", "item01_", 1),
    12: ("game/json/p12_pop.json", "item01_", 2),
    20: ("game/json/p20_pop.json", "item01_", 1),
}


def item_key(tool, number):
    """The key of item number (from 1) in the item list of the tool."""
    _, prefix, width = ITEM_LISTS[tool]
    return "%s%0*d" % (prefix, width, number)
