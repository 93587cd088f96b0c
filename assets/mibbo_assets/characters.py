"""Character skeletons: the patients on the treatment bed, in the hall, and the doctor Mibbo.

A front-facing character is built from parts on bones (legs, body, arms, head, eyes on their own bones
so that the eyes can follow a finger, a mouth slot with several shapes); the treatment models add the
bones that the story's tools mark. Coordinates are y up, the root at the seat or the feet.
"""
# Index of this file:
# - Part painters
# - Front-facing character
# - Animations
# - Treatment models
# - Hall patients
# - The doctor

from . import art
from . import draw as d
from .draw import shade
from .rig import Rig

MOUTHS = ("smile", "sad", "open", "o", "grin")


# Part painters -----------------------------------------------------------------------------------

def _head_painter(patient, back=False):
    def paint(cv):
        look = art.looks(patient)
        r = cv.w * 0.4
        cx, cy = cv.w / 2.0, cv.h / 2.0 + cv.h * 0.04
        art.ears(cv, patient, cx, cy, r, look)
        cv.ellipse(cx, cy, r, r * 0.95)
        cv.paint(look["skin"], width=max(3, r * 0.06))
        if back:
            cv.ellipse(cx, cy - r * 0.2, r * 0.92, r * 0.7)
            cv.paint(look["hair"] if patient != "dragon" else shade(look["skin"], 0.85), width=3)
            return
        cv.shine(cx - r * 0.35, cy - r * 0.5, r * 0.3, r * 0.15, 0.35)
        art.hair(cv, patient, cx, cy, r, look)
        if patient == "wolf":
            cv.ellipse(cx, cy + r * 0.38, r * 0.5, r * 0.36)
            cv.paint(shade(look["skin"], 1.4), width=max(2, r * 0.04))
            cv.ellipse(cx, cy + r * 0.2, r * 0.13, r * 0.1)
            cv.flat(d.BLACK)
        elif patient in ("monster", "dragon"):
            cv.ellipse(cx, cy + r * 0.35, r * 0.42, r * 0.3)
            cv.paint(shade(look["skin"], 1.25), width=max(2, r * 0.04))
            for sx in (-1, 1):
                cv.circle(cx + sx * r * 0.12, cy + r * 0.28, r * 0.04)
                cv.flat(shade(look["skin"], 0.5))
        else:
            cv.ellipse(cx, cy + r * 0.22, r * 0.08, r * 0.06)
            cv.flat(shade(look["skin"], 0.8))
        if patient == "zombie":
            cv.line([(cx + r * 0.3, cy - r * 0.6), (cx + r * 0.55, cy - r * 0.3)], d.DARK, 3)
            for i in range(3):
                t = 0.3 + i * 0.12
                cv.line([(cx + r * (t - 0.05), cy - r * (0.55 - i * 0.1)),
                         (cx + r * (t + 0.1), cy - r * (0.48 - i * 0.1))], d.DARK, 2)
        cv.cheeks(cx, cy + r * 0.3, r * 0.55, r * 0.1)
    return paint


def _eye_white(cv):
    cv.ellipse(cv.w / 2.0, cv.h / 2.0, cv.w / 2.0 - 2, cv.h / 2.0 - 2)
    cv.paint(d.WHITE, d.DARK, 2.5, gradient=False)


def _pupil(colour):
    def paint(cv):
        r = cv.w / 2.0 - 1
        cv.circle(cv.w / 2.0, cv.h / 2.0, r)
        cv.flat(colour if colour != d.BLACK else d.BLACK)
        cv.circle(cv.w / 2.0, cv.h / 2.0, r * 0.55)
        cv.flat(d.BLACK)
        cv.circle(cv.w * 0.35, cv.h * 0.33, r * 0.35)
        cv.flat(d.WHITE)
    return paint


def _lid(skin):
    def paint(cv):
        cv.ellipse(cv.w / 2.0, cv.h / 2.0, cv.w / 2.0 - 1, cv.h / 2.0 - 1)
        cv.paint(skin, shade(skin, 0.6), 2, gradient=False)
        cv.curve((4, cv.h * 0.55), (cv.w * 0.3, cv.h * 0.8), (cv.w * 0.7, cv.h * 0.8), (cv.w - 4, cv.h * 0.55),
                 d.DARK, 3)
    return paint


def _red_eye(cv):
    cv.ellipse(cv.w / 2.0, cv.h / 2.0, cv.w / 2.0 - 2, cv.h / 2.0 - 2)
    cv.flat(d.RED, 0.45)
    for i in range(6):
        a = i * 1.05
        import math
        cv.line([(cv.w / 2.0 + cv.w * 0.2 * math.cos(a), cv.h / 2.0 + cv.h * 0.2 * math.sin(a)),
                 (cv.w / 2.0 + cv.w * 0.45 * math.cos(a), cv.h / 2.0 + cv.h * 0.45 * math.sin(a))],
                shade(d.RED, 0.7), 2)


def _mouth(kind, patient):
    def paint(cv):
        cv.mouth(cv.w / 2.0, cv.h * 0.35, cv.w * 0.7, kind)
        if patient == "vampire" and kind in ("smile", "grin", "sad"):
            for sx in (-1, 1):
                cx = cv.w / 2.0 + sx * cv.w * 0.14
                cv.polygon([(cx - 4, cv.h * 0.42), (cx + 4, cv.h * 0.42), (cx, cv.h * 0.62)])
                cv.paint(d.WHITE, d.GREY, 1.5, gradient=False)
    return paint


