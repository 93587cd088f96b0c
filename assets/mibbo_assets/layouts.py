"""The layouts of the screens, pop-ups and tools, for the 1024 x 768 design screen.

Screens with a hand-made design have a builder here; every other layout of the manifest is laid out
from its node list (`generic`): panels become framed areas, pictures and buttons sit in a tidy grid.
"""
# Index of this file:
# - Dialogs
# - Title
# - Hall
# - Curtains
# - Case card and completion card
# - Treatment room
# - Tools
# - Task board and check list
# - Upgrade
# - Dress-up room

from . import draw as d
from . import pictures
from .catalogues import PATIENTS, STORIES
from .layoutfile import button, image, label, panel, placeholder, screen_root, tap_area
from .tool_contract import rest_mark_tag

_BUILDERS = {}


def builder(path):
    def register(fn):
        _BUILDERS[path] = fn
        return fn
    return register


def is_designed(path):
    return path in _BUILDERS


# Dialogs -----------------------------------------------------------------------------------------

@builder("game/json/popup.json")
def popup():
    root = screen_root()
    root.add(image("panel", "game/popup/panel.png", 512, 390))
    root.add(image("doctor", "game/popup/doctor.png", 512, 590, ZOrder=2))
    for key in ("back", "rest", "skip", "leave", "quit"):
        root.add(image("text_" + key, "game/popup/text_%s.png" % key, 512, 430, ZOrder=2, visible=False))
    root.add(button("yes", "game/popup/yes.png", 400, 280, pressed="game/popup/yes_pressed.png", ZOrder=3))
    root.add(button("no", "game/popup/no.png", 624, 280, pressed="game/popup/no_pressed.png", ZOrder=3))
    return root


# Title -------------------------------------------------------------------------------------------

TREE_X = [170, 290, 410, 620, 740, 880]
BUILDING_X = [110, 240, 370, 660, 790, 930]


@builder("game/json/title.json")
def title():
    root = screen_root()
    root.add(image("bg", "game/title/bg.png", 512, 384))
    for i, (x, y) in enumerate(((120, 650), (420, 705), (700, 630), (960, 690), (260, 560)), start=1):
        root.add(image("cloud%02d" % i, "game/title/cloud%d.png" % (1 + i % 2), x, y, ZOrder=1))
    for i, x in enumerate(BUILDING_X, start=1):
        root.add(image("building%02d" % i, "game/title/building%02d.png" % i, x, 150, anchor=(0.5, 0.0),
                       ZOrder=2, visible=False))
    root.add(placeholder("hospital", 512, 150, ZOrder=3))
    for i, x in enumerate(TREE_X, start=1):
        root.add(placeholder("tree%02d" % i, x, 140, ZOrder=4))
    root.add(placeholder("stair", 512, 150, ZOrder=5))
    root.add(placeholder("mibbo", 660, 125, ZOrder=6, scaleX=0.5, scaleY=0.5))
    # Starts beyond the right edge of a 16:9 screen; the code parks it 763 to the left, turned round.
    car = panel("carLayer", 1200, 48, 260, 130, ZOrder=8)
    car.add(placeholder("car", 130, 0))
    root.add(car)
    root.add(placeholder("logo", 512, 640, ZOrder=10, scaleX=0.85, scaleY=0.85))
    root.add(image("play", "game/title/play.png", 860, 330, ZOrder=12))
    root.add(image("parents", "game/title/parents.png", 120, 720, ZOrder=12))
    return root


# Hall --------------------------------------------------------------------------------------------

# Seats 1 ... 6: the back row on the upper chairs, the front row on the lower chairs.
SEATS = [(190, 300, 10), (330, 300, 10), (470, 300, 10), (175, 110, 20), (330, 110, 20), (485, 110, 20)]
HALL_FURNITURE = {
    # name: (x, y, z, tap area width, height)
    "room": (110, 338, 3, 180, 270),
    "decoration": (300, 480, 3, 150, 130),
    "waterCooler": (640, 330, 6, 100, 200),
    "pharmacy": (520, 338, 2, 170, 260),
    "rack": (590, 30, 28, 120, 150),
    "bin": (40, 30, 30, 80, 110),
    "flower": (990, 30, 40, 110, 200),
}


