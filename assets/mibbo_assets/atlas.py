"""Packs the pictures of each screen and each tool into shared atlas pages.

Sprites drawn from one page go to the GL in one draw call. A picture keeps its own file as well; the
game finds its place through INDEX, a property list whose `pages` array names one sprite atlas per
page (docs/formats/sprite-atlas.md, format 2, each frame named by the picture's path).

Families decide what shares a page, so that a screen loads no page it never shows: the manifest
group that uses a picture (pictures that several groups use share the "shared" family), the folder
for the groups of many independent parts (tools, patients; a treatment room shows 6 of the 32 tools,
so a tool with a large picture keeps its small ones on its page too), the level variant for the hall's
furniture (one level shows one variant), and the doctor with its whole wardrobe (its pieces lie
between its limbs). A picture is packed trimmed to what it shows plus one clear pixel (its frame's
offset and source size give back its place in the whole picture), except a skeleton's page, whose
regions name places in the whole page. Every picture is copied with a one-pixel border of its own
edge pixels, so that linear filtering at its edges samples what it sampled as a texture of its own.
"""
import io
import os
import re
import struct

import cairo
import numpy

from . import output

INDEX = "atlas/pictures.plist"
PAGE_LIMIT = 2048  # pixels a side: every GLES 2 device of our range takes it
BORDER = 1
SMALL = 200 * 200  # pixels: the tray's pictures and the tools' small ones share one page
LARGE = 1024 * 1024  # pixels: a picture this big is a page of its own (it would leave a page half empty)
_LEFT_ALONE = ("particles/", "fonts/")  # drawn as whole textures by their own nodes
_DOCTOR_RE = re.compile(r"game/skeleton/mibbo/|game/cloth/blank|game/cloth/\w+/image/")
_BY_FOLDER = ("tools", "patients")
_TOOL_FOLDER_RE = re.compile(r"game/treat/tools/p\d+/")  # one tool's pictures; a story shows 6 of the 32
_BY_PATIENT = ("prepare", "complete", "task", "treat")
_ALL_PATIENTS = ("task",)
_VARIANT_RE = {"hall": re.compile(r"(\d)\.png$"), "treat": re.compile(r"lv(\d)")}
_PIECE_RE = re.compile(r"(?:game/hall/|game/skeleton/\w+/)(\w+?)(\d)\.png$")
_PIECE_KEYS = {"counterback": "conterback", "counterfront": "conterfront", "light_a": "light01",
               "light_b": "light02", "light_c": "light03", "light_d": "light04"}  # picture -> level key


def first_level(path, levels):
    """The first hospital level whose hall shows this variant of a piece of furniture; None for a
    picture that is no such variant."""
    piece = _PIECE_RE.match(path)
    if not piece:
        return None
    key, variant = _PIECE_KEYS.get(piece.group(1), piece.group(1)), int(piece.group(2))
    shown = [r["level"] for r in levels if r.get(key) == variant]
    return min(shown) if shown else None


def family_of(path, groups, size, patients=(), levels=()):
    """The family of a picture of size (w, h) used by the given manifest groups."""
    if _DOCTOR_RE.match(path):
        return "doctor"  # the doctor's skeleton and every piece it may wear: it draws in one call
    if path.startswith("game/cloth/") and "/icon/" in path:
        return "cloth-icons"
    if _TOOL_FOLDER_RE.match(path):
        return "tools-" + os.path.basename(os.path.dirname(path))  # what one tool shows on its plates
    if path.startswith("game/treat/tools/") and size[0] * size[1] <= SMALL:
        return "tools-small"  # the tray and rests every tool shows
    if len(groups) != 1:
        return "shared"
    group = next(iter(groups))
    level = first_level(path, levels) if group == "hall" else None
    if level:
        return "hall-level%d" % level  # a level shows the furniture of its level and the ones before
    variant = _VARIANT_RE[group].search(path) if group in _VARIANT_RE else None
    if variant:
        return "%s-%s" % (group, variant.group(1))  # one level shows one variant
    if group == "hall" and path.startswith("game/skeleton/") and path.endswith("Ill.png"):
        return "hall-patients"  # the waiting patients sit side by side
    if group in _BY_FOLDER or (group == "hall" and path.startswith("game/skeleton/")):
        return group + "-" + os.path.basename(os.path.dirname(path))
    patient = [p for p in patients if p in os.path.basename(path)] if group in _BY_PATIENT else []
    if patient and group in _ALL_PATIENTS:
        return group + "-patients"  # the task board shows the day's patients side by side
    return group + ("-" + max(patient, key=len) if patient else "")  # a card shows one patient


def skeleton_pages(atlas_path, text):
    """The page pictures a text atlas names: a line that follows a blank line (or starts the file)."""
    folder = os.path.dirname(atlas_path)
    pages, previous = [], ""
    for line in text.split("\n"):
        if not previous.strip() and line.strip().endswith(".png"):
            pages.append(os.path.join(folder, line.strip()))
        previous = line
    return pages


