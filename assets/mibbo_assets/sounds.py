"""Synthesised sounds: short gentle effects, babbling cartoon voices and small looping tunes.

Everything is made from sine partials, noise from a seeded generator and simple envelopes, at 22050 Hz,
16-bit mono. Effects are WAV files; the music and the files the code names as .mp3 go through lame.
"""
import io
import math
import os
import random
import struct
import subprocess
import tempfile
import wave
import zlib

RATE = 22050
TWO_PI = 2 * math.pi


def _seed(text):
    return zlib.crc32(text.encode("utf-8"))


# Building blocks ---------------------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(target, sound, at=0.0, gain=1.0):
    start = int(at * RATE)
    need = start + len(sound)
    if len(target) < need:
        target.extend([0.0] * (need - len(target)))
    for i, v in enumerate(sound):
        target[start + i] += v * gain
    return target


def envelope(n, attack=0.01, release=0.1):
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    return [min(1.0, i / a, (n - i) / r) for i in range(n)]


def tone(f0, f1, seconds, harmonics=(1.0,), attack=0.01, release=0.1, vibrato=0.0, curve=1.0):
    """A gliding tone from f0 to f1 Hz with the given harmonic amplitudes."""
    n = int(seconds * RATE)
    env = envelope(n, attack, release)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = (i / n) ** curve
        f = f0 + (f1 - f0) * t
        if vibrato:
            f *= 1 + vibrato * math.sin(TWO_PI * 6 * i / RATE)
        phase += TWO_PI * f / RATE
        v = 0.0
        for k, amp in enumerate(harmonics, start=1):
            v += amp * math.sin(k * phase)
        out[i] = v * env[i]
    return out


def noise(seconds, seed, attack=0.005, release=0.1, smooth=0.0):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    env = envelope(n, attack, release)
    out, last = [0.0] * n, 0.0
    for i in range(n):
        last = last * smooth + rng.uniform(-1, 1) * (1 - smooth)
        out[i] = last * env[i]
    return out


def bell(f, seconds=0.6):
    n = int(seconds * RATE)
    out = [0.0] * n
    partials = ((1.0, 1.0), (2.0, 0.5), (2.76, 0.3), (5.4, 0.15))
    for i in range(n):
        t = i / RATE
        decay = math.exp(-t * 5.0)
        v = 0.0
        for ratio, amp in partials:
            v += amp * math.exp(-t * ratio * 2) * math.sin(TWO_PI * f * ratio * t)
        out[i] = v * decay * min(1.0, i / 40.0)
    return out


NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note(name, octave=5):
    return 440.0 * 2 ** ((NOTES[name] + (octave - 4) * 12) / 12.0)


def arpeggio(freqs, step=0.08, length=0.5):
    out = []
    for i, f in enumerate(freqs):
        mix(out, bell(f, length), i * step, 0.5)
    return out


# Effects -----------------------------------------------------------------------------------------

SOFT = (1.0, 0.3, 0.12)


def pop(rng):
    f = rng.uniform(500, 900)
    return tone(f, f * 1.8, 0.09, SOFT, 0.003, 0.05)


def blip_up(rng):
    f = rng.uniform(400, 600)
    return tone(f, f * 2, 0.16, SOFT, 0.005, 0.06)


def blip_down(rng):
    f = rng.uniform(700, 900)
    return tone(f, f * 0.5, 0.2, SOFT, 0.005, 0.08)


def whoosh(rng, seconds=0.35):
    return noise(seconds, rng.random(), 0.12, 0.2, 0.85)


def chime(rng):
    base = rng.choice([note("C"), note("D"), note("F"), note("G")])
    return arpeggio([base, base * 1.25, base * 1.5, base * 2], 0.07, 0.6)


def sparkle(rng):
    base = rng.uniform(1200, 1600)
    return arpeggio([base * r for r in (1, 1.26, 1.5, 1.68, 2)], 0.045, 0.35)


def fanfare(_rng):
    out = []
    for i, (name, octave) in enumerate((("C", 5), ("E", 5), ("G", 5), ("C", 6))):
        mix(out, tone(note(name, octave), note(name, octave), 0.22 if i < 3 else 0.6,
                      (1.0, 0.5, 0.3, 0.2), 0.01, 0.15), i * 0.16, 0.35)
    return out