@builder("game/json/hall.json")
def hall():
    root = screen_root()
    root.add(image("bg", "game/hall/bg.png", 512, 384))
    root.add(image("groundup", "game/hall/groundup1.png", 512, 290, ZOrder=1))
    root.add(image("grounddown", "game/hall/grounddown1.png", 512, 100, ZOrder=1))
    for i, x in enumerate((590, 700, 810, 920), start=1):
        root.add(image("light%02d" % i, "game/hall/light_%s1.png" % "abcd"[i - 1], x, 716, ZOrder=50))
    for i in range(1, 6):
        root.add(image("star%d" % i, "game/hall/star_empty.png", 278 + i * 52, 728, scaleX=0.7, scaleY=0.7,
                       ZOrder=50))
    for name, (x, y, z, w, h) in sorted(HALL_FURNITURE.items()):
        root.add(placeholder(name, x, y, ZOrder=z))
        for k in (1, 2, 3):
            root.add(tap_area("%s_lv%d" % (name, k), x - w / 2.0, y, w, h, ZOrder=z + 1, visible=False))
    root.add(image("chairup", "game/hall/chairup1.png", 330, 290, ZOrder=8))
    root.add(image("chairdown", "game/hall/chairdown1.png", 330, 105, ZOrder=15))
    root.add(image("counterback", "game/hall/counterback1.png", 830, 290, ZOrder=4))
    # The doctor stands at the placeholder + (-20, 100); its own layout draws the skeleton at 0.6.
    root.add(placeholder("mibbo", 870, -40, ZOrder=22, scaleX=1 / 0.6, scaleY=1 / 0.6))
    root.add(tap_area("mibbo_lv1", 760, 170, 150, 300, ZOrder=23))
    root.add(image("counterfront", "game/hall/counterfront1.png", 830, 150, ZOrder=24))
    # The clipboard hangs right of and above the doctor's head, clear of a tall hat.
    root.add(button("task", "game/hall/task.png", 972, 600, ZOrder=50, scaleX=0.95, scaleY=0.95))
    root.add(placeholder("ex", 996, 660, ZOrder=51))
    root.add(image("thought", "game/hall/thought.png", 700, 470, anchor=(0.0, 0.0), ZOrder=52, visible=False))
    root.add(image("icon", "game/cloth/hat/icon/hat01.png", 790, 540, ZOrder=53, visible=False,
                   scaleX=0.6, scaleY=0.6))
    for seat, (x, y, z) in enumerate(SEATS, start=1):
        root.add(panel("patient%02d" % seat, x, y, 10, 10, ZOrder=z))
    for name, _realname, _age in PATIENTS:
        group = panel(name, 0, 0, 10, 10, visible=False, ZOrder=10)
        group.add(placeholder(name + "_sit", 0, 0))
        group.add(placeholder(name + "_stand", 0, -40))
        group.add(tap_area(name + "_layer", -80, -10, 160, 240, ZOrder=5))
        group.add(image(name + "_arrow", "game/hall/arrow.png", 0, 225, ZOrder=6, visible=False))
        root.add(group)
    return root


@builder("game/json/ui.json")
def hall_ui():
    root = screen_root()
    x, y = 175, 690
    root.add(image("heartLight", "game/ui/heart_light.png", x, y, ZOrder=0))
    root.add(image("heartBack", "game/ui/heart_back.png", x, y, ZOrder=1))
    root.add(image("heartBar", "game/ui/heart_bar.png", x, y, ZOrder=2))
    root.add(image("heartFrame", "game/ui/heart_frame.png", x, y, ZOrder=3))
    root.add(tap_area("heartLayer", x - 60, y - 55, 220, 110, ZOrder=5))
    root.add(label("num", "0", x + 110, y, 46, d.NAVY, ZOrder=4))
    return root


# Curtains ----------------------------------------------------------------------------------------

@builder("game/json/loading1.json")
def curtain():
    root = screen_root()
    root.add(image("curtain", "game/loading/curtain.png", 512, 384))
    return root