def _rounded(colour, radius=0.3, shine=True):
    def paint(cv):
        cv.rounded_rect(3, 3, cv.w - 6, cv.h - 6, min(cv.w, cv.h) * radius)
        cv.paint(colour, width=max(3, min(cv.w, cv.h) * 0.05))
        if shine:
            cv.shine(cv.w * 0.4, cv.h * 0.2, cv.w * 0.2, cv.h * 0.06, 0.3)
    return paint


def _limb(colour, hand=None):
    def paint(cv):
        cv.rounded_rect(4, 3, cv.w - 8, cv.h - 6, (cv.w - 8) / 2.0)
        cv.paint(colour, width=3)
        if hand:
            cv.circle(cv.w / 2.0, cv.h - cv.w / 2.0, cv.w / 2.0 - 3)
            cv.paint(hand, width=3)
    return paint


def _shoe(colour):
    def paint(cv):
        cv.ellipse(cv.w / 2.0, cv.h / 2.0, cv.w / 2.0 - 3, cv.h / 2.0 - 3)
        cv.paint(colour, width=3)
    return paint


def _torso(patient, back=False):
    def paint(cv):
        look = art.looks(patient)
        cv.rounded_rect(4, 4, cv.w - 8, cv.h - 8, cv.w * 0.35)
        cv.paint(look["accent"], width=4)
        if back:
            _back(cv, patient, look)
        elif patient == "vampire":
            cv.polygon([(cv.w * 0.35, 6), (cv.w / 2.0, cv.h * 0.45), (cv.w * 0.65, 6)])
            cv.paint(d.WHITE, d.GREY, 2)
            cv.polygon([(cv.w * 0.44, cv.h * 0.2), (cv.w * 0.56, cv.h * 0.2), (cv.w / 2.0, cv.h * 0.3)])
            cv.flat(d.RED)
        elif patient == "primitiveman":
            for i in range(4):
                cv.circle(cv.w * (0.25 + i * 0.17), cv.h * (0.4 + (i % 2) * 0.25), cv.w * 0.06)
                cv.flat(shade(look["accent"], 0.7))
        elif patient == "boy":
            art.star(cv, cv.w / 2.0, cv.h * 0.45, cv.w * 0.16, d.YELLOW)
        elif patient in ("monster", "dragon"):
            cv.ellipse(cv.w / 2.0, cv.h * 0.55, cv.w * 0.3, cv.h * 0.3)
            cv.paint(shade(look["skin"], 1.3), width=2)
        else:
            cv.line([(cv.w / 2.0, 10), (cv.w / 2.0, cv.h - 10)], shade(look["accent"], 0.7), 3)
    return paint


def _back(cv, patient, look):
    """A back seen from behind: a spine with spikes for the scaly ones, a seam and shoulder blades else."""
    if patient in ("monster", "dragon"):
        for i in range(4):
            y = cv.h * (0.14 + i * 0.2)
            cv.polygon([(cv.w / 2.0 - cv.w * 0.08, y + cv.h * 0.1), (cv.w / 2.0, y),
                        (cv.w / 2.0 + cv.w * 0.08, y + cv.h * 0.1)])
            cv.paint(shade(look["skin"], 1.3), width=2)
        return
    cv.line([(cv.w / 2.0, 12), (cv.w / 2.0, cv.h - 12)], shade(look["accent"], 0.7), 3)
    for sx in (-1, 1):
        cv.curve((cv.w / 2.0 + sx * cv.w * 0.12, cv.h * 0.2), (cv.w / 2.0 + sx * cv.w * 0.3, cv.h * 0.18),
                 (cv.w / 2.0 + sx * cv.w * 0.34, cv.h * 0.3), (cv.w / 2.0 + sx * cv.w * 0.2, cv.h * 0.42),
                 shade(look["accent"], 0.75), 3)


def _thigh(colour):
    """A thigh seen from the front as it comes towards the viewer, the knee lit."""
    def paint(cv):
        cv.ellipse(cv.w / 2.0, cv.h / 2.0, cv.w / 2.0 - 3, cv.h / 2.0 - 3)
        cv.paint(colour, width=3)
        cv.shine(cv.w / 2.0, cv.h * 0.3, cv.w * 0.2, cv.h * 0.08, 0.35)
    return paint


def _quilt(colour):
    def paint(cv):
        cv.rounded_rect(4, 6, cv.w - 8, cv.h - 10, 34)
        cv.paint(colour, width=5)
        cv.rounded_rect(4, 6, cv.w - 8, 34, 17)
        cv.paint(d.WHITE, d.LIGHTGREY, 3)
        for i in range(4):
            art.star(cv, cv.w * (0.14 + i * 0.24), cv.h * (0.62 + (i % 2) * 0.14), 12, shade(colour, 1.5))
    return paint