def sad(_rng):
    out = []
    for i, (name, octave) in enumerate((("G", 4), ("F", 4), ("D", 4))):
        mix(out, tone(note(name, octave), note(name, octave) * 0.97, 0.3, SOFT, 0.01, 0.12), i * 0.25, 0.4)
    return out


def thump(rng):
    f = rng.uniform(70, 110)
    out = tone(f * 1.8, f, 0.18, (1.0,), 0.002, 0.12)
    return mix(out, noise(0.05, rng.random(), 0.001, 0.04), 0, 0.3)


def clang(rng):
    f = rng.uniform(300, 420)
    return mix(bell(f, 0.5), bell(f * 1.41, 0.4), 0, 0.5)


def bubbles(rng, count=4):
    out = []
    for i in range(count):
        f = rng.uniform(300, 700)
        mix(out, tone(f, f * 2.2, 0.06, (1.0,), 0.002, 0.03), i * 0.08 + rng.uniform(0, 0.03), 0.5)
    return out


def rattle(rng):
    out = []
    for i in range(6):
        mix(out, noise(0.03, rng.random(), 0.002, 0.02), i * 0.05, 0.4)
    return out


def squish(rng):
    return tone(rng.uniform(200, 260), rng.uniform(90, 130), 0.22, (1.0, 0.6, 0.4, 0.2), 0.01, 0.1, 0.05)


def siren(_rng):
    out = []
    for i in range(4):
        f = 660 if i % 2 == 0 else 880
        mix(out, tone(f, f, 0.3, SOFT, 0.02, 0.05), i * 0.3, 0.35)
    return out


def beep_loop(_rng, period=0.5, f=880):
    out = silence(period * 2)
    for i in range(2):
        mix(out, tone(f, f, period * 0.4, SOFT, 0.005, 0.03), i * period, 0.35)
    return out


def hum_loop(rng, seconds=1.0):
    f = rng.uniform(110, 180)
    cycles = round(f * seconds)
    return tone(cycles / seconds, cycles / seconds, seconds, (1.0, 0.4, 0.2), 0.0, 0.0)


def heartbeat_loop(rate):
    period = 60.0 / rate
    out = silence(period)
    mix(out, tone(90, 60, 0.12, (1.0, 0.3), 0.002, 0.08), 0.0, 0.8)
    mix(out, tone(80, 55, 0.1, (1.0, 0.3), 0.002, 0.07), 0.22, 0.6)
    return out[:int(period * RATE)]


def buzz_loop(_rng, seconds=0.5):
    f = 200.0
    return tone(f, f, seconds, (1.0, 0.5, 0.33, 0.25, 0.2), 0.0, 0.0)


def water_loop(rng, seconds=1.0):
    return noise(seconds, rng.random(), 0.0, 0.0, 0.6)


def snip(rng):
    out = []
    for i in range(3):
        mix(out, noise(0.04, rng.random(), 0.001, 0.03), i * 0.12, 0.5)
        mix(out, tone(2400, 1800, 0.03, (1.0,), 0.001, 0.02), i * 0.12, 0.3)
    return out


def gulp(rng):
    return mix(tone(320, 140, 0.15, SOFT, 0.01, 0.06), tone(300, 130, 0.15, SOFT, 0.01, 0.06), 0.2)


# Voices ------------------------------------------------------------------------------------------

VOWELS = {"a": (800, 1200), "o": (500, 900), "e": (450, 1900), "i": (320, 2300), "u": (350, 800)}
PITCH = {"vampire": 190, "monster": 140, "dragon": 165, "zombie": 120, "wolf": 210, "primitiveman": 150,
         "boy": 300, "mibbo": 250}


def _formant_harmonics(f0, vowel):
    f1, f2 = VOWELS[vowel]
    amps = []
    for k in range(1, 11):
        fk = k * f0
        g = 1.0 / k + 1.2 * math.exp(-((fk - f1) / 180.0) ** 2) + 0.7 * math.exp(-((fk - f2) / 260.0) ** 2)
        amps.append(g * 0.25)
    return tuple(amps)


def syllable(f0, f1, vowel, seconds):
    return tone(f0, f1, seconds, _formant_harmonics((f0 + f1) / 2.0, vowel), 0.02, 0.06, vibrato=0.02)