@builder("game/json/loading2.json")
def day_change():
    root = screen_root()
    root.add(image("night", "game/loading/night.png", 512, 384))
    stars = [(80, 700), (200, 620), (330, 720), (450, 640), (560, 720), (660, 600), (760, 700), (880, 620),
             (980, 720), (140, 520), (930, 500)]
    for i, (x, y) in enumerate(stars, start=1):
        scale = 0.8 + 0.1 * (i % 4)
        root.add(image("star%d" % i, "game/loading/star.png", x, y, ZOrder=2, scaleX=scale, scaleY=scale))
    root.add(image("moon", "game/loading/moon.png", 780, 560, ZOrder=3))
    root.add(image("skip", "game/loading/skip.png", 910, 60, ZOrder=20))
    return root


@builder("game/json/loading3.json")
def sunrise():
    """The day that rises over the night sky of loading2.json (its own layout, so that the night
    holds none of its pictures)."""
    root = screen_root()
    root.add(image("dayBack", "game/loading/dayback.png", 512, 384, ZOrder=5, visible=False))
    sun = panel("sunLayer", 512, 330, 10, 10, ZOrder=6, visible=False)
    sun.add(image("sunback", "game/loading/sunback.png", 5, 5))
    sun.add(image("sun", "game/loading/sun.png", 5, 5, ZOrder=1))
    root.add(sun)
    root.add(image("day", "game/loading/day.png", 512, 160, ZOrder=7, visible=False))
    return root


# Case card and completion card -------------------------------------------------------------------

# Sibling order draws each page's pictures side by side where they do not overlap: the buttons
# with the card they lie on, the label backs, clock and close button together, and the labels last.

def _card_label_back(root, key, x, y):
    root.add(image(key + "_back", "game/prepare/label_back.png", x, y, ZOrder=1))


def _card_label(root, key, text, x, y, size=32):
    root.add(label(key, text, x, y, size, d.NAVY, ZOrder=2))


@builder("game/json/prepare.json")
def prepare():
    root = screen_root()
    root.add(image("card", "game/prepare/card.png", 512, 390))
    # the buttons keep clear of the card's frame and of the label rows, even at the top of their bounce
    for key, x in (("cure", 222), ("challenge", 512), ("leave", 802)):
        root.add(button(key, "game/prepare/%s.png" % key, x, 160,
                        pressed="game/prepare/%s_pressed.png" % key))
    story = STORIES[0][0]
    root.add(image("story", "game/prepare/%s.png" % story, 340, 430, ZOrder=1))
    root.add(image("photo", "game/prepare/photo_%s.png" % PATIENTS[0][0], 720, 500, ZOrder=1))
    # rows of labels 56 high, 56 apart; the clock sits on the time field's left end
    rows = (("name_people", PATIENTS[0][1], 720, 368, 32), ("age_people", PATIENTS[0][2], 720, 312, 32),
            ("time_people", "--:--.-", 740, 256, 28))
    for key, _text, x, y, _size in rows:
        _card_label_back(root, key, x, y)
    root.add(image("time", "game/complete/time.png", 600, 256, ZOrder=1))
    root.add(button("close", "game/prepare/close.png", 930, 660, pressed="game/prepare/close_pressed.png",
                    ZOrder=1))
    for key, text, x, y, size in rows:
        _card_label(root, key, text, x, y, size)
    return root


