#!/usr/bin/python3
"""Draws one review sheet of a resource tree: every picture with its name, and every skeleton in its
set-up pose (first skin). Usage: contact_sheet.py TREE OUT.png [--only PREFIX] [--cell N]"""
import argparse
import json
import math
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mibbo_assets import draw as d  # noqa: E402


def pictures(tree, only):
    found = []
    for folder, _dirs, files in os.walk(tree):
        for f in files:
            path = os.path.relpath(os.path.join(folder, f), tree)
            if f.endswith(".png") and path.startswith(only) and not _is_atlas_page(tree, path):
                found.append(path)
            if f.endswith(".json") and path.startswith(only) and "/skeleton/" in "/" + path:
                found.append(path)
    return sorted(found)


def _is_atlas_page(tree, path):
    """A skeleton's page, or a shared page of the pictures (each of them is on the sheet itself)."""
    return path.startswith("atlas/") or os.path.exists(os.path.join(tree, path[:-4] + ".atlas"))


def _atlas(path):
    regions, page, current = {}, None, None
    with open(path) as f:
        lines = [line.rstrip("\r\n") for line in f]
    for i, line in enumerate(lines):
        if not line:
            continue
        if i > 0 and not lines[i - 1]:
            page = line
            continue
        if ":" not in line:
            current = line
            regions[current] = {"page": page}
        elif current and line.startswith("  "):
            key, value = line.strip().split(":", 1)
            regions[current][key] = [v.strip() for v in value.split(",")]
    return regions


def _bone_world(bones):
    world = {}
    for b in bones:
        m = cairo.Matrix()
        parent = world.get(b.get("parent"))
        if parent is not None:
            m = cairo.Matrix(*parent)
        local = cairo.Matrix()
        local.translate(b.get("x", 0), b.get("y", 0))
        local.rotate(math.radians(b.get("rotation", 0)))
        local.scale(b.get("scaleX", 1), b.get("scaleY", 1))
        world[b["name"]] = tuple(local.multiply(m))
    return world


def draw_skeleton(ctx, tree, path, size):
    """The set-up pose, fitted into a size × size box."""
    with open(os.path.join(tree, path)) as f:
        data = json.load(f)
    folder = os.path.dirname(os.path.join(tree, path))
    regions = _atlas(os.path.join(tree, path[:-5] + ".atlas"))
    pages = {}
    world = _bone_world(data["bones"])
    skins = data["skins"]
    skin_names = ["default"] + [s for s in sorted(skins) if s != "default"][:1]
    parts = []
    for slot in data["slots"]:
        name = slot.get("attachment")
        if not name:
            continue
        for skin in skin_names:
            a = skins.get(skin, {}).get(slot["name"], {}).get(name)
            if a:
                parts.append((slot, a, a.get("path", name)))
    boxes = []
    for slot, a, region in parts:
        bx, by = cairo.Matrix(*world[slot["bone"]]).transform_point(a.get("x", 0), a.get("y", 0))
        boxes.append((bx - a["width"] / 2, by - a["height"] / 2, bx + a["width"] / 2, by + a["height"] / 2))
    if not boxes:
        return
    x0, y0 = min(b[0] for b in boxes), min(b[1] for b in boxes)
    x1, y1 = max(b[2] for b in boxes), max(b[3] for b in boxes)
    scale = min(size / max(1, x1 - x0), size / max(1, y1 - y0)) * 0.95
    for slot, a, region in parts:
        info = regions.get(region)
        if not info:
            continue
        if info["page"] not in pages:
            pages[info["page"]] = cairo.ImageSurface.create_from_png(os.path.join(folder, info["page"]))
        x, y = (int(v) for v in info["xy"])
        w, h = (int(v) for v in info["size"])
        ctx.save()
        ctx.translate(size / 2.0, size / 2.0)
        ctx.scale(scale, -scale)
        ctx.translate(-(x0 + x1) / 2.0, -(y0 + y1) / 2.0)
        ctx.transform(cairo.Matrix(*world[slot["bone"]]))
        ctx.translate(a.get("x", 0), a.get("y", 0))
        ctx.rotate(math.radians(a.get("rotation", 0)))
        ctx.scale(a.get("scaleX", 1) * a["width"] / w, -a.get("scaleY", 1) * a["height"] / h)
        ctx.translate(-w / 2.0, -h / 2.0)
        ctx.rectangle(0, 0, w, h)
        ctx.clip()
        ctx.set_source_surface(pages[info["page"]], -x, -y)
        colour = slot.get("color", "ffffffff")
        ctx.paint_with_alpha(int(colour[6:8], 16) / 255.0)
        ctx.restore()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("tree")
    parser.add_argument("out")
    parser.add_argument("--only", default="")
    parser.add_argument("--cell", type=int, default=150)
    args = parser.parse_args()
    items = pictures(args.tree, args.only)
    cell, label = args.cell, 28
    columns = max(1, min(16, int(math.ceil(math.sqrt(len(items) * 1.6)))))
    rows = int(math.ceil(len(items) / float(columns)))
    sheet = d.Canvas(columns * cell, max(1, rows) * (cell + label))
    ctx = sheet.ctx
    ctx.set_source_rgb(0.93, 0.94, 0.96)
    ctx.paint()
    for i, path in enumerate(items):
        x, y = (i % columns) * cell, (i // columns) * (cell + label)
        ctx.save()
        ctx.rectangle(x + 2, y + 2, cell - 4, cell - 4)
        ctx.set_source_rgb(0.84, 0.86, 0.9) if (i // columns + i) % 2 else ctx.set_source_rgb(0.88, 0.9, 0.93)
        ctx.fill()
        ctx.translate(x + 4, y + 4)
        inner = cell - 8
        if path.endswith(".json"):
            draw_skeleton(ctx, args.tree, path, inner)
        else:
            img = cairo.ImageSurface.create_from_png(os.path.join(args.tree, path))
            s = min(inner / float(img.get_width()), inner / float(img.get_height()), 1.5)
            ctx.translate((inner - img.get_width() * s) / 2, (inner - img.get_height() * s) / 2)
            ctx.scale(s, s)
            ctx.set_source_surface(img, 0, 0)
            ctx.paint()
        ctx.restore()
        name = path.replace("game/", "")
        sheet.text(name[-34:], x + cell / 2.0, y + cell + label / 2.0 - 2, 11, d.DARK, bold=False, width=cell - 4)
    sheet.surface.write_to_png(args.out)
    print("%d items on %s" % (len(items), args.out))


if __name__ == "__main__":
    main()
