"""The close-up list a tool offers its items in (ice bags, lenses, plasters): a card with a header
that shows what to treat and an arrow down to the items, each on a white tray, and a close button."""
from .. import draw as d
from .. import pictures
from ..draw import shade
from ..layoutfile import button, image, screen_root

HEADER_SIZE = (300, 120)
CARD_LEFT, CARD_RIGHT, ITEMS_TOP, ITEMS_BOTTOM = 190, 834, 440, 205


def places(count, columns):
    """Centres of count items in rows of columns, spread over the card below its header."""
    rows = (count + columns - 1) // columns
    dx = (CARD_RIGHT - CARD_LEFT) / float(columns)
    dy = (ITEMS_TOP - ITEMS_BOTTOM) / float(max(rows - 1, 1))
    return [(CARD_LEFT + dx * (i % columns + 0.5), ITEMS_TOP - dy * (i // columns)) for i in range(count)]


def header(cv, subject):
    """A header picture: subject(cv) draws what to treat in the left 200 x 120; the arrow points down."""
    cv.rounded_rect(4, 4, cv.w - 8, cv.h - 8, 30)
    cv.paint(d.YELLOW, d.ORANGE, 4)
    subject(cv)
    cv.polygon([(230, 22), (270, 22), (270, 56), (286, 56), (250, 98), (214, 56), (230, 56)])
    cv.paint(d.GREEN, shade(d.GREEN, 0.6), 3)


@pictures.picture("game/treat/tools/list_slot.png", 200, 140)
def _slot(cv):
    """The white tray one item lies on."""
    cv.rounded_rect(6, 6, cv.w - 12, cv.h - 12, 40)
    cv.paint(d.WHITE, d.SKY, 5, gradient=False)


def layout(header_picture, items, columns, scale=1.0, slot_scale=1.0):
    """The list's layout; items are (key, picture) pairs, the keys the tool looks up."""
    root = screen_root()
    root.add(image("card", "game/generic/closeup_card.png", 512, 384, ZOrder=-1))
    root.add(image("header", header_picture, 512, 590))
    for n, ((key, picture), (x, y)) in enumerate(zip(items, places(len(items), columns)), start=1):
        root.add(image("slot%02d" % n, "game/treat/tools/list_slot.png", x, y, scaleX=slot_scale,
                       scaleY=slot_scale))
        root.add(image(key, picture, x, y, ZOrder=1, scaleX=scale, scaleY=scale))
    root.add(button("close", "game/prepare/close.png", 850, 640, pressed="game/prepare/close_pressed.png",
                    ZOrder=6))
    return root