@builder("game/json/complete.json")
def complete():
    root = screen_root()
    root.add(image("card", "game/complete/card.png", 512, 384))
    root.add(button("rest", "game/complete/rest.png", 370, 148, pressed="game/complete/rest_pressed.png"))
    root.add(button("next", "game/complete/next.png", 654, 148, pressed="game/complete/next_pressed.png"))
    root.add(button("next_cure", "game/complete/next_cure.png", 512, 148,
                    pressed="game/complete/next_cure_pressed.png", visible=False))
    root.add(image("complete", "game/complete/complete.png", 512, 650, ZOrder=5))
    root.add(image("sorry", "game/complete/sorry.png", 512, 650, ZOrder=5, visible=False))
    root.add(image("photo", "game/complete/%s.png" % PATIENTS[0][0], 330, 440, ZOrder=1))
    # The time row lines up with the two fields above; the clock sits on the field's left end.
    for key, y in (("name_people", 490), ("age_people", 430), ("time_people", 370)):
        _card_label_back(root, key, 640, y)
    root.add(image("time", "game/complete/time.png", 520, 370, ZOrder=1))
    for i, (x, y) in enumerate(((400, 250), (512, 262), (624, 250)), start=1):
        root.add(image("heart%02d" % i, "game/ui/heart_Drop.png", x, y, ZOrder=1, scaleX=1.2, scaleY=1.2,
                       visible=i == 2))
    _card_label(root, "name_people", PATIENTS[0][1], 640, 490)
    _card_label(root, "age_people", PATIENTS[0][2], 640, 430)
    root.add(label("time_people", "0:00.0", 660, 370, 28, d.NAVY, ZOrder=2))
    return root


@builder("game/json/pause.json")
def pause():
    root = screen_root()
    root.add(image("title", "game/pause/title.png", 512, 560))
    root.add(button("play", "game/pause/play.png", 512, 340, pressed="game/pause/play_pressed.png"))
    return root


# Treatment room ----------------------------------------------------------------------------------

PLATE_Y = [560, 384, 208]
BEDS = {1: (512, 230, 1.0), 2: (512, 222, 1.12), 3: (512, 238, 0.92)}
# Patients sit on the edge of the bed: the skeleton's root is on the mattress, the legs hang down.
_BED_TOP = 15


def model_beds():
    beds = {}
    for _story, model, bed, _tools in STORIES:
        beds.setdefault(model, bed)
    return beds


@builder("game/json/treat.json")
def treat():
    root = screen_root()
    half = pictures.WIDE_W / 4.0  # the room's quarters meet at the centre of the design screen
    for key, quarter, x, y in (("bg00", "leftdown", 512 - half, 192), ("bg01", "leftup", 512 - half, 576),
                               ("bg10", "rightdown", 512 + half, 192), ("bg11", "rightup", 512 + half, 576)):
        root.add(image(key, "game/treat/ground/lv1_%s.png" % quarter, x, y))
    zoom = panel("zoomLayer", 512, 384, 1024, 768, anchor=(0.5, 0.5), ZOrder=2)
    for j, (x, y, scale) in sorted(BEDS.items()):
        zoom.add(image("bed%02d" % j, "game/treat/bed/lv1.png", x, y, scaleX=scale, scaleY=scale,
                       visible=j == 1))
    for model, bed in sorted(model_beds().items()):
        x, y, _scale = BEDS[bed]
        top = y + _BED_TOP
        zoom.add(placeholder(model, x, top, ZOrder=3))
    root.add(zoom)
    for i in range(6):
        x, y = (140 if i < 3 else 884), PLATE_Y[i % 3]
        root.add(image("plate%02d" % (i + 1), "game/treat/plate/lv1.png", x, y, ZOrder=4))
        root.add(image("no%d" % (i + 1), "game/treat/ui/no%d.png" % (i + 1), x - 70, y + 40, ZOrder=5))
        root.add(image("correct%02d" % (i + 1), "game/treat/ui/correct.png", x + 60, y + 40, ZOrder=7,
                       visible=False))
    clock = panel("clock_layer", 352, 640, 320, 110, ZOrder=8)
    clock.add(image("clock", "game/treat/ui/clock.png", 160, 55))
    clock.add(image("cover", "game/treat/ui/clock_bar.png", 181, 55, ZOrder=1))
    clock.add(image("minute", "game/treat/ui/minute.png", 55, 55, anchor=(0.5, 0.2), ZOrder=2))
    for i in range(3):
        clock.add(image("heart%02d" % (i + 1), "game/ui/heart_Get.png", 360 + i * 62, 55, ZOrder=1,
                        scaleX=0.7, scaleY=0.7))
    root.add(clock)
    root.add(image("back", "game/treat/ui/back.png", 60, 708, ZOrder=10))
    record = tap_area("record_layer", 880, 600, 110, 130, ZOrder=10)
    record.add(placeholder("record", 55, 10))
    root.add(record)
    for n, (x, y) in enumerate(((230, 600), (400, 660), (512, 520), (624, 660), (794, 600)), start=1):
        root.add(panel("cheer%d" % n, x, y, 10, 10, ZOrder=30))
    # The doctor pops up here at the finish, feet below the bottom edge, by the visible left edge.
    root.add(placeholder("doctor", 150, -60, ZOrder=20, scaleX=0.9, scaleY=0.9))
    return root


