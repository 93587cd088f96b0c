"""The story, level and sound catalogues and the patient roster template."""
import json
import plistlib

from . import output

# (story string, model, bed, six tools); story n belongs to patient (n + 1) // 2, so the two stories of a
# patient are an odd number and the next even one.
STORIES = [
    ("vampire01", "vampire", 1, [43, 27, 19, 1, 6, 40]),
    ("vampire02", "vampire", 1, [2, 34, 9, 11, 5, 21]),
    ("monster01", "monsterHead", 3, [41, 39, 3, 14, 8, 35]),
    ("monster02", "monster", 1, [29, 16, 4, 15, 1, 44]),
    ("dragon01", "dragonBack", 2, [23, 22, 10, 4, 15, 18]),
    ("dragon02", "dragon", 3, [24, 1, 2, 9, 6, 3]),
    ("zombie01", "zombieHead", 1, [12, 8, 34, 3, 14, 35]),
    ("zombie02", "zombieBody", 2, [12, 27, 10, 11, 22, 24]),
    ("wolf01", "wolfBack", 3, [23, 15, 5, 16, 4, 40]),
    ("wolf02", "wolf", 1, [42, 43, 29, 1, 34, 21]),
    ("primitiveman01", "primitiveman", 2, [13, 9, 19, 2, 6, 35]),
    ("primitiveman02", "primitiveman", 2, [29, 16, 11, 10, 15, 44]),
    ("boy01", "boy", 3, [1, 14, 8, 3, 24, 40]),
    ("boy02", "boyLeg", 2, [20, 44, 4, 5, 11, 18]),
]

# Roster template: (name, display name, age); the id is the position + 1.
PATIENTS = [
    ("vampire", "Vinnie", "8"),
    ("monster", "Moby", "6"),
    ("dragon", "Drako", "7"),
    ("zombie", "Zeke", "9"),
    ("wolf", "Woolly", "5"),
    ("primitiveman", "Ugo", "10"),
    ("boy", "Benny", "6"),
]

TOOLS_WITH_CLASS = [1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 27, 29, 34,
                    35, 39, 40, 41, 42, 43, 44]

LEVEL_KEYS = ["groundup", "grounddown", "room", "bin", "waterCooler", "chairup", "chairdown", "decoration",
              "pharmacy", "rack", "conterback", "conterfront", "flower", "light01", "light02", "light03",
              "light04"]

# Each level changes a few pieces of furniture; 0 hides a piece.
_LEVEL_CHANGES = [
    (0, {"groundup": 1, "grounddown": 1, "room": 1, "bin": 1, "waterCooler": 0, "chairup": 1, "chairdown": 1,
         "decoration": 0, "pharmacy": 1, "rack": 0, "conterback": 1, "conterfront": 1, "flower": 0,
         "light01": 1, "light02": 1, "light03": 1, "light04": 1}),
    (5, {"waterCooler": 1, "flower": 1, "chairup": 2}),
    (12, {"decoration": 1, "rack": 1, "groundup": 2, "grounddown": 2, "chairdown": 2}),
    (22, {"room": 2, "bin": 2, "pharmacy": 2, "conterback": 2, "conterfront": 2,
          "light01": 2, "light02": 2, "light03": 2, "light04": 2}),
    (35, {"waterCooler": 2, "decoration": 2, "flower": 2, "rack": 2, "chairup": 3, "chairdown": 3,
          "groundup": 3, "grounddown": 3}),
    (50, {"room": 3, "bin": 3, "pharmacy": 3, "conterback": 3, "conterfront": 3, "flower": 3,
          "decoration": 3, "waterCooler": 3, "rack": 3, "light01": 3, "light02": 3, "light03": 3, "light04": 3}),
]


def patient_of_story(no):
    return PATIENTS[(no - 1) // 2][0]


def story_records():
    records = []
    for no, (story, model, bed, tools) in enumerate(STORIES, start=1):
        record = {"no": no, "model": model, "modelID": (no + 1) // 2, "story": story, "bed": bed}
        record.update({"tool%d" % (i + 1): t for i, t in enumerate(tools)})
        records.append(record)
    return records


def level_records():
    records, values = [], {}
    for level, (need, changes) in enumerate(_LEVEL_CHANGES, start=1):
        values.update(changes)
        record = {"level": level, "heartNeed": need}
        record.update({k: values[k] for k in LEVEL_KEYS})
        records.append(record)
    return records


def audio_records(manifest):
    return [{"ID": sound_id, "audio": manifest.sounds[sound_id]} for sound_id in sorted(manifest.sounds)]


def roster_template():
    patients = []
    for index, (name, realname, age) in enumerate(PATIENTS):
        patients.append({"id": str(index + 1), "name": name, "realname": realname, "age": age,
                         "story": str(2 * index + 1), "status": "0", "sitNum": "0", "ischoosed": "false"})
    return {"patients": patients}


def _json_bytes(value):
    return (json.dumps(value, indent=1, sort_keys=True) + "\n").encode("utf-8")


def write_all(out, manifest):
    output.write(out, "config/config_story.json", _json_bytes(story_records()))
    output.write(out, "config/config_levelUp.json", _json_bytes(level_records()))
    output.write(out, "config/config_audio.json", _json_bytes(audio_records(manifest)))
    output.write(out, "config/PatientsInfor.plist",
                 plistlib.dumps(roster_template(), fmt=plistlib.FMT_XML, sort_keys=True))
