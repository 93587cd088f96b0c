"""Skeletons in the common JSON skeleton format (3.x) with libGDX-style text atlases.

A Rig collects bones, slots, region attachments (each drawn by a painter), skins and animations, and
writes "<name>.json", "<name>.atlas" and the atlas page "<name>.png" (docs/formats/skeleton.md).
"""
import json

from . import draw as d

PAD = 2


class Rig:
    def __init__(self, name, width=400, height=400):
        self.name = name
        self.width, self.height = width, height
        self.bones = [{"name": "root"}]
        self.slots = []
        self.skins = {"default": {}}
        self.regions = {}
        self.animations = {}
        self.events = {}

    # Set-up pose ---------------------------------------------------------------------------------

    def bone(self, name, parent="root", x=0.0, y=0.0, rotation=0.0, length=0.0, **extra):
        if any(b["name"] == name for b in self.bones):
            return name
        b = {"name": name, "parent": parent}
        for key, value in (("x", x), ("y", y), ("rotation", rotation), ("length", length)):
            if value:
                b[key] = round(value, 2)
        b.update(extra)
        self.bones.append(b)
        return name

    def has_bone(self, name):
        return any(b["name"] == name for b in self.bones)

    def region(self, name, w, h, painter):
        if name not in self.regions:
            self.regions[name] = (int(w), int(h), painter)
        return name

    def slot(self, name, bone, attachment=None, colour=None):
        s = {"name": name, "bone": bone}
        if attachment:
            s["attachment"] = attachment
        if colour:
            s["color"] = colour
        self.slots.append(s)
        return name

    def attach(self, slot, region, x=0.0, y=0.0, rotation=0.0, skin="default", name=None, scale=1.0):
        w, h, _ = self.regions[region]
        a = {"type": "region", "x": round(x, 2), "y": round(y, 2), "width": w, "height": h}
        if region != (name or region):
            a["path"] = region
        if rotation:
            a["rotation"] = round(rotation, 2)
        if scale != 1.0:
            a["scaleX"] = a["scaleY"] = round(scale, 3)
        self.skins.setdefault(skin, {}).setdefault(slot, {})[name or region] = a

    def part(self, slot, bone, region, w, h, painter, x=0.0, y=0.0, rotation=0.0, shown=True):
        """A slot on a bone showing one region drawn by painter(cv)."""
        self.region(region, w, h, painter)
        self.slot(slot, bone, region if shown else None)
        self.attach(slot, region, x, y, rotation)
        return slot

    def event(self, name):
        self.events[name] = {}

    # Animations ----------------------------------------------------------------------------------

    def animation(self, name):
        return self.animations.setdefault(name, {})

    def rotate(self, anim, bone, keys, curve=None):
        self._timeline(anim, "bones", bone, "rotate", [{"time": t, "angle": a} for t, a in keys], curve)

    def translate(self, anim, bone, keys, curve=None):
        self._timeline(anim, "bones", bone, "translate", [{"time": t, "x": x, "y": y} for t, x, y in keys], curve)

    def scale(self, anim, bone, keys, curve=None):
        self._timeline(anim, "bones", bone, "scale", [{"time": t, "x": x, "y": y} for t, x, y in keys], curve)

    def show(self, anim, slot, keys):
        """Attachment keys (time, name or None); a slot change is a stepped key by nature."""
        self.animation(anim).setdefault("slots", {}).setdefault(slot, {})["attachment"] = [
            {"time": t, "name": n} for t, n in keys]

    def colour(self, anim, slot, keys, curve=None):
        frames = [{"time": t, "color": c} for t, c in keys]
        self._curves(frames, curve)
        self.animation(anim).setdefault("slots", {}).setdefault(slot, {})["color"] = frames

    def fire(self, anim, time, name, **values):
        self.events.setdefault(name, {})
        e = {"time": time, "name": name}
        e.update(values)
        self.animation(anim).setdefault("events", []).append(e)

    def _timeline(self, anim, group, target, kind, frames, curve):
        self._curves(frames, curve)
        self.animation(anim).setdefault(group, {}).setdefault(target, {})[kind] = frames

    @staticmethod
    def _curves(frames, curve):
        for f in frames[:-1]:
            if curve == "stepped":
                f["curve"] = "stepped"
            elif curve == "ease":
                f["curve"] = [0.25, 0.0, 0.75, 1.0]
            elif isinstance(curve, list):
                f["curve"] = curve
        for f in frames:
            f["time"] = round(f["time"], 4)
            for k in ("angle", "x", "y"):
                if k in f:
                    f[k] = round(f[k], 3)

    # Output --------------------------------------------------------------------------------------

    def _pack(self):
        """Shelf packing of the regions into one page; returns (page w, page h, {region: (x, y)})."""
        items = sorted(self.regions.items(), key=lambda kv: (-kv[1][1], kv[0]))
        area = sum((w + PAD * 2) * (h + PAD * 2) for _n, (w, h, _p) in items)
        page_w = 64
        widest = max((w for _n, (w, _h, _p) in items), default=1) + PAD * 2
        while page_w < widest or page_w * page_w < area * 1.3:
            page_w *= 2
        x = y = shelf = 0
        places = {}
        for name, (w, h, _p) in items:
            if x + w + PAD * 2 > page_w:
                x, y, shelf = 0, y + shelf, 0
            places[name] = (x + PAD, y + PAD)
            x += w + PAD * 2
            shelf = max(shelf, h + PAD * 2)
        page_h = 64
        while page_h < y + shelf:
            page_h *= 2
        return page_w, page_h, places

    def faults(self):
        """Timelines on bones or slots the skeleton lacks, and slot keys naming unknown attachments."""
        bones = {b["name"] for b in self.bones}
        slots = {s["name"] for s in self.slots}
        attachments = {}
        for skin in self.skins.values():
            for slot, entries in skin.items():
                attachments.setdefault(slot, set()).update(entries)
        found = ["slot %s on an unknown bone" % s["name"] for s in self.slots if s["bone"] not in bones]
        for name, anim in sorted(self.animations.items()):
            found += ["%s: bone %s" % (name, b) for b in anim.get("bones", {}) if b not in bones]
            for slot, timelines in anim.get("slots", {}).items():
                if slot not in slots:
                    found.append("%s: slot %s" % (name, slot))
                for key in timelines.get("attachment", []):
                    if key["name"] is not None and key["name"] not in attachments.get(slot, ()):
                        found.append("%s: attachment %s of %s" % (name, key["name"], slot))
        return found

    def files(self):
        """{file name: bytes} for the skeleton data, its atlas and the atlas page."""
        faults = self.faults()
        if faults:
            raise ValueError("%s: %s" % (self.name, "; ".join(faults)))
        page_w, page_h, places = self._pack()
        page = d.Canvas(page_w, page_h)
        for name, (x, y) in sorted(places.items()):
            w, h, painter = self.regions[name]
            cv = d.Canvas(w, h)
            painter(cv)
            page.ctx.set_source_surface(cv.surface, x, y)
            page.ctx.paint()
        lines = ["", self.name + ".png", "size: %d,%d" % (page_w, page_h), "format: RGBA8888",
                 "filter: Linear,Linear", "repeat: none"]
        for name, (x, y) in sorted(places.items()):
            w, h, _p = self.regions[name]
            lines += [name, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                      "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
        data = {
            "skeleton": {"hash": self.name, "spine": "3.8.99", "width": self.width, "height": self.height,
                         "images": ""},
            "bones": self.bones, "slots": self.slots, "skins": self.skins, "events": self.events,
            "animations": self.animations,
        }
        return {
            self.name + ".json": (json.dumps(data, indent=1, sort_keys=True) + "\n").encode("utf-8"),
            self.name + ".atlas": ("\n".join(lines) + "\n").encode("utf-8"),
            self.name + ".png": page.png(),
        }