# Tools -------------------------------------------------------------------------------------------

def tool_icon(tool, picture, w, h):
    """The "icon" layer of a tool: its picture centred on the layer's origin and its rest mark."""
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("tool", picture, 0, 0))
    icon.add(image("rest", "game/treat/tools/rest.png", w * 0.3, -h * 0.3, tag=rest_mark_tag(tool), ZOrder=-1))
    return icon


@builder("game/json/p01.json")
def thermometer_tool():
    root = screen_root()
    icon = panel("icon", 0, 0, 0, 0)
    icon.add(image("thermometer", "game/treat/tools/p01/thermometer.png", 0, 0))
    icon.add(image("mercury", "game/treat/tools/p01/mercury.png", -75, 0, anchor=(0.0, 0.5), tag=2244, ZOrder=1))
    icon.add(image("tip", "game/treat/tools/p01/tip.png", -88, 0, tag=5, ZOrder=2))
    icon.add(image("rest", "game/treat/tools/p01/rest.png", 70, -30, tag=rest_mark_tag(1), ZOrder=-1))
    focus = panel("focus", -100, 40, 200, 120, tag=3, ZOrder=3, visible=False)
    focus.add(image("focusBack", "game/treat/tools/p01/focus.png", 100, 60))
    focus.add(image("focusMercury", "game/treat/tools/p01/focus_mercury.png", 20, 60, anchor=(0.0, 0.5),
                    tag=2253, ZOrder=1))
    icon.add(focus)
    root.add(icon)
    # Held and in the mouth the bulb end points up and to the left, where the mouth is (the icon goes
    # to the mouth + (67, -70)).
    root.add(image("item01", "game/treat/tools/p01/thermometer.png", 300, 400, rotation=40, visible=False))
    root.add(image("item02", "game/treat/tools/p01/thermometer.png", 300, 300, rotation=45, visible=False))
    box = panel("box", 362, 20, 300, 130, ZOrder=1)
    box.add(image("boxBack", "game/treat/tools/p01/box.png", 150, 65))
    for t, x in ((1, 70), (2, 150), (3, 230)):
        box.add(image("pill%d" % t, "game/treat/medicine/item01.png", x, 62, tag=t, ZOrder=1))
    root.add(box)
    return root


def build(path, manifest_nodes):
    """The root node of a layout: its design when there is one, else laid out from the manifest."""
    if path in _BUILDERS:
        return _BUILDERS[path]()
    return generic(path, manifest_nodes)


def _tool_number(path):
    name = path.rsplit("/", 1)[-1]
    if name.startswith("p") and name[1:3].isdigit():
        return int(name[1:3])
    return None


def generic(path, nodes):
    """A tidy layout of the manifest's nodes: panels first as framed areas, then a grid of the rest."""
    root = screen_root()
    folder = path.rsplit("/", 1)[-1][:-5]
    tool = _tool_number(path)
    made = {}
    pending = sorted(nodes.items(), key=lambda kv: (_depth(kv[0], nodes), _natural(kv[0])))
    if tool and "icon" in nodes and "_" not in folder:
        picture = "game/treat/tools/p%02d/tool.png" % tool
        icon = tool_icon(tool, picture, 120, 120)
        made["icon"] = icon
        root.add(icon)
    closeup = tool and "_" in folder
    if closeup:
        root.add(image("card", "game/generic/closeup_card.png", 512, 384, ZOrder=-1))
    slots = _grid(closeup)
    for key, wanted in pending:
        if key in made:
            continue
        parent = made.get(wanted.get("parent")) or root
        if closeup and key == "close" and parent is root:
            x, y = 850, 640
        else:
            x, y = next(slots) if parent is root else (parent.w / 2.0, parent.h / 2.0)
        node = _generic_node(key, wanted, folder, x, y)
        if "tag" in wanted:
            node.options["tag"] = wanted["tag"]
        if key in ("itemParam", "item01", "item02"):
            node.options["visible"] = False
        made[key] = node
        parent.add(node)
    return root


