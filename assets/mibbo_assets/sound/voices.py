"""Cartoon voices without words: syllables sung by a small source-filter voice.

A voice is a pitch curve driving a band-limited glottal source (harmonics falling off with their
number) shaped by vowel formants, scaled by the speaker's tract length, with breath noise, a little
roughness and vibrato. Consonants are short noise bursts before a syllable. Each speaker has its own
pitch, tract, speed and manner; each kind of clip (babble, giggle, ouch, sigh, cheer, thanks) its own
melody.
"""
from dataclasses import dataclass, replace

import numpy as np

from .dsp import RATE, adsr, band, frames, glide, mix, noise, silence
from .effects import gulp

VOWELS = {"a": (800, 1250, 2600), "o": (520, 900, 2500), "e": (480, 1900, 2600), "i": (330, 2300, 3000),
          "u": (360, 800, 2300), "ah": (700, 1100, 2500)}
CONSONANTS = {"b": (600, 500, 0.015), "d": (2500, 1200, 0.015), "g": (1600, 900, 0.02),
              "m": (300, 200, 0.04), "n": (400, 300, 0.035), "t": (4000, 1500, 0.02),
              "k": (2500, 1200, 0.025), "h": (1500, 1500, 0.05), "s": (5000, 1800, 0.06), "": (0, 0, 0)}


@dataclass(frozen=True)
class Speaker:
    pitch: float      # Hz of the speaking voice
    tract: float      # formant scale: above 1 a small bright head, below 1 a big one
    speed: float      # syllables a second
    rough: float      # 0..1: growl of the source
    breath: float     # 0..1: air in the voice
    range: float      # how far the melody moves, as a ratio
    consonants: str   # the consonants its babble uses
    vowels: str


SPEAKERS = {
    "mibbo": Speaker(260, 1.12, 6.5, 0.0, 0.08, 1.45, "bdmn", "aeiou"),
    "boy": Speaker(330, 1.22, 7.0, 0.0, 0.06, 1.5, "bdgt", "aeio"),
    "vampire": Speaker(200, 1.0, 5.0, 0.05, 0.12, 1.6, "bdh", "aoe"),
    "monster": Speaker(130, 0.8, 4.0, 0.35, 0.1, 1.35, "bgm", "ou"),
    "dragon": Speaker(165, 0.9, 5.0, 0.2, 0.3, 1.4, "skg", "ao"),
    "zombie": Speaker(125, 0.88, 3.0, 0.25, 0.2, 1.25, "mnh", "uo"),
    "wolf": Speaker(215, 0.95, 5.5, 0.1, 0.15, 1.8, "hdb", "oua"),
    "primitiveman": Speaker(150, 0.86, 6.0, 0.15, 0.08, 1.4, "gbk", "ua"),
}
DEFAULT = Speaker(230, 1.0, 6.0, 0.0, 0.1, 1.4, "bdm", "aeiou")


def _formant_gain(freqs, vowel, tract):
    gain = np.zeros_like(freqs)
    for centre, width, level in zip(VOWELS[vowel], (110, 150, 220), (1.0, 0.6, 0.25)):
        c = centre * tract
        gain += level * np.exp(-0.5 * ((freqs - c) / (width * tract)) ** 2)
    return 0.04 + gain


def sung(speaker, pitch, vowel, rng, loud=1.0):
    """One voiced syllable on a pitch curve: harmonics weighted by the vowel's formants."""
    n = len(pitch)
    t = np.arange(n) / RATE
    vibrato = 1 + 0.012 * np.sin(2 * np.pi * 5.5 * t + rng.uniform(0, 6))
    jitter = 1 + speaker.rough * 0.02 * np.interp(t, np.arange(0, t[-1] + 0.02, 0.01),
                                                  rng.uniform(-1, 1, len(np.arange(0, t[-1] + 0.02, 0.01))))
    f = pitch * vibrato * jitter
    phase = 2 * np.pi * np.cumsum(f) / RATE
    out = np.zeros(n)
    mean_f = float(np.mean(f))
    for k in range(1, 40):
        if k * mean_f > RATE * 0.45:
            break
        amp = _formant_gain(np.array([k * mean_f]), vowel, speaker.tract)[0] / k ** 1.2 * np.exp(-k * mean_f / 3500)
        out += amp * np.sin(k * phase) * (k * f < RATE * 0.45)
    if speaker.rough:
        out *= 1 + speaker.rough * 0.6 * np.sin(phase / 2)  # a subharmonic growl
    if speaker.breath:
        centre = VOWELS[vowel][1] * speaker.tract
        out += speaker.breath * 1.2 * band(noise(n / RATE, rng), centre, 800)
    return out * adsr(n, 0.03, 0.12, 0.75, 0.08) * loud


def consonant(name, speaker, rng):
    centre, width, seconds = CONSONANTS[name]
    if not seconds:
        return silence(0.0)
    burst = band(noise(seconds, rng), centre * speaker.tract, width)
    if name in ("m", "n"):  # hummed: a low voiced murmur instead of noise
        burst = np.sin(2 * np.pi * speaker.pitch * np.arange(frames(seconds)) / RATE) * 0.5
    return burst * adsr(frames(seconds), 0.004, 0.01, 0.7, 0.01) * 0.12