def families(users, size_of, patients=(), levels=()):
    """Family name -> sorted pictures, from picture -> set of groups; large pictures and pictures
    drawn by other nodes than sprites are left out."""
    found = {}
    for path in sorted(users):
        if not path.endswith(".png") or path.startswith(_LEFT_ALONE):
            continue
        size = size_of(path)
        if size[0] * size[1] > LARGE:
            continue
        found.setdefault(family_of(path, users[path], size, patients, levels), []).append(path)
    return _tiny_tool_families_merged(found, size_of)


def _tiny_tool_families_merged(found, size_of):
    """A tool family that holds less than a small picture, or one tool's small pictures only, joins
    the tools' shared page: a page of its own would cost the treatment room a draw call (its tray
    draws the icons side by side). A tool with a large picture takes its small ones onto its page."""
    merged = {}
    for name, paths in found.items():
        areas = [size_of(p)[0] * size_of(p)[1] for p in paths]
        small_tool = _TOOL_FOLDER_RE.match(paths[0]) and max(areas) <= SMALL
        tiny = name.startswith("tools-") and (sum(areas) <= SMALL or small_tool)
        merged.setdefault("tools-small" if tiny else name, []).extend(paths)
    return {name: sorted(paths) for name, paths in merged.items()}


def png_size(out, path):
    """(width, height) from a written PNG's header."""
    with open(os.path.join(out, path), "rb") as f:
        header = f.read(24)
    return struct.unpack(">II", header[16:24])


def pack(sizes, limit=PAGE_LIMIT):
    """Places boxes (name, w, h) on pages of at most limit x limit. Each try takes the boxes in one
    order, each onto the first page with room, in the free rectangle (maximal rectangles) that keeps
    the page smallest, on pages of one width cap; the pages of the fewest pages and then the least
    area win. Returns the pages, each (width, height, [(name, x, y)]) cropped to what they hold."""
    for name, w, h in sizes:
        if w > limit or h > limit:
            raise ValueError("%s (%d x %d) is larger than a page" % (name, w, h))
    tries = [_pack_in_order(ordered, limit, width) for ordered in _orders(sizes) for width in _widths(sizes, limit)]
    return min(tries, key=lambda pages: (len(pages), sum(w * h for w, h, _placed in pages)))


_ORDERS = (lambda s: (-max(s[1], s[2]), -s[1] * s[2], s[0]), lambda s: (-s[1] * s[2], s[0]),
           lambda s: (-s[2], -s[1], s[0]), lambda s: (-s[1], -s[2], s[0]))


def _orders(sizes):
    return [sorted(sizes, key=order) for order in _ORDERS]


def _widths(sizes, limit):
    """Width caps to try: the page limit and some near the square that would hold every box."""
    side = sum(w * h for _n, w, h in sizes) ** 0.5
    widest = max(w for _n, w, _h in sizes)
    return sorted({limit} | {min(limit, max(widest, int(side * f))) for f in (0.9, 1.0, 1.1, 1.25, 1.5)})


def _pack_in_order(sizes, limit, width):
    pages = []
    for name, w, h in sizes:
        for page in pages:
            if _place(page, name, w, h):
                break
        else:
            pages.append({"free": [(0, 0, width, limit)], "boxes": []})
            _place(pages[-1], name, w, h)
    return [_bounds(page["boxes"]) for page in pages]


def _place(page, name, w, h):
    """Puts the box where the page's bounding box grows least (then highest, then leftmost)."""
    right = max((x + bw for _n, x, _y, bw, _h in page["boxes"]), default=0)
    bottom = max((y + bh for _n, _x, y, _w, bh in page["boxes"]), default=0)
    fits = [(max(right, x + w) * max(bottom, y + h), y + h, x, y)
            for x, y, fw, fh in page["free"] if w <= fw and h <= fh]
    if not fits:
        return False
    _area, _bottom, x, y = min(fits)
    page["boxes"].append((name, x, y, w, h))
    page["free"] = _pruned([piece for free in page["free"] for piece in _split(free, (x, y, w, h))])
    return True


def _split(free, used):
    """What is left of a free rectangle around a used one: up to four maximal rectangles."""
    fx, fy, fw, fh = free
    ux, uy, uw, uh = used
    if ux >= fx + fw or ux + uw <= fx or uy >= fy + fh or uy + uh <= fy:
        return [free]
    pieces = [(fx, fy, ux - fx, fh), (ux + uw, fy, fx + fw - ux - uw, fh),
              (fx, fy, fw, uy - fy), (fx, uy + uh, fw, fy + fh - uy - uh)]
    return [p for p in pieces if p[2] > 0 and p[3] > 0]