def _natural(key):
    """Sort key that puts item01_2 before item01_10."""
    import re
    return [int(part) if part.isdigit() else part for part in re.split(r"(\d+)", key)]


def _depth(key, nodes):
    depth, seen = 0, set()
    while key in nodes and nodes[key].get("parent") and key not in seen:
        seen.add(key)
        key = nodes[key]["parent"]
        depth += 1
    return depth


def _grid(inside_card=False):
    """Places for nodes: rows across the screen, or inside a close-up's card."""
    left, top, columns, rows = (250, 560, 5, 4) if inside_card else (110, 690, 7, 6)
    for row in range(60):
        for col in range(columns):
            yield left + col * 130, top - (row % rows) * 115


# Pictures the tools' close-ups show, by layout and key (the code swaps several of them by suffix).
KEY_PICTURES = [
    (r"p12_pop", r"item01_(\d\d)", "game/treat/bandage/icon{0}.png"),
    (r"p22", r"itemArrow", "game/treat/arrow/arrow01_in.png"),
    (r"p22", r"itemBullet", "game/treat/bullet/in.png"),
]


def _key_picture(folder, key):
    import re
    for layout, pattern, picture in KEY_PICTURES:
        if re.fullmatch(layout, folder):
            m = re.fullmatch(pattern, key)
            if m:
                return picture.format(*m.groups())
    return None


def _generic_node(key, wanted, folder, x, y):
    kind = wanted["kind"]
    picture = _key_picture(folder, key) or "game/generic/%s/%s.png" % (folder, key)
    if kind == "Panel":
        return tap_area(key, x - 60, y - 45, 120, 90)
    if kind == "Button":
        return button(key, picture, x, y)
    if kind == "Label":
        return label(key, key, x, y, 26)
    if kind == "LabelBMFont":
        node = label(key, "0", x, y)
        node.kind = "LabelBMFont"
        node.options = {"fileNameData": {"path": "fonts/number.fnt"}, "text": "0"}
        return node
    return image(key, picture, x, y)


@builder("game/json/mibbo.json")
def doctor():
    """The doctor's own layout: the skeleton goes to the centre, at the scale of "Mibbo"."""
    root = screen_root(w=200, h=200)
    root.add(placeholder("Mibbo", 100, 100, scaleX=0.6, scaleY=0.6))
    return root


# Task board and check list -----------------------------------------------------------------------

WINDOW = (640, 465)
WINDOW_HOLE = (300, 200)  # the glass of game/task/ui/window.png, centred on it
WEATHER_CHILDREN = {
    # weather: (sun or moon tag 1000 / 1001, clouds, rain)
    "clear": (True, 1, False), "cloud": (False, 3, False), "rain": (False, 3, True),
}


def _window_picture(weather, daytime):
    layer = panel("%s_%s" % (weather, daytime), WINDOW_HOLE[0] / 2.0, WINDOW_HOLE[1] / 2.0, 10, 10,
                  visible=False)
    layer.add(image("sky", "game/task/ui/sky_%s_%s.png" % (weather, daytime), 0, 0))
    sun, clouds, rain = WEATHER_CHILDREN[weather]
    if sun and daytime != "evening":
        layer.add(image("sun", "game/task/ui/sun.png", 70, 40, tag=1000, ZOrder=1))
    if daytime == "evening":
        layer.add(image("moon", "game/task/ui/moon.png", 80, 45, tag=1001, ZOrder=1))
    for i in range(clouds):
        layer.add(image("cloud%d" % (i + 1), "game/task/ui/cloud.png", -90 + i * 90, 40 - i * 25,
                        tag=2001 + i, ZOrder=2))
    if rain:
        for i in range(3):
            layer.add(image("rain%d" % (i + 1), "base/none.png", -60 + i * 60, 60, tag=3001 + i, ZOrder=3))
    return layer


