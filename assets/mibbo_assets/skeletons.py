"""Which builder makes each skeleton of the manifest, and the check that it has what the code asks for."""
import re

from . import characters, output, props

_FIXED = {
    "game/skeleton/homepage/che.json": props.car,
    "game/skeleton/homepage/homepagemibbo.json": props.title_doctor,
    "game/skeleton/homepage/hospital.json": lambda: props.hospital("hospital", 3, intro="aniHospital"),
    "game/skeleton/homepage/louti.json": props.stairs,
    "game/skeleton/homepage/logo.json": props.logo,
    "game/skeleton/homepage/tree.json": props.tree,
    "game/skeleton/ex/ex.json": props.ex_marker,
    "game/skeleton/heart/heart.json": props.full_heart,
    "game/skeleton/record/record.json": props.record,
    "game/skeleton/mibbo/mibbo.json": characters.doctor,
}
_FURNITURE = re.compile(r"game/skeleton/(\w+)/\1([1-3])\.json$")
_HALL_PATIENT = re.compile(r"game/skeleton/(\w+)(Ill|Stand)/\1\2\.json$")
_UPGRADE = re.compile(r"game/skeleton/hospital/hospital([1-6])\.json$")
_BACTERIA = re.compile(r"game/skeleton/bacteria/(\w+)\.json$")
_MODEL = re.compile(r"game/skeleton/(\w+)/\1\.json$")


def make(path, wanted, models):
    if path in _FIXED:
        return _FIXED[path]()
    m = _FURNITURE.match(path)
    if m and m.group(1) in props.FURNITURE_SIZES:
        return props.furniture(m.group(1), int(m.group(2)))
    m = _HALL_PATIENT.match(path)
    if m:
        return characters.hall_patient(m.group(1), m.group(2) == "Stand")
    m = _UPGRADE.match(path)
    if m:
        return props.hospital("hospital" + m.group(1), int(m.group(1)), fit=(190, 240))
    m = _BACTERIA.match(path)
    if m:
        return props.bacterium(m.group(1))
    m = _MODEL.match(path)
    if m and m.group(1) in models:
        return characters.treatment_model(m.group(1), wanted)
    tool = props.tool_skeleton(path)
    if tool:
        return tool
    return props.generic(path.rsplit("/", 1)[-1][:-5], wanted)


def missing(rig, wanted):
    """Names the manifest asks for that the skeleton lacks."""
    have = {
        "bones": {b["name"] for b in rig.bones},
        "slots": {s["name"] for s in rig.slots},
        "skins": set(rig.skins),
        "animations": set(rig.animations),
        "events": set(rig.events),
    }
    return ["%s %s" % (kind, name) for kind in have for name in wanted[kind] if name not in have[kind]]


def write(out, path, wanted, models):
    rig = make(path, wanted, models)
    lacking = missing(rig, wanted)
    if lacking:
        raise ValueError("%s lacks %s" % (path, ", ".join(lacking)))
    folder = path.rsplit("/", 1)[0]
    for name, data in rig.files().items():
        output.write(out, folder + "/" + name, data)