def _tail(colour):
    def paint(cv):
        cv.ctx.new_path()
        cv.ctx.move_to(cv.w * 0.1, cv.h * 0.9)
        cv.ctx.curve_to(cv.w * 0.9, cv.h * 0.9, cv.w * 0.2, cv.h * 0.2, cv.w * 0.9, cv.h * 0.1)
        cv.stroke(shade(colour, 0.6), cv.w * 0.28)
        cv.ctx.new_path()
        cv.ctx.move_to(cv.w * 0.1, cv.h * 0.9)
        cv.ctx.curve_to(cv.w * 0.9, cv.h * 0.9, cv.w * 0.2, cv.h * 0.2, cv.w * 0.9, cv.h * 0.1)
        cv.stroke(colour, cv.w * 0.2)
    return paint


# Front-facing character ------------------------------------------------------------------------

class Character:
    """Builds the common parts of a character on a rig, at a size factor s."""

    def __init__(self, rig, patient, s=1.0, sitting=True, mood="smile", back=False):
        self.rig, self.patient, self.s = rig, patient, s
        self.look = art.looks(patient)
        self.back = back
        self.sitting = sitting
        self.mood = mood
        self.leg_length = 120

    def build(self, with_body=True, head_scale=1.0):
        r, s, look = self.rig, self.s, self.look
        if with_body:
            self._legs()
            r.bone("body", "root", 0, 0)
            r.part("body", "body", "torso", 150 * s, 175 * s, _torso(self.patient, self.back), 0, 85 * s)
            if self.patient in ("dragon", "monster") or self.back:
                r.part("tail", "body", "tail", 90 * s, 110 * s, _tail(look["skin"]), 95 * s, 30 * s)
            if self.sitting and not self.back:
                self._lap()
            self._arms()
            r.bone("head", "body", 0, 250 * s)
        else:
            r.bone("body", "root", 0, 0)
            r.bone("head", "body", 0, 160 * s * head_scale)
            self.bust(s * head_scale)
        hs = s * head_scale
        r.part("head", "head", "head_back" if self.back else "head", 250 * hs, 240 * hs,
               _head_painter(self.patient, self.back))
        if not self.back:
            self.face(hs)
        return self

    def _legs(self):
        r, s, look = self.rig, self.s, self.look
        trousers = self._trousers()
        for side, sx in (("l", -1), ("r", 1)):
            r.bone("leg" + side, "root", sx * 38 * s, 15 * s)
            length = self.leg_length
            r.part("leg" + side, "leg" + side, "leg", 50 * s, length * s, _limb(trousers), 0, -length * s / 2)
            r.part("foot" + side, "leg" + side, "shoe", 70 * s, 40 * s, _shoe(d.shade(look["hair"], 0.9)),
                   sx * 8 * s, -length * s)

    def _trousers(self):
        return shade(self.look["accent"], 0.75) if self.patient != "primitiveman" else self.look["skin"]

    def _lap(self):
        """Sitting: the thighs come forward over the seat, the shins hang from the knees."""
        r, s = self.rig, self.s
        for side in ("l", "r"):
            r.part("thigh" + side, "leg" + side, "thigh", 68 * s, 58 * s, _thigh(self._trousers()), 0, 0)

    def bust(self, hs, y=0.0):
        """Shoulders and arms under a big head, tucked in up to the chest (a patient sitting up in bed)."""
        r, look = self.rig, self.look
        r.part("bust", "body", "bust", 130 * hs, 120 * hs, _torso(self.patient), 0, y + 25 * hs)
        for side, sx in (("z", -1), ("y", 1)):
            r.part("sleeve" + side, "body", "sleeve", 34 * hs, 95 * hs, _limb(look["accent"]),
                   sx * 70 * hs, y + 20 * hs, sx * 12)
        r.part("quilt", "body", "bedcover", 250 * hs, 80 * hs, _quilt(shade(look["accent"], 1.15)), 0,
               y - 30 * hs)
        for side, sx in (("z", -1), ("y", 1)):
            r.part("hand" + side, "body", "hand", 34 * hs, 30 * hs, _shoe(look["skin"]), sx * 62 * hs,
                   y + 2 * hs)

    def _arms(self):
        r, s, look = self.rig, self.s, self.look
        for side, sx in (("z", -1), ("y", 1)):
            bone = r.bone("arm" + side, "body", sx * 82 * s, 150 * s)
            r.part("arm" + side, bone, "arm", 46 * s, 130 * s, _limb(look["accent"], look["skin"]), 0, -58 * s)

    def face(self, hs):
        r, look = self.rig, self.look
        for side, sx in (("z", -1), ("y", 1)):
            r.part("white" + side, "head", "eyewhite", 50 * hs, 58 * hs, _eye_white, sx * 44 * hs, 12 * hs)
            bone = r.bone("eye" + side, "head", sx * 44 * hs, 10 * hs)
            r.part("pupil" + side, bone, "pupil", 28 * hs, 28 * hs, _pupil(look["eyes"]))
            r.part("lid" + side, "head", "lid", 54 * hs, 60 * hs, _lid(look["skin"]), sx * 44 * hs, 12 * hs,
                   shown=False)
        if self.patient == "monster":
            r.part("whitezhong", "head", "eyewhite", 50 * hs, 58 * hs, _eye_white, 0, 78 * hs)
            bone = r.bone("eyezhong", "head", 0, 76 * hs)
            r.part("pupilzhong", bone, "pupil", 28 * hs, 28 * hs, _pupil(look["eyes"]))
            r.part("lidzhong", "head", "lid", 54 * hs, 60 * hs, _lid(look["skin"]), 0, 78 * hs, shown=False)
        mouth_y = -62 * hs if self.patient in ("wolf", "monster", "dragon") else -52 * hs
        r.bone("mouth", "head", 0, mouth_y)
        for kind in MOUTHS:
            r.region("mouth_" + kind, 70 * hs, 54 * hs, _mouth(kind, self.patient))
        first = {"smile": "mouth_smile", "sad": "mouth_sad"}.get(self.mood, "mouth_smile")
        r.slot("mouth", "mouth", first)
        for kind in MOUTHS:
            r.attach("mouth", "mouth_" + kind, 0, -4 * hs)
        r.bone("nose", "head", 0, -25 * hs)
        r.bone("ear", "head", -118 * hs, 0)
        r.bone("yanjing", "head", 0, 14 * hs)

    def red_eyes(self, hs):
        r = self.rig
        for side, sx in (("z", -1), ("y", 1)):
            bone = r.bone("yanhong" + side, "head", sx * 44 * hs, 12 * hs)
            r.part("yanhong" + side, bone, "redeye", 46 * hs, 52 * hs, _red_eye)
            r.slots[-1]["color"] = "ffffff00"