@builder("game/json/task.json")
def task_board():
    root = screen_root()
    root.add(image("card", "game/task/ui/card.png", 512, 390))
    root.add(image("calendar", "game/task/ui/calendar.png", 270, 465, ZOrder=1))
    root.add(label("month", "JAN.", 270, 545, 34, d.WHITE, ZOrder=2))
    root.add(label("day", "1", 270, 465, 96, d.NAVY, ZOrder=2))
    root.add(label("code_num", "zaffo-0101-0001", 270, 390, 22, d.GREY, ZOrder=2))
    # The window's glass clips its pictures: clouds drift and rain falls behind the frame only.
    weather = panel("weather", WINDOW[0] - WINDOW_HOLE[0] / 2.0, WINDOW[1] - WINDOW_HOLE[1] / 2.0,
                    WINDOW_HOLE[0], WINDOW_HOLE[1], ZOrder=1, clipAble=True)
    for w in ("clear", "cloud", "rain"):
        for t in ("morning", "noon", "evening"):
            weather.add(_window_picture(w, t))
    root.add(weather)
    root.add(image("window", "game/task/ui/window.png", WINDOW[0], WINDOW[1], ZOrder=5))
    # drawn with the window it shares a page with: it overlaps nothing but the card
    root.add(button("skip", "game/task/ui/nextday.png", 770, 125, pressed="game/task/ui/nextday_pressed.png",
                    ZOrder=5))
    for j in range(1, 5):
        x = 260 + (j - 1) * 140
        root.add(button("patient%02d" % j, "game/task/%s_normal.png" % PATIENTS[j - 1][0], x, 250,
                        pressed="game/task/%s_click.png" % PATIENTS[j - 1][0],
                        disabled="game/task/%s_disable.png" % PATIENTS[j - 1][0], ZOrder=6))
        root.add(image("check%d" % j, "game/treat/ui/correct.png", x + 40, 285, ZOrder=7, visible=False,
                       scaleX=0.7, scaleY=0.7))
    for i in range(1, 4):
        root.add(image("heart%02d" % i, "game/ui/heart_Drop.png", 330 + (i - 1) * 90, 125, ZOrder=6,
                       visible=False))
    root.add(button("close", "game/prepare/close.png", 910, 655, pressed="game/prepare/close_pressed.png",
                    ZOrder=8))
    return root


