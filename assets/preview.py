#!/usr/bin/python3
"""Renders a layout of a resource tree as the screen would show it at 1024 x 768, with skeletons put in
place of the nodes that code replaces.
Usage: preview.py TREE LAYOUT OUT.png [key=skeleton.json[:skin][@scale] ...]"""
import json
import math
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import contact_sheet  # noqa: E402


def _picture(tree, options):
    for key in ("fileNameData", "normalData"):
        if key in options:
            return options[key]["path"]
    return None


def _draw_node(ctx, tree, node, parent_size, parent_anchor, replace, cache):
    o = node["options"]
    if not o.get("visible", True):
        return
    kind = node["classname"]
    path = _picture(tree, o)
    w, h = o.get("width", 0), o.get("height", 0)
    if path and kind in ("ImageView", "Button"):
        if path not in cache:
            cache[path] = cairo.ImageSurface.create_from_png(os.path.join(tree, path))
        w, h = cache[path].get_width(), cache[path].get_height()
    ax, ay = o.get("anchorPointX", 0.5), o.get("anchorPointY", 0.5)
    x = parent_size[0] * parent_anchor[0] + o.get("x", 0)
    y = parent_size[1] * parent_anchor[1] + o.get("y", 0)
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(-math.radians(o.get("rotation", 0)))
    ctx.scale(o.get("scaleX", 1) * (-1 if o.get("flipX") else 1), o.get("scaleY", 1))
    name = o.get("name")
    if name in replace:
        skeleton, skin, scale = replace[name]
        ctx.save()
        ctx.scale(scale, -scale)
        _draw_skeleton_at_root(ctx, tree, skeleton, skin)
        ctx.restore()
    ctx.translate(-w * ax, -h * ay)
    if path and kind in ("ImageView", "Button") and name not in replace:
        ctx.save()
        ctx.translate(0, h)
        ctx.scale(1, -1)
        ctx.set_source_surface(cache[path], 0, 0)
        ctx.paint_with_alpha(o.get("opacity", 255) / 255.0)
        ctx.restore()
    if kind == "Label":
        ctx.save()
        ctx.scale(1, -1)
        ctx.select_font_face("Liberation Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
        ctx.set_font_size(o.get("fontSize", 20))
        ext = ctx.text_extents(o.get("text", ""))
        ctx.move_to(w * ax - ext.x_advance / 2, -h * ay + ext.height / 2)
        ctx.set_source_rgb(o.get("colorR", 255) / 255.0, o.get("colorG", 255) / 255.0, o.get("colorB", 255) / 255.0)
        ctx.show_text(o.get("text", ""))
        ctx.restore()
    children = sorted(node.get("children", []), key=lambda c: c["options"].get("ZOrder", 0))
    for child in children:
        _draw_node(ctx, tree, child, (w, h), (ax, ay), replace, cache)
    ctx.restore()


def _draw_skeleton_at_root(ctx, tree, path, skin):
    """Draws the set-up pose with the root at the current origin (y down)."""
    with open(os.path.join(tree, path)) as f:
        data = json.load(f)
    regions = contact_sheet._atlas(os.path.join(tree, path[:-5] + ".atlas"))
    world = contact_sheet._bone_world(data["bones"])
    folder = os.path.dirname(os.path.join(tree, path))
    pages = {}
    for slot in data["slots"]:
        name = slot.get("attachment")
        a = None
        for s in ("default", skin):
            a = a or data["skins"].get(s, {}).get(slot["name"], {}).get(name)
        if not a:
            continue
        info = regions.get(a.get("path", name))
        if info["page"] not in pages:
            pages[info["page"]] = cairo.ImageSurface.create_from_png(os.path.join(folder, info["page"]))
        x, y = (int(v) for v in info["xy"])
        w, h = (int(v) for v in info["size"])
        ctx.save()
        ctx.scale(1, -1)
        ctx.transform(cairo.Matrix(*world[slot["bone"]]))
        ctx.translate(a.get("x", 0), a.get("y", 0))
        ctx.rotate(math.radians(a.get("rotation", 0)))
        ctx.scale(a["width"] / float(w), -a["height"] / float(h))
        ctx.translate(-w / 2.0, -h / 2.0)
        ctx.rectangle(0, 0, w, h)
        ctx.clip()
        ctx.set_source_surface(pages[info["page"]], -x, -y)
        colour = slot.get("color", "ffffffff")
        ctx.paint_with_alpha(int(colour[6:8], 16) / 255.0)
        ctx.restore()


def main():
    tree, layout, out = sys.argv[1:4]
    replace = {}
    for arg in sys.argv[4:]:
        key, value = arg.split("=", 1)
        value, _, scale = value.partition("@")
        skeleton, _, skin = value.partition(":")
        replace[key] = (skeleton, skin or "default", float(scale or 1))
    with open(os.path.join(tree, layout)) as f:
        data = json.load(f)
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, 1024, 768)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(0, 0, 0)
    ctx.paint()
    ctx.translate(0, 768)
    ctx.scale(1, -1)
    root = data["widgetTree"]
    ro = root["options"]
    ctx.translate(512 - ro["width"] * ro.get("anchorPointX", 0.5) + ro["width"] * 0,
                  384 - ro["height"] * ro.get("anchorPointY", 0.5))
    root = dict(root)
    root["options"] = dict(ro, x=ro["width"] * ro.get("anchorPointX", 0.5),
                           y=ro["height"] * ro.get("anchorPointY", 0.5))
    _draw_node(ctx, tree, root, (0, 0), (0, 0), replace, {})
    surface.write_to_png(out)


if __name__ == "__main__":
    main()