# Animations --------------------------------------------------------------------------------------

def _has_slot(rig, name):
    return any(s["name"] == name for s in rig.slots)


def blink(rig, anim, t):
    for side in ("z", "y", "zhong"):
        if _has_slot(rig, "lid" + side):
            rig.show(anim, "lid" + side, [(0, None), (t, "lid"), (t + 0.15, None)])


def mouth(rig, anim, keys):
    if _has_slot(rig, "mouth"):
        rig.show(anim, "mouth", [(t, "mouth_" + k) for t, k in keys])


def breathe(rig, anim, length, depth=0.03):
    rig.scale(anim, "body", [(0, 1, 1), (length / 2, 1 + depth / 2, 1 - depth), (length, 1, 1)], "ease")
    rig.rotate(anim, "head", [(0, 0), (length / 2, 3), (length, 0)], "ease")


def arm_wave(rig, anim, side, times, up=150):
    bone = "arm" + side
    if not rig.has_bone(bone):
        return
    sign = 1 if side == "y" else -1
    keys = [(0, 0)]
    for i, t in enumerate(times):
        keys.append((t, sign * (up + (20 if i % 2 else 0))))
    keys.append((times[-1] + 0.3, 0))
    rig.rotate(anim, bone, keys, "ease")


def hop(rig, anim, length, height):
    rig.translate(anim, "body", [(0, 0, 0), (length * 0.3, 0, height), (length * 0.6, 0, 0), (length, 0, 0)],
                  "ease")


def patient_animations(rig, silent_face=False):
    """The gestures a treatment model plays (aniIdle01, aniOpen, ... ; see PeopleModel)."""
    breathe(rig, "aniIdle01", 2.0)
    blink(rig, "aniIdle01", 1.4)
    breathe(rig, "aniIdle03", 2.4, 0.02)
    rig.rotate("aniIdle03", "head", [(0, 0), (0.6, 12), (1.2, 12), (1.8, -10), (2.4, 0)], "ease")
    for side in ("z", "y"):
        if rig.has_bone("eye" + side):
            # keys are offsets from the setup place: the pupils glance left and right within the whites
            rig.translate("aniIdle03", "eye" + side, [(0, 0, 0), (0.6, -6, 0), (1.8, 6, 0), (2.4, 0, 0)],
                          "ease")
    blink(rig, "aniBlink", 0.05)
    rig.scale("aniBlink", "head", [(0, 1, 1), (0.1, 1.02, 0.98), (0.3, 1, 1)])
    hop(rig, "aniHappy", 1.0, 30)
    mouth(rig, "aniHappy", [(0, "grin"), (1.0, "smile")])
    arm_wave(rig, "aniHappy", "z", [0.3, 0.6])
    arm_wave(rig, "aniHappy", "y", [0.3, 0.6])
    hop(rig, "aniWin", 1.6, 45)
    mouth(rig, "aniWin", [(0, "grin")])
    arm_wave(rig, "aniWin", "z", [0.3, 0.7, 1.1])
    arm_wave(rig, "aniWin", "y", [0.3, 0.7, 1.1])
    mouth(rig, "aniOpen", [(0, "o"), (0.15, "open")])
    rig.rotate("aniOpen", "head", [(0, 0), (0.3, 6)], "ease")
    mouth(rig, "aniClose", [(0, "open"), (0.15, "o"), (0.3, "smile")])
    rig.rotate("aniClose", "head", [(0, 6), (0.3, 0)], "ease")
    mouth(rig, "aniDrink", [(0, "o"), (1.2, "smile")])
    rig.rotate("aniDrink", "head", [(0, 0), (0.3, 10), (0.9, 10), (1.2, 0)], "ease")
    if rig.has_bone("army"):
        rig.rotate("aniDrink", "army", [(0, 0), (0.3, 120), (0.9, 120), (1.2, 0)], "ease")
    mouth(rig, "aniPain", [(0, "sad")])
    blink(rig, "aniPain", 0.0)
    for side in ("z", "y"):
        if _has_slot(rig, "lid" + side):
            rig.show("aniPain", "lid" + side, [(0, "lid"), (0.8, None)])
    rig.rotate("aniPain", "head", [(0, 0), (0.1, -8), (0.2, 8), (0.3, -6), (0.4, 6), (0.5, 0)])
    rig.scale("aniFart", "body", [(0, 1, 1), (0.2, 1.08, 0.9), (0.5, 0.95, 1.06), (0.8, 1, 1)], "ease")
    mouth(rig, "aniFart", [(0, "o"), (0.8, "grin"), (1.2, "smile")])
    rig.translate("aniFart", "root", [(0, 0, 0), (0.2, 0, -8), (0.5, 0, 6), (0.8, 0, 0), (1.2, 0, 0)])
    arm_wave(rig, "aniSpecial01", "y", [0.3, 0.6, 0.9, 1.2])
    mouth(rig, "aniSpecial01", [(0, "grin"), (1.5, "smile")])
    rig.rotate("aniSpecial01", "head", [(0, 0), (0.5, -8), (1.5, 0)], "ease")
    rig.rotate("aniSpecial02", "body", [(0, 0), (0.4, 8), (0.8, -8), (1.2, 0)], "ease")
    mouth(rig, "aniSpecial02", [(0, "o"), (0.6, "open"), (1.2, "smile")])
    blink(rig, "aniSpecial02", 0.9)
    touch_reactions(rig)