def voice(speaker, kind, rng):
    p = PITCH.get(speaker, 220) * rng.uniform(0.95, 1.05)
    if kind == "sigh":
        return syllable(p * 1.2, p * 0.7, "a", 0.9)
    if kind in ("win", "happy", "intro", "upgrade"):
        out = []
        for i, v in enumerate(("a", "e", "i")[:2 + (kind == "win")]):
            mix(out, syllable(p * (1.2 + 0.2 * i), p * (1.5 + 0.2 * i), v, 0.18), i * 0.17)
        return out
    if kind == "open":
        return syllable(p, p * 1.05, "a", 0.7)
    if kind == "drink":
        return mix(gulp(rng), syllable(p, p * 1.3, "a", 0.25), 0.45, 0.8)
    if kind == "pain":
        return mix(syllable(p * 1.8, p * 1.2, "o", 0.18), syllable(p * 1.6, p * 0.9, "u", 0.3), 0.16)
    if kind == "fart":
        return tone(70, 55, 0.6, (1.0, 0.7, 0.5, 0.4, 0.3), 0.02, 0.2, vibrato=0.12)
    out = []
    count = rng.randint(3, 6)
    question = kind in ("return", "reset", "skip", "leave")
    for i in range(count):
        v = rng.choice("aeiou")
        rise = 1.35 if question and i == count - 1 else rng.uniform(0.85, 1.15)
        mix(out, syllable(p * rng.uniform(0.9, 1.2), p * rise, v, rng.uniform(0.1, 0.16)), i * 0.14)
    return out


# Which sound for which id ------------------------------------------------------------------------

LOOPS = {"sfx_treat_6": lambda r: beep_loop(r, 0.5, 988), "sfx_p01_1": lambda r: tone(300, 600, 1.0, SOFT, 0, 0),
         "sfx_p14_3": hum_loop, "sfx_p20_1": hum_loop, "sfx_p20_4": lambda r: snip(r) + silence(0.1),
         "sfx_p21_2": water_loop, "sfx_p21_4": hum_loop, "sfx_p24_1": lambda r: heartbeat_loop(50),
         "sfx_p24_2": lambda r: heartbeat_loop(70), "sfx_p24_3": lambda r: heartbeat_loop(90),
         "sfx_p29_1": buzz_loop}

_BY_ID = {
    "sfx_general_1": pop, "sfx_general_2": blip_up, "sfx_general_3": blip_down, "sfx_general_4": chime,
    "sfx_general_5": blip_down, "sfx_effect_star2": sparkle, "sfx_effect_cheer2": pop,
    "sfx_title_1": siren, "sfx_title_2": pop, "sfx_title_3": pop, "sfx_title_4": chime, "sfx_title_5": whoosh,
    "sfx_title_6": sparkle, "sfx_loading_3": lambda r: arpeggio([note(n, 5) for n in "CEGE"], 0.3, 1.2),
    "sfx_loading_4": lambda r: arpeggio([note(n, 6) for n in "CDEG"], 0.12, 0.8),
    "sfx_hall_9": pop, "sfx_hall_10": chime, "sfx_hall_11": whoosh, "sfx_hall_12": sparkle,
    "sfx_hall_13": blip_down, "sfx_treat_1": lambda r: whoosh(r, 0.25), "sfx_treat_3": fanfare,
    "sfx_treat_5": sad, "sfx_treat_9": fanfare, "sfx_treat_eat": gulp, "sfx_upgrade_2": chime,
    "sfx_upgrade_3": fanfare, "sfx_cloth_1": whoosh, "sfx_cloth_2": whoosh, "sfx_cloth_3": pop,
    "sfx_cloth_5": sparkle, "sfx_p01_2": lambda r: bell(1320, 0.5), "sfx_p01_3": sad, "sfx_p01_4": chime,
    "sfx_p12_1": thump, "sfx_p12_2": thump, "sfx_p12_4": clang, "sfx_p12_5": clang, "sfx_p43_1": beep_loop,
}
_FURNITURE_SOUNDS = {"room": thump, "bin": clang, "waterCooler": bubbles, "decoration": chime,
                     "pharmacy": rattle, "rack": whoosh, "flower": sparkle}