def syllable(speaker, rng, f0, f1, vowel, seconds, cons="", loud=1.0):
    head = consonant(cons, speaker, rng)
    return np.concatenate([head, sung(speaker, glide(f0, f1, seconds), vowel, rng, loud)])


def phrase(speaker, rng, notes, gap=0.02):
    """Syllables one after another: each (start ratio, end ratio, vowel, seconds, consonant, loudness)."""
    out = silence(0.0)
    at = 0.0
    for start, end, vowel, seconds, cons, loud in notes:
        piece = syllable(speaker, rng, speaker.pitch * start, speaker.pitch * end, vowel, seconds, cons, loud)
        out = mix(out, piece, at)
        at += len(piece) / RATE + gap
    return out


def _pick(rng, text):
    return text[int(rng.integers(len(text)))]


def babble(speaker, rng, count, question=False):
    """Chatter: count syllables on a little melody; a question rises at its end."""
    notes = []
    r = speaker.range
    level = 1.0
    for i in range(count):
        level = float(np.clip(level * rng.uniform(1 / r ** 0.4, r ** 0.4), 0.8, r))
        end = level * rng.uniform(0.9, 1.1)
        if i == count - 1:
            end = level * (r if question else 0.8)
        seconds = rng.uniform(0.8, 1.25) / speaker.speed
        notes.append((level, end, _pick(rng, speaker.vowels), seconds, _pick(rng, speaker.consonants), 1.0))
    return phrase(speaker, rng, notes)


def giggle(speaker, rng, count=5):
    """Hee-hee-hee: short bright syllables stepping down from high."""
    r = speaker.range
    notes = [(r * 1.2 * 0.94 ** i, r * 1.1 * 0.94 ** i, "i", 0.09, "h", 1.0 - 0.08 * i) for i in range(count)]
    return phrase(speaker, rng, notes, gap=0.04)


def ouch(speaker, rng):
    """Ow-ow: a high yelp falling, then a smaller one."""
    r = speaker.range
    return phrase(speaker, rng, [(r * 1.4, r * 0.8, "a", 0.28, "", 1.0), (r * 1.1, 0.85, "u", 0.3, "", 0.8)], 0.05)


def sigh(speaker, rng):
    """Haaah: a long breathy fall."""
    breathy = replace(speaker, breath=min(0.45, speaker.breath + 0.3))
    return phrase(breathy, rng, [(speaker.range, 0.7, "ah", 0.85, "h", 1.0)])


def cheer(speaker, rng):
    """Ya-yaay: a quick syllable and a long rising one."""
    r = speaker.range
    return phrase(speaker, rng, [(r, r * 1.1, "a", 0.12, "", 1.0), (r * 1.05, r * 1.45, "e", 0.45, "", 1.0)], 0.03)


def thanks(speaker, rng):
    """A thank-you tune without words: 'ta-ka-too' falling gently to rest."""
    r = speaker.range
    return phrase(speaker, rng, [(r * 1.1, r * 1.2, "a", 0.14, "t", 1.0), (r * 1.2, r, "e", 0.14, "k", 1.0),
                                 (r, 0.85, "u", 0.32, "t", 0.9)], 0.02)


def open_wide(speaker, rng):
    """Aaah for the doctor: a held open vowel with a small lift."""
    return phrase(speaker, rng, [(1.0, 1.15, "a", 0.8, "", 1.0)])


def hum(speaker, rng):
    """Mm-hm-mm: a content little hum."""
    r = speaker.range
    return phrase(speaker, rng, [(1.0, r, "u", 0.25, "m", 0.8), (r, 1.0, "u", 0.3, "m", 0.8)], 0.05)


def fart(rng):
    """A cartoon trumpet of wind: a low buzzy tone wobbling and sinking."""
    seconds = 0.8
    t = np.arange(frames(seconds)) / RATE
    f = glide(110, 60, seconds) * (1 + 0.15 * np.sin(2 * np.pi * 9 * t))
    phase = 2 * np.pi * np.cumsum(f) / RATE
    tone = sum(np.sin(k * phase) / k ** 0.7 for k in range(1, 20))
    return (tone + 0.4 * band(noise(seconds, rng), 400, 300)) * adsr(len(t), 0.02, 0.1, 0.8, 0.2)


def drink(speaker, rng):
    return mix(gulp(rng), phrase(speaker, rng, [(1.0, speaker.range, "ah", 0.35, "h", 1.0)]), 0.45, 1.0)


CLIPS = {
    "sigh": sigh, "win": cheer, "open": open_wide, "drink": drink, "pain": ouch, "happy": cheer,
    "upgrade": cheer, "end": thanks, "tone": hum, "special": giggle,
}
QUESTIONS = ("return", "reset", "skip", "leave")


def clip(name, kind, rng, variant=1):
    """The clip of one speaker: kind is the id's last word without its number."""
    speaker = SPEAKERS.get(name, DEFAULT)
    if kind == "fart":
        return fart(rng)
    if kind == "special":
        return giggle(speaker, rng) if variant % 2 else babble(speaker, rng, 5)
    if kind == "happy" and variant == 2:
        return giggle(speaker, rng)
    if kind in CLIPS:
        return CLIPS[kind](speaker, rng)
    if kind == "idle":
        return hum(speaker, rng) if variant == 1 else babble(speaker, rng, 3 + variant)
    return babble(speaker, rng, 4 + variant % 3, question=kind in QUESTIONS)