def touch_reactions(rig):
    """What a touch on the patient starts (on a track of its own, over whatever else plays): a blink
    for the head, a giggle for the tummy, a wince for the sore arms and legs."""
    blink(rig, "aniTouchBlink", 0.0)
    if not _has_slot(rig, "lidz"):
        # seen from behind: the head bobs instead
        rig.scale("aniTouchBlink", "head", [(0, 1, 1), (0.1, 1.04, 0.96), (0.3, 1, 1)])
    wiggle = [(0, 0), (0.1, 5), (0.2, -5), (0.3, 5), (0.4, -5), (0.5, 3), (0.6, 0)]
    rig.rotate("aniTouchGiggle", "body", wiggle)
    rig.rotate("aniTouchGiggle", "head", [(t, -a * 1.4) for t, a in wiggle])
    mouth(rig, "aniTouchGiggle", [(0, "grin"), (0.6, "smile")])
    blink(rig, "aniTouchGiggle", 0.2)
    rig.scale("aniTouchWince", "body", [(0, 1, 1), (0.1, 1.05, 0.93), (0.5, 1.05, 0.93), (0.7, 1, 1)], "ease")
    rig.rotate("aniTouchWince", "head", [(0, 0), (0.1, -6), (0.2, 6), (0.3, -4), (0.45, 0)])
    mouth(rig, "aniTouchWince", [(0, "sad"), (0.7, "smile")])
    for side in ("z", "y", "zhong"):
        if _has_slot(rig, "lid" + side):
            rig.show("aniTouchWince", "lid" + side, [(0, "lid"), (0.5, None)])


# Bones that tools mark. Each area of the body has its own spots on skin (skeleton units at size 1,
# face spots from the head bone); a model's marks take the free spots of their area in turn and,
# once those are taken, the free spots of the next areas, so no two marks of one model pile up.
_AREA_SPOTS = {
    "face": [(-70, -20), (70, -20), (0, 70), (-50, 50), (50, 50)],
    "arm": [(-82, 125), (82, 125), (-82, 90), (82, 90), (-82, 55), (82, 55)],
    # the tummy between the arms and below the chin, then the lap
    "body": [(-32, 70), (32, 70), (0, 105), (-38, 20), (38, 20), (-32, 125), (32, 125), (0, 70), (0, 40)],
    "leg": [(-38, -30), (38, -30), (-38, -65), (38, -65), (-38, -95), (38, -95)],
}
# The legs close-up: two columns on each leg, from the knee to the ankle.
_LEG_CLOSE_UP_SPOTS = [(sx * x, y) for x, ys in ((40, (95, 35, -25, -85)), (84, (65, 5, -55, -115)))
                       for y in ys for sx in (-1, 1)]
_NEXT_AREAS = {"face": ("body", "arm", "leg"), "arm": ("body", "leg"), "body": ("leg", "arm"),
               "leg": ("body", "arm")}

MARK_PLACES = {
    "fever": ("head", 0, 85), "head": None, "body": ("body", 0, 85), "heart": ("body", -30, 120),
    "infusion": ("army", 0, -60), "syringe": ("armz", 0, -60), "ice": ("body", 0, 120),
    "acne1": ("head", -70, -25), "acne2": ("head", 70, -25), "bug": ("body", 20, 70),
    "foot1": ("legl", 8, -130), "foot2": ("legr", -8, -130),
}
MARK_AREAS = {"scratch": "arm", "cut": "arm", "wound": "leg", "hole": "body", "bullet": "body", "hit": "face",
              "frost": "face", "swollen": "face", "bigswollen": "leg", "dirty": "body", "dust": "body",
              "water": "face", "wood": "arm", "stone": "leg", "glass": "arm", "bite": "leg", "spot": "face",
              "nail": "arm", "arrow": "body", "hair": "hair", "bone": "leg"}