def _pruned(rects):
    """The rectangles that no other one contains."""
    unique = sorted(set(rects))
    def inside(a, b):
        return a != b and b[0] <= a[0] and b[1] <= a[1] and a[0] + a[2] <= b[0] + b[2] and a[1] + a[3] <= b[1] + b[3]
    return [a for a in unique if not any(inside(a, b) for b in unique)]


def _bounds(boxes):
    width = max(x + w for _n, x, _y, w, _h in boxes)
    height = max(y + h for _n, _x, y, _w, h in boxes)
    return width, height, [(n, x, y) for n, x, y, _w, _h in boxes]


def _alpha(surface):
    w, h = surface.get_width(), surface.get_height()
    pixels = numpy.frombuffer(surface.get_data(), numpy.uint8).reshape(h, surface.get_stride() // 4, 4)
    return pixels[:, :w, 3]  # cairo's native-endian ARGB: alpha is the fourth byte


def _is_clear(surface):
    return surface.get_format() == cairo.FORMAT_ARGB32 and not _alpha(surface).any()


def shown_box(surface, whole=False):
    """(left, top, width, height) of the part of a picture that is packed: what it shows and one clear
    pixel around it where it has one (filtering at its edges then fades as in the whole picture),
    or the whole picture."""
    w, h = surface.get_width(), surface.get_height()
    if whole or surface.get_format() != cairo.FORMAT_ARGB32 or _is_clear(surface):
        return 0, 0, w, h
    alpha = _alpha(surface)
    rows, columns = numpy.nonzero(alpha.any(axis=1))[0], numpy.nonzero(alpha.any(axis=0))[0]
    left, top = max(int(columns[0]) - 1, 0), max(int(rows[0]) - 1, 0)
    right, bottom = min(int(columns[-1]) + 2, w), min(int(rows[-1]) + 2, h)
    return left, top, right - left, bottom - top


def _page_png(width, height, placed, pictures, boxes):
    page = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    cr = cairo.Context(page)
    cr.set_operator(cairo.OPERATOR_SOURCE)
    for name, x, y in placed:
        left, top, w, h = boxes[name]
        shown = pictures[name].create_for_rectangle(left, top, w, h)
        cr.set_source_surface(shown, x + BORDER, y + BORDER)
        cr.get_source().set_extend(cairo.EXTEND_PAD)  # the border repeats the edge pixels
        cr.rectangle(x, y, w + 2 * BORDER, h + 2 * BORDER)
        cr.fill()
    page.flush()
    buffer = io.BytesIO()
    page.write_to_png(buffer)
    return buffer.getvalue()


def _frame_entry(name, x, y, picture, box):
    w, h = picture.get_width(), picture.get_height()
    left, top, bw, bh = box
    # A picture with nothing to show keeps its size but no rectangle: its sprites draw nothing.
    shown = "{{%d,%d},{0,0}}" % (x + BORDER, y + BORDER) if _is_clear(picture) else \
        "{{%d,%d},{%d,%d}}" % (x + BORDER, y + BORDER, bw, bh)
    # The offset of the packed part's centre from the picture's centre, y up.
    offset = "{%g,%g}" % (left + bw / 2.0 - w / 2.0, h / 2.0 - top - bh / 2.0)
    return ("<key>%s</key><dict><key>frame</key><string>%s</string><key>offset</key><string>%s</string>"
            "<key>rotated</key><false/><key>sourceSize</key><string>{%d,%d}</string></dict>"
            % (_escaped(name), shown, offset, w, h))


def _escaped(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def _atlas_plist(picture_file, frames):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>\n<key>frames</key><dict>\n%s\n'
            "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer>"
            "<key>textureFileName</key><string>%s</string></dict>\n</dict></plist>\n"
            % ("\n".join(frames), _escaped(picture_file))).encode("utf-8")


def write_family(out, family, paths, whole=()):
    """Writes the pages of one family, the pictures named in whole untrimmed; returns the names of
    their atlas lists."""
    pictures = {p: cairo.ImageSurface.create_from_png(os.path.join(out, p)) for p in paths}
    shown = {p: shown_box(s, p in whole) for p, s in pictures.items()}
    boxes = [(p, b[2] + 2 * BORDER, b[3] + 2 * BORDER) for p, b in shown.items()]
    lists = []
    for number, (width, height, placed) in enumerate(pack(boxes), start=1):
        stem = "atlas/%s-%d" % (family, number)
        output.write(out, stem + ".png", _page_png(width, height, placed, pictures, shown))
        frames = [_frame_entry(name, x, y, pictures[name], shown[name]) for name, x, y in sorted(placed)]
        output.write(out, stem + ".plist", _atlas_plist(os.path.basename(stem) + ".png", frames))
        lists.append(stem + ".plist")
    return lists


def write_index(out, lists):
    pages = "\n".join("<string>%s</string>" % _escaped(name) for name in sorted(lists))
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>\n<key>pages</key><array>\n%s\n'
            "</array>\n</dict></plist>\n" % pages)
    output.write(out, INDEX, text.encode("utf-8"))