@builder("game/json/checklist.json")
def check_list():
    root = screen_root()
    root.add(image("board", "game/task/ui/clipboard.png", 512, 384))
    for i in range(1, 7):
        x, y = 340 + ((i - 1) % 3) * 170, 470 - ((i - 1) // 3) * 190
        root.add(image("slot%d" % i, "game/task/ui/slot.png", x, y, ZOrder=1))
        root.add(panel("icon%d" % i, x, y, 10, 10, ZOrder=2))
        root.add(image("check%d" % i, "game/treat/ui/correct.png", x + 55, y - 50, ZOrder=3, visible=False))
    root.add(button("close", "game/prepare/close.png", 800, 660, pressed="game/prepare/close_pressed.png",
                    ZOrder=4))
    return root


# Upgrade -----------------------------------------------------------------------------------------

LEVEL_X = [140 + i * 150 for i in range(6)]
LINE_Y = 250


@builder("game/json/upgrade.json")
def upgrade():
    # Sibling order keeps each page's pictures side by side where the particles allow: a level's
    # wave (at its point's z-order) covers the hearts and counts below the line, and the level
    # pictures cover the wave; its stars (at the level's z-order + 1) stay under the reset button.
    root = screen_root()
    root.add(image("bg", "game/upgrade/bg.png", 512, 384))
    root.add(image("title", "game/upgrade/title.png", 512, 700, ZOrder=1))
    root.add(image("lineBack", "game/upgrade/line_back.png", 512, LINE_Y, ZOrder=2))
    root.add(image("line", "game/upgrade/line.png", 512, LINE_Y, ZOrder=3))
    for i, x in enumerate(LEVEL_X, start=1):
        root.add(image("line_lv%d" % i, "game/upgrade/piece.png", x, LINE_Y + 10, anchor=(0.5, 0.0), ZOrder=3,
                       visible=False))
        root.add(image("point_lv%d" % i, "game/upgrade/point.png", x, LINE_Y, ZOrder=4, visible=False))
    for i, x in enumerate(LEVEL_X, start=1):
        root.add(image("lv%d_heart" % i, "game/ui/heart_Get.png", x - 24, LINE_Y - 55, ZOrder=4,
                       scaleX=0.5, scaleY=0.5))
    for i, x in enumerate(LEVEL_X, start=1):
        root.add(label("lv%d_count" % i, "0", x + 18, LINE_Y - 55, 30, d.NAVY, ZOrder=4))
    root.add(label("heartCount", "0", 850, 110, 44, d.NAVY, ZOrder=4))
    for i, x in enumerate(LEVEL_X, start=1):
        top = 480 if i % 2 == 0 else 400
        root.add(image("lv%d" % i, "game/upgrade/lv%d_.png" % i, x, top, ZOrder=5))
    # the bar becomes a progress bar added at its z-order, after the pictures it shares it with
    root.add(image("barBack", "game/ui/progress/bigback.png", 560, 110, ZOrder=5))
    root.add(image("bar", "game/ui/progress/bigbar.png", 560, 110, ZOrder=5))
    root.add(image("barFront", "game/ui/progress/bigfront.png", 560, 110, ZOrder=6))
    root.add(image("barHeart", "game/ui/heart_Get.png", 320, 110, ZOrder=6))
    root.add(image("back", "game/treat/ui/back.png", 60, 708, ZOrder=6))
    root.add(button("reset", "game/upgrade/reset.png", 960, 708, pressed="game/upgrade/reset_pressed.png",
                    disabled="game/upgrade/reset_disabled.png", ZOrder=10))
    return root


# Dress-up room -----------------------------------------------------------------------------------

@builder("game/json/cloth.json")
def dress_up():
    root = screen_root()
    root.add(image("background", "game/cloth/ui/bg.png", 512, 384))
    doctor_layer = panel("mibboLayer", 0, 0, 10, 10, ZOrder=5)
    doctor_layer.add(image("mibbo", "game/cloth/ui/mibbo_area.png", 0, 190))
    root.add(doctor_layer)
    frame = panel("frameLayer", 360, 0, 665, 768, ZOrder=10)
    frame.add(image("frameLeft1", "base/none.png", 700, 400, visible=False))
    items = panel("leftLayer", 40, 110, 470, 560, ZOrder=1)
    items.add(image("panel", "game/cloth/ui/panel.png", 235, 280))
    for i in range(1, 10):
        x, y = 95 + ((i - 1) % 3) * 140, 430 - ((i - 1) // 3) * 150
        items.add(image("item%02d" % i, "game/cloth/ui/slot.png", x, y, ZOrder=1))
        items.add(image("correct%02d" % i, "game/treat/ui/correct.png", x + 45, y - 45, ZOrder=3,
                        visible=False, scaleX=0.6, scaleY=0.6))
    frame.add(items)
    frame.add(image("close1", "base/none.png", 40, 640, rotation=-90, visible=False))
    frame.add(image("close2", "game/prepare/close.png", 40, 640, ZOrder=5))
    for i, (key, colour) in enumerate((("hat", 0), ("head", 1), ("cloth", 2), ("item", 3))):
        y = 590 - i * 130
        frame.add(image(key + "_back", "game/cloth/ui/tab_back.png", 590, y, ZOrder=2, visible=False))
        frame.add(image(key, "game/cloth/ui/tab_%s.png" % key, 590, y, ZOrder=3))
    root.add(frame)
    root.add(image("random", "game/cloth/ui/random.png", 200, 90, ZOrder=12))
    root.add(image("back", "game/treat/ui/back.png", 60, 708, ZOrder=12))
    root.add(image("camera", "button/camera.png", 60, 590, ZOrder=12))
    return root
