"""Reads assets/manifest.json and expands its name patterns.

Patterns: "{a,b}" alternatives (an alternative may be empty), "{1..3}" and "{01..06}" number ranges
(zero-padded to the width of the first number), "{$set}" values of a named set; one set used twice in a
string takes the same value in both places. Groups expand left to right, the leftmost slowest.
"""
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
MANIFEST_PATH = os.path.join(os.path.dirname(HERE), "manifest.json")

_SET_RE = re.compile(r"\{\$([A-Za-z0-9_]+)\}")
_GROUP_RE = re.compile(r"\{([^{}]*)\}")


def _alternatives(body):
    ranged = re.fullmatch(r"(\d+)\.\.(\d+)", body)
    if not ranged:
        return body.split(",")
    first, last = ranged.group(1), ranged.group(2)
    width = len(first)
    return [str(n).zfill(width) for n in range(int(first), int(last) + 1)]


def _expand_groups(text):
    match = _GROUP_RE.search(text)
    if not match:
        return [text]
    head, tail = text[:match.start()], text[match.end():]
    return [head + alt + rest for alt in _alternatives(match.group(1)) for rest in _expand_groups(tail)]


def expand(text, sets):
    """All strings a pattern stands for, in order."""
    names = []
    for name in _SET_RE.findall(text):
        if name not in names:
            names.append(name)
    bound = [text]
    for name in names:
        if name not in sets:
            raise KeyError("unknown set %s in %s" % (name, text))
        bound = [b.replace("{$%s}" % name, value) for b in bound for value in sets[name]]
    return [out for b in bound for out in _expand_groups(b)]


def _paired(value, count, sets, where):
    """A field value expanded alongside a key of count expansions."""
    if not isinstance(value, str):
        return [value] * count
    values = expand(value, sets)
    if len(values) == 1:
        return values * count
    if len(values) != count:
        raise ValueError("%s: %d values for %d keys" % (where, len(values), count))
    return values


def _node_specs(pattern, wanted, sets, where):
    if isinstance(wanted, str):
        wanted = {"kind": wanted}
    keys = expand(pattern, sets)
    fields = {f: _paired(v, len(keys), sets, where) for f, v in wanted.items()}
    out = {}
    for i, key in enumerate(keys):
        node = {f: values[i] for f, values in fields.items()}
        if "tag" in node:
            node["tag"] = int(node["tag"])
        out[key] = node
    return out


def _merge_skeleton(target, wanted, sets):
    for field in ("bones", "slots", "skins", "animations", "events"):
        for pattern in wanted.get(field, []):
            for name in expand(pattern, sets):
                if name not in target[field]:
                    target[field].append(name)


class Manifest:
    """The expanded manifest: files, layouts, property-list layouts, skeletons and sounds."""

    def __init__(self, data):
        sets = data.get("sets", {})
        self.sets = sets
        self.groups = []
        self.files = {}
        self.layouts = {}
        self.plist_layouts = {}
        self.skeletons = {}
        self.sounds = {}
        for pattern, file_pattern in data.get("sounds", {}).items():
            ids = expand(pattern, sets)
            for sound_id, name in zip(ids, _paired(file_pattern, len(ids), sets, pattern)):
                self.sounds[sound_id] = name
        for group in data["groups"]:
            self._read_group(group, sets)

    def _read_group(self, group, sets):
        name = group["group"]
        self.groups.append(name)
        files = self.files.setdefault(name, [])
        for pattern in group.get("files", []):
            files.extend(f for f in expand(pattern, sets) if f not in files)
        for pattern, wanted in group.get("layouts", {}).items():
            for path in expand(pattern, sets):
                nodes = self.layouts.setdefault(path, {"group": name, "nodes": {}})["nodes"]
                for key_pattern, node in wanted.items():
                    nodes.update(_node_specs(key_pattern, node, sets, path))
        for pattern, wanted in group.get("plistLayouts", {}).items():
            for path in expand(pattern, sets):
                self.plist_layouts[path] = {"group": name, "subSprite": dict(wanted.get("subSprite", {}))}
        for pattern, wanted in group.get("skeletons", {}).items():
            for path in expand(pattern, sets):
                entry = self.skeletons.setdefault(path, {
                    "group": name, "atlas": path[:-len(".json")] + ".atlas",
                    "bones": [], "slots": [], "skins": [], "animations": [], "events": []})
                _merge_skeleton(entry, wanted, sets)

    def all_files(self):
        """Every path the manifest names, sorted."""
        paths = set()
        for files in self.files.values():
            paths.update(files)
        paths.update(self.layouts)
        paths.update(self.plist_layouts)
        for path, skeleton in self.skeletons.items():
            paths.add(path)
            paths.add(skeleton["atlas"])
        paths.update("sound/" + name for name in self.sounds.values())
        return sorted(paths)


def load(path=MANIFEST_PATH):
    with open(path, encoding="utf-8") as f:
        return Manifest(json.load(f))
