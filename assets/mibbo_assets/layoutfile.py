"""Writing layouts in the UI editor's JSON format (docs/formats/layout.md).

Nodes are built with positions in their parent's own space (origin at the parent's lower left corner);
the writer turns them into the file's positions, which count from the parent's anchor point.
"""
import json

from . import pictures

SCREEN_W, SCREEN_H = 1024, 768


class Node:
    def __init__(self, kind, name, x=0.0, y=0.0, w=0.0, h=0.0, anchor=(0.5, 0.5), **options):
        self.kind, self.name = kind, name
        self.x, self.y, self.w, self.h = x, y, w, h
        self.anchor = anchor
        self.options = options
        self.children = []
        self.pictures = []

    def add(self, *nodes):
        self.children.extend(nodes)
        return self

    def size(self):
        return self.w, self.h


def _picture_node(kind, name, path, x, y, **options):
    w, h = pictures.size(path)
    node = Node(kind, name, x, y, w, h, **options)
    node.pictures.append(path)
    return node


def image(name, path, x, y, **options):
    node = _picture_node("ImageView", name, path, x, y, **options)
    node.options["fileNameData"] = {"path": path}
    return node


def button(name, normal, x, y, pressed=None, disabled=None, **options):
    node = _picture_node("Button", name, normal, x, y, **options)
    node.options["normalData"] = {"path": normal}
    for key, path in (("pressedData", pressed), ("disabledData", disabled)):
        if path:
            node.options[key] = {"path": path}
            node.pictures.append(path)
    return node


def panel(name, x, y, w, h, anchor=(0.0, 0.0), **options):
    return Node("Panel", name, x, y, w, h, anchor=anchor, **options)


def tap_area(name, x, y, w, h, **options):
    """A panel that can be touched over its whole size: a transparent picture fills it."""
    area = panel(name, x, y, w, h, **options)
    nw, nh = pictures.size("base/none.png")
    area.add(image(name + "_area", "base/none.png", w / 2.0, h / 2.0, scaleX=w / nw, scaleY=h / nh))
    return area


def label(name, text, x, y, size=30, colour=(60, 54, 72), w=0, h=0, align=1, **options):
    node = Node("Label", name, x, y, w, h, text=text, fontName="Arial", fontSize=size,
                colorR=colour[0], colorG=colour[1], colorB=colour[2], hAlignment=align, vAlignment=1,
                areaWidth=w, areaHeight=h, **options)
    return node


def placeholder(name, x, y, **options):
    """A node that code replaces by a skeleton or a character; only its place counts."""
    return image(name, "base/none.png", x, y, **options)


def _options(node, parent):
    px = parent.w * parent.anchor[0] if parent else 0.0
    py = parent.h * parent.anchor[1] if parent else 0.0
    o = {"name": node.name, "classname": node.kind,
         "x": round(node.x - px, 2), "y": round(node.y - py, 2),
         "anchorPointX": node.anchor[0], "anchorPointY": node.anchor[1]}
    if node.kind == "Panel":
        o.update({"width": node.w, "height": node.h, "ignoreSize": False})
    o.update(node.options)
    return o


def _tree(node, parent=None):
    return {"classname": node.kind, "options": _options(node, parent),
            "children": [_tree(child, node) for child in node.children]}


def screen_root(name="root", w=SCREEN_W, h=SCREEN_H):
    return Node("Panel", name, w / 2.0, h / 2.0, w, h, anchor=(0.5, 0.5))


def layout_json(root, animations=None):
    data = {"textures": [], "texturesPng": [], "widgetTree": _tree(root),
            "animation": {"actionlist": animations or []}}
    return (json.dumps(data, indent=1, sort_keys=True) + "\n").encode("utf-8")


def referenced_pictures(root):
    found = []
    stack = [root]
    while stack:
        node = stack.pop()
        found.extend(node.pictures)
        stack.extend(node.children)
    return found


def keys(root):
    """(key, node, parent) of every node below the root, in pre-order."""
    out = []

    def walk(node, parent):
        for child in node.children:
            out.append((child.name, child, parent))
            walk(child, child)
    walk(root, None)
    return out