class _SkinSpots:
    """The free spots of one model: (parent bone, x, y) by area, taken in turn."""

    def __init__(self, rig, s, face_scale):
        self.used = []
        if rig.has_bone("legl") and not rig.has_bone("armz"):
            # The legs close-up: every mark goes on the legs.
            self.free = {area: [] for area in _AREA_SPOTS}
            self.free["leg"] = [("root", x * s, y * s) for x, y in _LEG_CLOSE_UP_SPOTS]
            return
        self.free = {area: [("root", x * s, y * s) for x, y in spots] for area, spots in _AREA_SPOTS.items()}
        self.free["face"] = ([("head", x * face_scale, y * face_scale) for x, y in _AREA_SPOTS["face"]]
                             if rig.has_bone("mouth") else [])

    def take(self, area):
        for name in (area,) + _NEXT_AREAS[area]:
            if self.free[name]:
                spot = self.free[name].pop(0)
                self.used.append(spot)
                return spot
        spot = self.used.pop(0)  # more marks than spots: share the oldest
        self.used.append(spot)
        return spot


def add_mark_bones(rig, names, s, face_scale=1.0):
    """Adds the named bones where their marks belong; unknown names sit on the body."""
    spots = _SkinSpots(rig, s, face_scale)
    for name in names:
        if rig.has_bone(name):
            continue
        if name in ("foot1", "foot2") and rig.has_bone("foot" + name[-1].replace("1", "l").replace("2", "r")):
            rig.bone(name, "foot" + ("l" if name == "foot1" else "r"), 0, 0)
            continue
        if name in MARK_PLACES and MARK_PLACES[name]:
            parent, x, y = MARK_PLACES[name]
            if not rig.has_bone(parent):
                parent = "body"
            rig.bone(name, parent, x * s, y * s)
            continue
        stem = name.rstrip("0123456789").replace("_to", "")
        area = MARK_AREAS.get(stem, "body")
        if area == "hair":
            i = int(name.replace("hair", "").replace("_to", "") or 1)
            dx = (i - 2) * 55 * s
            rig.bone(name, "head", dx + (25 * s if name.endswith("_to") else 0),
                     (110 if not name.endswith("_to") else 170) * s)
            continue
        parent, x, y = spots.take(area)
        rig.bone(name, parent, x, y)


# Treatment models --------------------------------------------------------------------------------

_BACK_SCALE = 1.25


def treatment_model(model, wanted):
    """The skeleton of a treatment model with the bones, slots and animations the manifest asks for."""
    patient = {"monsterHead": "monster", "dragonBack": "dragon", "zombieHead": "zombie",
               "zombieBody": "zombie", "wolfBack": "wolf", "boyLeg": "boy"}.get(model, model)
    rig = Rig(model, 420, 520)
    # A back carries a whole story's marks: it is seen a little closer, so they have room.
    s = _BACK_SCALE if model.endswith("Back") else 1.0
    if model.endswith("Head"):
        Character(rig, patient, 1.0).build(with_body=False, head_scale=1.6)
    elif model == "boyLeg":
        _legs_close_up(rig, patient)
    else:
        Character(rig, patient, s, back=model.endswith("Back")).build()
    if "yanhongz" in wanted["slots"]:
        Character(rig, patient, 1.0).red_eyes(1.0)
    add_mark_bones(rig, wanted["bones"], s, 1.6 if model.endswith("Head") else 1.0)
    patient_animations(rig)
    if model == "zombieHead":
        _zombie_hits(rig)
    return rig


def _legs_close_up(rig, patient):
    """The patient lying with its legs towards the viewer: the legs big in front, the rest of it
    smaller behind them, the head on a pillow."""
    look = art.looks(patient)
    rig.bone("body", "root", 0, 0)
    rig.bone("head", "body", 0, 350)
    rig.part("pillow", "body", "pillow", 300, 96, _pillow, 0, 320)
    for side, sx in (("z", -1), ("y", 1)):
        rig.part("sleeve" + side, "body", "sleeve", 44, 120, _limb(look["accent"], look["skin"]), sx * 112, 240,
                 sx * 10)
    rig.part("torso", "body", "torso", 200, 130, _torso(patient), 0, 255)
    character = Character(rig, patient, 0.6)
    rig.part("head", "head", "head", 150, 144, _head_painter(patient))
    character.face(0.6)
    rig.part("shorts", "body", "shorts", 260, 110, _shorts(look["accent"]), 0, 150)
    for side, sx in (("l", -1), ("r", 1)):
        rig.bone("leg" + side, "body", sx * 62, 110)
        rig.part("leg" + side, "leg" + side, "leg", 90, 260, _limb(look["skin"]), 0, -120)
        rig.bone("foot" + side, "leg" + side, sx * 10, -250)
        rig.part("foot" + side, "foot" + side, "shoe", 120, 64, _shoe(d.RED))
    rig.bone("bone1", "legl", 0, -120)


def _pillow(cv):
    cv.blob_path(cv.w / 2.0, cv.h / 2.0, cv.w / 2.0 - 8, cv.h / 2.0 - 8, 4, 0.06)
    cv.paint(d.WHITE, d.LIGHTGREY, 4)


def _shorts(colour):
    """Shorts seen from the feet: the waistband and the two leg openings."""
    def paint(cv):
        cv.rounded_rect(4, 4, cv.w - 8, cv.h - 8, 30)
        cv.paint(colour, width=4)
        cv.rounded_rect(10, 8, cv.w - 20, 18, 9)
        cv.flat(shade(colour, 0.8))
        cv.line([(cv.w / 2.0, 28), (cv.w / 2.0, cv.h - 10)], shade(colour, 0.7), 3)
    return paint


