"""What each treatment tool needs of the patient it is given: bones, models and close-up layouts.

A bone requirement is a list of alternatives; "name#" stands for the numbered bones name1, name2, ...
(the tool base finds them from 1 up to the first missing number).
"""

TOOL_BONES = {
    1: [["mouth"]], 2: [["fever"]], 3: [["ear"]], 4: [["frost#", "swollen#", "hit#"]], 5: [["scratch#"]],
    6: [["yanhongz"], ["yanhongy"]], 8: [["yanjing"]], 9: [["mouth"]], 10: [["wound#", "hole#"]],
    11: [["cut#"]], 12: [["head", "ice"]], 13: [["mouth"]], 14: [["head"]],
    15: [["dirty#", "dust#", "water#"]], 16: [["wood#", "stone#", "bite#", "glass#"]],
    18: [["bigswollen#"]], 19: [["body"]], 20: [["bone1", "bone2", "bone3"]], 21: [["body"]],
    22: [["bullet#", "arrow#"]], 23: [["nail#"]], 24: [["heart"]], 27: [["infusion"]],
    29: [["bug", "bug1", "spot1", "spot"]], 34: [["nose"]], 35: [["mouth"]], 39: [["mouth"]], 40: [],
    41: [["hair#"]], 42: [["acne1"], ["acne2"]], 43: [["syringe"]], 44: [["foot1"], ["foot2"]],
}

TOOL_SLOTS = {6: ["yanhongz", "yanhongy"]}

# Tools made for particular models or patients.
TOOL_MODELS = {12: {"zombieHead", "zombieBody"}, 23: {"dragonBack", "wolfBack"}}
TOOL_PATIENTS = {27: {"vampire", "zombie"}, 43: {"vampire", "wolf"}, 42: {"wolf"}, 13: {"primitiveman"}}


def tool_layouts(tool, model, patient):
    """Close-up layouts a tool loads for a model, beyond its own game/json/pNN.json."""
    return {
        20: ["game/json/p20_%s.json" % model],
        23: ["game/json/p23_%s.json" % model.replace("Back", "")],
        39: ["game/json/p39_%s.json" % patient],
    }.get(tool, [])


def has_bone(bones, alternative):
    if alternative.endswith("#"):
        return alternative[:-1] + "1" in bones
    return alternative in bones


def problems(stories, patient_of_story, manifest, tools_with_class):
    """Every reason a story could not be treated to the end; empty when the catalogue is sound."""
    found = []
    used = set()
    for no, (story, model, _bed, tools) in enumerate(stories, start=1):
        patient = patient_of_story(no)
        skeleton = manifest.skeletons.get("game/skeleton/%s/%s.json" % (model, model))
        if skeleton is None:
            found.append("story %d: no skeleton for model %s" % (no, model))
            continue
        for tool in tools:
            used.add(tool)
            found.extend("story %d tool %d: %s" % (no, tool, p)
                         for p in _tool_problems(tool, model, patient, skeleton, manifest, tools_with_class))
    found.extend("tool %d is used by no story" % t for t in tools_with_class if t not in used)
    return found


def _tool_problems(tool, model, patient, skeleton, manifest, tools_with_class):
    if tool not in tools_with_class:
        return ["no tool class"]
    out = []
    for alternatives in TOOL_BONES[tool]:
        if not any(has_bone(skeleton["bones"], a) for a in alternatives):
            out.append("needs a bone of %s" % alternatives)
    out.extend("needs slot %s" % s for s in TOOL_SLOTS.get(tool, []) if s not in skeleton["slots"])
    if tool in TOOL_MODELS and model not in TOOL_MODELS[tool]:
        out.append("made for the models %s" % sorted(TOOL_MODELS[tool]))
    if tool in TOOL_PATIENTS and patient not in TOOL_PATIENTS[tool]:
        out.append("made for the patients %s" % sorted(TOOL_PATIENTS[tool]))
    out.extend("needs layout %s" % p for p in tool_layouts(tool, model, patient) if p not in manifest.layouts)
    return out