_TOOL_RECIPES = [pop, blip_up, bubbles, squish, chime, whoosh, sparkle, snip, thump, rattle]


def samples_for(sound_id):
    rng = random.Random(_seed(sound_id))
    if sound_id in LOOPS:
        return LOOPS[sound_id](rng)
    if sound_id in _BY_ID:
        return _BY_ID[sound_id](rng)
    parts = sound_id.split("_")
    if parts[0] == "voice":
        kind = "".join(ch for ch in parts[-1] if not ch.isdigit())
        if kind == "cloth" and len(parts) > 3:
            kind = parts[2]
        return voice(parts[1], kind, rng)
    if sound_id.startswith("sfx_hall_") and parts[2] in _FURNITURE_SOUNDS:
        return _FURNITURE_SOUNDS[parts[2]](rng)
    return _TOOL_RECIPES[_seed(sound_id) % len(_TOOL_RECIPES)](rng)


# Music -------------------------------------------------------------------------------------------

SCALE = [0, 2, 4, 7, 9, 12, 14, 16]
PROGRESSION = [0, 7, 9, 5]


def tune(name, bpm=112, bars=8):
    """A little looping tune: a bass on the chord roots, a bell melody on a pentatonic walk, soft ticks."""
    rng = random.Random(_seed(name))
    beat = 60.0 / bpm
    root = rng.choice([-9, -7, -5, -4])
    out = silence(bars * 4 * beat)
    degree = 2
    for bar in range(bars):
        chord = PROGRESSION[bar % 4] + root
        bass = 220.0 * 2 ** ((chord - 12) / 12.0)
        for b in range(4):
            at = (bar * 4 + b) * beat
            mix(out, tone(bass, bass, beat * 0.9, (1.0, 0.3), 0.01, beat * 0.4), at, 0.22)
            mix(out, noise(0.03, rng.random(), 0.001, 0.025), at, 0.05 if b % 2 else 0.1)
            for half in range(2):
                if rng.random() < 0.7:
                    degree = max(0, min(len(SCALE) - 1, degree + rng.choice([-1, 0, 1, 1, -2, 2])))
                    f = 440.0 * 2 ** ((root + SCALE[degree] + 3) / 12.0)
                    mix(out, bell(f, beat * 0.9), at + half * beat / 2, 0.18)
    return out[:int(bars * 4 * beat * RATE)]


MUSIC = {"bgm_title": 116, "bgm_hall": 104, "bgm_treat_1": 120, "bgm_treat_2": 126, "bgm_treat_3": 140,
         "bgm_cloth": 110}


# Files -------------------------------------------------------------------------------------------

def wav_bytes(samples, gain=0.6):
    peak = max(1e-6, max(abs(v) for v in samples)) if samples else 1.0
    scale = 32767 * gain / peak
    frames = struct.pack("<%dh" % len(samples), *(int(max(-32767, min(32767, v * scale))) for v in samples))
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return buffer.getvalue()


def mp3_bytes(samples, gain=0.6):
    with tempfile.TemporaryDirectory() as tmp:
        source, target = os.path.join(tmp, "in.wav"), os.path.join(tmp, "out.mp3")
        with open(source, "wb") as f:
            f.write(wav_bytes(samples, gain))
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "64", "--noreplaygain", source, target], check=True)
        with open(target, "rb") as f:
            return f.read()


def file_bytes(path):
    """The bytes of a sound file of the tree, by its path under sound/."""
    name = path.rsplit("/", 1)[-1]
    stem, ext = name.rsplit(".", 1)
    if stem in MUSIC:
        samples, gain = tune(stem, MUSIC[stem]), 0.5
    elif stem == "button":
        samples, gain = pop(random.Random(1)), 0.6
    elif stem == "close":
        samples, gain = blip_down(random.Random(2)), 0.6
    elif stem == "camera":
        samples, gain = mix(noise(0.08, 3, 0.001, 0.06), tone(1800, 900, 0.05, (1.0,), 0.001, 0.04), 0.1), 0.6
    else:
        samples, gain = samples_for(stem), 0.6
    return mp3_bytes(samples, gain) if ext == "mp3" else wav_bytes(samples, gain)