def _zombie_hits(rig):
    rig.rotate("aniHitidle", "head", [(0, -4), (0.5, 4), (1.0, -4)], "ease")
    for n in range(1, 7):
        squash = 1 - 0.05 * n
        rig.scale("aniHit%02d" % n, "head", [(0, 1, 1), (0.1, 1.12, squash), (0.35, 1, 1)])
        rig.rotate("aniHit%02d" % n, "head", [(0, 0), (0.1, 10 if n % 2 else -10), (0.35, 0)])
        mouth(rig, "aniHit%02d" % n, [(0, "o"), (0.35, "sad")])
    rig.rotate("aniShake", "head", [(0, 0), (0.1, 12), (0.2, -12), (0.3, 10), (0.4, -10), (0.6, 0)])
    mouth(rig, "aniShake", [(0, "open"), (0.6, "smile")])


# Hall patients -----------------------------------------------------------------------------------

def _sick_sign(cv):
    """A sweat drop."""
    cv.ctx.new_path()
    cv.ctx.move_to(cv.w / 2.0, 2)
    cv.ctx.curve_to(cv.w - 2, cv.h * 0.65, cv.w * 0.8, cv.h - 2, cv.w / 2.0, cv.h - 2)
    cv.ctx.curve_to(cv.w * 0.2, cv.h - 2, 2, cv.h * 0.65, cv.w / 2.0, 2)
    cv.paint(d.SKY, d.BLUE, 2)


def hall_patient(patient, standing):
    name = patient + ("Stand" if standing else "Ill")
    rig = Rig(name, 220, 260)
    character = Character(rig, patient, 0.45, sitting=not standing, mood="smile" if standing else "sad")
    if not standing:
        character.leg_length = 70
    character.build()
    if standing:
        hop(rig, "aniBye", 2.0, 14)
        arm_wave(rig, "aniBye", "y", [0.3, 0.6, 0.9, 1.2, 1.5], up=140)
        mouth(rig, "aniBye", [(0, "grin"), (2.0, "smile")])
        blink(rig, "aniBye", 1.0)
        return rig
    rig.part("sweat", "head", "sweat", 20, 28, _sick_sign, 42, 44)
    breathe(rig, "aniIdle", 2.2, 0.04)
    blink(rig, "aniIdle", 1.6)
    mouth(rig, "aniIdle", [(0, "sad")])
    rig.translate("aniClick", "body", [(0, 0, 0), (0.2, 0, 12), (0.6, 0, 0)], "ease")
    mouth(rig, "aniClick", [(0, "o"), (0.6, "sad")])
    arm_wave(rig, "aniClick", "y", [0.25], up=100)
    rig.rotate("aniSpecial01", "head", [(0, 0), (0.2, 14), (0.4, -6), (0.6, 10), (0.9, 0)])
    mouth(rig, "aniSpecial01", [(0, "o"), (0.9, "sad")])
    rig.rotate("aniSpecial02", "body", [(0, 0), (0.3, -6), (0.6, 6), (1.0, 0)], "ease")
    mouth(rig, "aniSpecial02", [(0, "open"), (1.0, "sad")])
    blink(rig, "aniSpecial02", 0.3)
    return rig


# The doctor --------------------------------------------------------------------------------------

# Dress-up slots in draw order, with their bone, size and place on the bone.
DOCTOR_SLOTS = [
    ("sanjian", "body", 200, 220, 0, 110),
    ("legl", "legl", 58, 130, 0, -65),
    ("legr", "legr", 58, 130, 0, -65),
    ("body", "body", 170, 200, 0, 100),
    ("peijian", "body", 84, 84, -40, 150),
    ("arml", "arml", 52, 140, 0, -62),
    ("aeml1", "arml", 76, 62, 0, -100),
    ("armr", "armr", 52, 140, 0, -62),
    ("armr2", "armr", 90, 130, 0, -110),
]
COAT = d.WHITE


def doctor_part_painter(part, colour, pattern=0):
    """A piece of clothing exactly the size of its slot (the dress-up pictures use the same painters)."""
    if part in ("arml", "armr"):
        return _limb(colour)
    if part in ("legl", "legr"):
        return _limb(shade(colour, 0.9) if colour != COAT else (90, 130, 200))

    def coat(cv):
        cv.rounded_rect(4, 4, cv.w - 8, cv.h - 8, 40)
        cv.paint(colour, width=4)
        cv.line([(cv.w / 2.0, 12), (cv.w / 2.0, cv.h - 10)], shade(colour, 0.75), 3)
        for y in (0.4, 0.6, 0.8):
            cv.circle(cv.w / 2.0 + 12, cv.h * y, 5)
            cv.flat(shade(colour, 0.6))
        if pattern:
            art.star(cv, cv.w * 0.3, cv.h * 0.35, 14, d.YELLOW)
    return coat


def doctor(name="mibbo"):
    rig = Rig(name, 300, 380)
    look = art.looks("mibbo")
    for side, sx in (("l", -1), ("r", 1)):
        rig.bone("leg" + side, "root", sx * 32, 130)
        rig.bone("arm" + side, "root", sx * 95, 300)
    rig.bone("body", "root", 0, 130)
    rig.bone("head", "body", 0, 200)
    for side, sx in (("l", -1), ("r", 1)):
        rig.part("shoe" + side, "leg" + side, "shoe", 70, 36, _shoe(d.BROWN), sx * 6, -128)
    for slot, bone, w, h, x, y in DOCTOR_SLOTS:
        painter = doctor_part_painter(slot, COAT) if slot in ("legl", "legr", "body", "arml", "armr") else None
        region = "cloth00_" + slot if painter else "blank_" + slot
        rig.region(region, w, h, painter or (lambda cv: None))
        rig.slot(slot, bone, region)
        rig.attach(slot, region, x, y)
        if slot in ("arml", "armr"):
            side = slot[-1]
            rig.part("hand" + side, bone, "hand", 44, 44, _shoe(look["skin"]), 0, -138)
    rig.part("stethoscope", "body", "stethoscope", 110, 80, _stethoscope, 0, 160)
    rig.part("head", "head", "doctor_head", 220, 210, _doctor_head, 0, 90)
    rig.part("lid", "head", "doctor_lids", 120, 50, _doctor_lids, 0, 92, shown=False)
    rig.bone("mouth", "head", 0, 48)
    for kind in MOUTHS:
        rig.region("mouth_" + kind, 60, 46, _mouth(kind, "mibbo"))
    rig.slot("mouth", "mouth", "mouth_smile")
    for kind in MOUTHS:
        rig.attach("mouth", "mouth_" + kind)
    # A hair piece sits on the hair line, drawn over a hat so that the hat never hides it.
    for slot, y, w, h in (("hat", 205, 220, 130), ("touding", 170, 200, 90)):
        rig.region("blank_" + slot, w, h, lambda cv: None)
        rig.slot(slot, "head", "blank_" + slot)
        rig.attach(slot, "blank_" + slot, 0, y)
    _doctor_animations(rig)
    return rig


def _stethoscope(cv):
    cv.ctx.new_path()
    cv.ctx.move_to(20, 8)
    cv.ctx.curve_to(10, 60, 100, 60, 90, 8)
    cv.stroke(d.NAVY, 6)
    cv.circle(55, 62, 12)
    cv.paint(d.GREY, d.DARK, 3)


def _doctor_head(cv):
    look = art.looks("mibbo")
    cx, cy, r = cv.w / 2.0, cv.h * 0.55, cv.w * 0.4
    art.ears(cv, "boy", cx, cy, r, look)
    cv.ellipse(cx, cy, r, r * 0.95)
    cv.paint(look["skin"], width=4)
    art.hair(cv, "mibbo", cx, cy, r, look)
    cv.eye(cx - r * 0.35, cy - r * 0.05, r * 0.16)
    cv.eye(cx + r * 0.35, cy - r * 0.05, r * 0.16)
    cv.cheeks(cx, cy + r * 0.25, r * 0.5, r * 0.1)
    cv.ellipse(cx, cy + r * 0.15, r * 0.08, r * 0.06)
    cv.flat(shade(look["skin"], 0.8))
    cv.rounded_rect(cx - r * 0.35, cy - r * 1.05, r * 0.7, r * 0.3, r * 0.1)
    cv.paint(d.WHITE, d.GREY, 2)
    art.icon(cv, "cross", cx, cy - r * 0.9, r * 0.22, d.RED)


def _doctor_lids(cv):
    skin = art.looks("mibbo")["skin"]
    for cx in (cv.w * 0.24, cv.w * 0.76):
        cv.ellipse(cx, cv.h / 2.0, cv.w * 0.17, cv.h * 0.42)
        cv.paint(skin, shade(skin, 0.7), 2, gradient=False)
        cv.curve((cx - 14, cv.h * 0.5), (cx - 6, cv.h * 0.75), (cx + 6, cv.h * 0.75), (cx + 14, cv.h * 0.5),
                 d.DARK, 3)


def _doctor_animations(rig):
    for n, (length, turn) in enumerate(((2.0, 3), (2.4, 8), (2.2, -8)), start=1):
        anim = "aniIdle%02d" % n
        rig.scale(anim, "body", [(0, 1, 1), (length / 2, 1.01, 0.98), (length, 1, 1)], "ease")
        rig.rotate(anim, "head", [(0, 0), (length / 2, turn), (length, 0)], "ease")
        rig.show(anim, "lid", [(0, None), (length * 0.6, "doctor_lids"), (length * 0.6 + 0.15, None)])
    rig.rotate("aniIdle02", "armr", [(0, 0), (0.6, 120), (0.9, 100), (1.2, 120), (1.8, 0)], "ease")
    rig.rotate("aniIdle03", "arml", [(0, 0), (0.8, -40), (1.4, -40), (2.2, 0)], "ease")
    for n, arms in ((1, ("armr",)), (2, ("arml", "armr"))):
        anim = "aniHappy%02d" % n
        rig.translate(anim, "root", [(0, 0, 0), (0.3, 0, 30), (0.6, 0, 0), (0.9, 0, 24), (1.2, 0, 0)], "ease")
        for arm in arms:
            sign = 1 if arm == "armr" else -1
            rig.rotate(anim, arm, [(0, 0), (0.3, sign * 150), (0.6, sign * 130), (0.9, sign * 150), (1.2, 0)],
                       "ease")
        rig.show(anim, "mouth", [(0, "mouth_grin"), (1.2, "mouth_smile")])
