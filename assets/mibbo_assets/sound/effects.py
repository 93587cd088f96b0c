"""Designed effects: each a few layers of tone, noise, envelope, filter and pitch sweep."""
import numpy as np

from .dsp import (RATE, adsr, band, bell, decay, frames, glide, harmonics, mix, noise, note_hz,
                  silence, sine, times)

SOFT = (1.0, 0.35, 0.15, 0.06)


# Short gestures ----------------------------------------------------------------------------------

def pop(rng):
    """A bubble-gum pop: a quick upward sine chirp over a tiny filtered click."""
    f = rng.uniform(420, 620)
    body = sine(glide(f, f * 2.6, 0.09, 0.6)) * decay(frames(0.09), 30, 0.001)
    click = band(noise(0.02, rng), 2500, 900) * decay(frames(0.02), 220, 0.0005)
    return mix(body, click, 0, 0.6)


def blip(rng, up=True):
    """A soft two-note plucked blip, up or down."""
    f = rng.uniform(520, 700)
    notes = (f, f * 1.5) if up else (f * 1.5, f)
    out = silence(0.0)
    for i, g in enumerate(notes):
        n = frames(0.11)
        out = mix(out, harmonics(np.full(n, g), SOFT) * decay(n, 22, 0.002), i * 0.07)
    return out


def whoosh(rng, seconds=0.45, rise=True):
    """Air rushing past: noise through a band that sweeps, swelling and fading."""
    f0, f1 = (300, 2400) if rise else (2400, 400)
    body = band(noise(seconds, rng), glide(f0, f1, seconds), glide(250, 900, seconds))
    env = np.sin(np.linspace(0, np.pi, len(body))) ** 1.5
    return body * env


def chime(rng):
    """A little major arpeggio on glockenspiel bars."""
    root = 74 + _shift(rng)
    shape = ((0, 4, 7, 12), (0, 7, 4, 12), (0, 4, 7, 11, 12), (7, 4, 0, 12))[int(rng.integers(4))]
    step_time = rng.uniform(0.065, 0.1)
    out = silence(0.0)
    for i, step in enumerate(shape):
        out = mix(out, bell(note_hz(root + step), 0.7), i * step_time, 0.6)
    return out


def sparkle(rng, count=9, seconds=0.7):
    """Magic dust: many tiny high bells scattered over a rising shimmer of filtered noise."""
    out = silence(seconds)
    scale = (0, 2, 4, 7, 9)
    for i in range(count):
        step = scale[int(rng.integers(len(scale)))] + 12 * int(rng.integers(0, 2))
        at = i * seconds * 0.6 / count + rng.uniform(0, 0.03)
        out = mix(out, bell(note_hz(84 + step), 0.35, 0.6), at, rng.uniform(0.25, 0.45))
    shimmer = band(noise(seconds, rng), glide(5000, 8000, seconds), 1500)
    return mix(out, shimmer * np.sin(np.linspace(0, np.pi, frames(seconds))), 0, 0.12)[:frames(seconds)]


def _shift(rng):
    """A small transposition in semitones, so sounds made from one recipe differ."""
    return int(rng.integers(-3, 4))


def fanfare(rng, notes=(60, 64, 67, 72)):
    """A tiny brass fanfare: bright harmonic notes, the last held with vibrato."""
    out = silence(0.0)
    shift = _shift(rng)
    for i, m in enumerate(n + shift for n in notes):
        last = i == len(notes) - 1
        seconds = 0.6 if last else 0.14
        n = frames(seconds)
        f = note_hz(m) * (1 + (0.006 * np.sin(2 * np.pi * 5.5 * times(seconds)) if last else np.zeros(n)))
        tone = harmonics(f, (1.0, 0.7, 0.5, 0.35, 0.22, 0.12)) * adsr(n, 0.015, 0.08, 0.75, 0.12)
        out = mix(out, tone, i * 0.13, 0.5)
    return out


def sad(rng):
    """A gentle 'aww': three falling notes with a soft wobble."""
    out = silence(0.0)
    shift = _shift(rng)
    for i, m in enumerate(n + shift for n in (67, 65, 62)):
        seconds = 0.32 if i < 2 else 0.6
        f = glide(note_hz(m), note_hz(m) * 0.97, seconds) * (1 + 0.01 * np.sin(2 * np.pi * 5 * times(seconds)))
        out = mix(out, harmonics(f, SOFT) * adsr(frames(seconds), 0.02, 0.1, 0.7, 0.15), i * 0.28, 0.5)
    return out


def thump(rng, pitch=1.0):
    """A soft thud: a falling low sine and a short dull knock of noise."""
    f = rng.uniform(110, 140) * pitch
    body = harmonics(glide(f * 2.2, f, 0.22, 0.4), (1.0, 0.5, 0.25)) * decay(frames(0.22), 16, 0.001)
    knock = band(noise(0.06, rng), 650, 400) * decay(frames(0.06), 60, 0.0005)  # heard on small speakers
    return mix(body, knock, 0, 0.9)


def clang(rng):
    """A friendly metal clink: two detuned bells with a bright strike."""
    f = rng.uniform(600, 800)
    out = mix(bell(f, 0.6, 1.4), bell(f * 1.47, 0.5, 1.2), 0.0, 0.6)
    strike = band(noise(0.015, rng), 4000, 1500) * decay(frames(0.015), 300, 0.0003)
    return mix(out, strike, 0, 0.4)


def bubbles(rng, count=5, spread=0.09):
    """Bubbles: short sine chirps that rise fast, each a bubble closing."""
    out = silence(0.0)
    for i in range(count):
        f = rng.uniform(350, 900)
        seconds = rng.uniform(0.04, 0.08)
        chirp = sine(glide(f, f * 2.5, seconds, 0.7)) * decay(frames(seconds), 35, 0.002)
        out = mix(out, chirp, i * spread + rng.uniform(0, 0.03), rng.uniform(0.5, 1.0))
    return out


def rattle(rng, count=6):
    """A bottle of pills shaken: bright little knocks of band noise."""
    out = silence(0.0)
    for i in range(count):
        knock = band(noise(0.03, rng), rng.uniform(2500, 4500), 800) * decay(frames(0.03), 140, 0.0005)
        out = mix(out, knock, i * 0.055 + rng.uniform(0, 0.015), rng.uniform(0.6, 1.0))
    return out


def squish(rng, seconds=0.3):
    """A wet squish of cream or a sponge: a falling band of noise over a low wobble."""
    wet = band(noise(seconds, rng), glide(1500, 400, seconds), 350)
    wobble = harmonics(glide(240, 110, seconds) * (1 + 0.05 * np.sin(2 * np.pi * 18 * times(seconds))),
                       (1.0, 0.5, 0.25))
    return (wet + 0.35 * wobble) * adsr(frames(seconds), 0.02, 0.1, 0.6, 0.12)


def squeak(rng, seconds=0.22):
    """A rubber squeak: a bright tone bent up and down."""
    f = rng.uniform(900, 1300)
    bend = curve_up_down(f, seconds)
    return harmonics(bend, (1.0, 0.4, 0.2)) * adsr(frames(seconds), 0.01, 0.05, 0.8, 0.06)


def curve_up_down(f, seconds):
    u = np.linspace(0, 1, frames(seconds))
    return f * (1 + 0.35 * np.sin(np.pi * u))


def rub(rng, seconds=0.35):
    """Rubbing or brushing: two strokes of soft band noise."""
    out = silence(0.0)
    for i in range(2):
        stroke = band(noise(seconds / 2, rng), rng.uniform(1800, 2600), 900)
        out = mix(out, stroke * np.sin(np.linspace(0, np.pi, len(stroke))), i * seconds / 2)
    return out


def drip(rng):
    """A drop falling into liquid: a high plip with a short ring."""
    f = rng.uniform(900, 1200)
    plip = sine(glide(f * 0.6, f * 1.6, 0.07, 0.5)) * decay(frames(0.07), 45, 0.001)
    return mix(plip, bell(f * 2, 0.2, 0.3), 0.03, 0.25)


def splash(rng, seconds=0.5):
    """A splash: a burst of wide noise that falls in pitch, with bubbles after it."""
    burst = band(noise(seconds, rng), glide(3500, 800, seconds), glide(2000, 600, seconds))
    out = burst * decay(frames(seconds), 8, 0.004)
    return mix(out, bubbles(rng, 4, 0.06), 0.12, 0.35)


def spray(rng, seconds=0.45):
    """A spray can or disinfectant: hiss of high noise with a valve click."""
    hiss = band(noise(seconds, rng), 6000, 2200) * adsr(frames(seconds), 0.02, 0.1, 0.8, 0.1)
    return mix(hiss, band(noise(0.01, rng), 3000, 800) * decay(frames(0.01), 300), 0, 0.8)


def snip(rng, cuts=2):
    """Scissors: metal blades sliding (a short noise sweep) and the snap of the cut."""
    out = silence(0.0)
    for i in range(cuts):
        slide = band(noise(0.06, rng), glide(2500, 5000, 0.06), 900) * adsr(frames(0.06), 0.01, 0.02, 0.6, 0.02)
        snap = band(noise(0.015, rng), 5000, 1500) * decay(frames(0.015), 250, 0.0003)
        out = mix(mix(out, slide, i * 0.16, 0.5), snap, i * 0.16 + 0.06)
    return out


def zip_stitch(rng):
    """A needle and thread pulled through: a quick rising zip."""
    seconds = 0.25
    teeth = np.sign(np.sin(2 * np.pi * np.cumsum(glide(60, 160, seconds)) / RATE))
    zipper = band(teeth + 0.4 * noise(seconds, rng), glide(1500, 3000, seconds), 1200)
    return zipper * adsr(frames(seconds), 0.01, 0.05, 0.8, 0.05)


def crack(rng):
    """Ice cracking: a few sharp bright ticks and a creak."""
    out = silence(0.0)
    for i in range(4):
        tick = band(noise(0.02, rng), rng.uniform(3000, 6000), 1500) * decay(frames(0.02), 200, 0.0003)
        out = mix(out, tick, i * 0.04 + rng.uniform(0, 0.02))
    creak = harmonics(glide(180, 120, 0.2) * (1 + 0.1 * rng.uniform(-1, 1, frames(0.2))), (1.0, 0.6, 0.4, 0.3))
    return mix(out, creak * adsr(frames(0.2), 0.01, 0.05, 0.5, 0.08), 0.05, 0.25)


def shatter(rng):
    """Ice breaking apart: a crack and a shower of tinkling bells."""
    out = crack(rng)
    for i in range(7):
        out = mix(out, bell(rng.uniform(2000, 4200), 0.3, 0.6), 0.08 + i * 0.045, rng.uniform(0.15, 0.3))
    return out


def zap(rng):
    """A friendly laser zap: a fast falling square-ish sweep with a sizzle."""
    seconds = 0.25
    f = glide(1800, 300, seconds, 0.5)
    tone = harmonics(f, (1.0, 0, 0.33, 0, 0.2)) * decay(frames(seconds), 10, 0.002)
    sizzle = band(noise(seconds, rng), 5000, 2000) * decay(frames(seconds), 15)
    return mix(tone, sizzle, 0, 0.35)


def gulp(rng):
    """A swallow: two low hollow glugs."""
    out = silence(0.0)
    scale = rng.uniform(0.85, 1.15)
    for i, f in enumerate((300 * scale, 260 * scale)):
        g = harmonics(glide(f, f * 0.45, 0.13, 0.6), (1.0, 0.4, 0.15)) * adsr(frames(0.13), 0.01, 0.04, 0.7, 0.05)
        out = mix(out, g, i * 0.2)
    return out


def ding(rng, m=88):
    """One clear bell."""
    return bell(note_hz(m + _shift(rng)), 0.8, 0.8)


def boing(rng):
    """A spring: a tone wobbling down in pitch."""
    seconds = 0.4
    f = glide(rng.uniform(500, 600), 180, seconds) * (1 + 0.12 * np.sin(2 * np.pi * 14 * times(seconds)))
    return harmonics(f, (1.0, 0.3, 0.1)) * decay(frames(seconds), 6, 0.003)


def click(rng):
    """A soft plastic click with a small resonance."""
    out = band(noise(0.02, rng), 3200, 1200) * decay(frames(0.02), 250, 0.0003)
    return mix(out, sine(np.full(frames(0.05), rng.uniform(1400, 1800))) * decay(frames(0.05), 70), 0, 0.35)


def siren(rng):
    """A toy ambulance far away: soft 'dee-doo' twice."""
    out = silence(0.0)
    high = 700 * rng.uniform(0.95, 1.05)
    for i in range(4):
        f = high if i % 2 == 0 else high * 0.8
        out = mix(out, harmonics(np.full(frames(0.28), f), SOFT) * adsr(frames(0.28), 0.03, 0.05, 0.9, 0.06), i * 0.3, 0.5)
    return out


def camera(rng):
    """A camera shutter: two mechanical clicks and a short whirr."""
    out = mix(click(rng), click(rng), 0.09)
    whirr = band(noise(0.12, rng), 1800, 600) * adsr(frames(0.12), 0.01, 0.03, 0.5, 0.04)
    return mix(out, whirr, 0.02, 0.3)


def breath(rng, seconds=0.7):
    """A soft breath on glass: slow swelling airy noise."""
    air = band(noise(seconds, rng), glide(900, 600, seconds), 500)
    return air * np.sin(np.linspace(0, np.pi, len(air))) ** 2


def tick_roll(rng, count=8):
    """Numbers rolling on a display: fast soft ticks rising in pitch."""
    out = silence(0.0)
    base = 1200 * rng.uniform(0.85, 1.15)
    for i in range(count):
        f = base * 2 ** (i / 12)
        out = mix(out, sine(np.full(frames(0.03), f)) * decay(frames(0.03), 120), i * 0.06, 0.8)
    return out


def warning(rng):
    """A gentle two-tone alert."""
    out = silence(0.0)
    shift = _shift(rng)
    for i, m in enumerate(n + shift for n in (81, 76, 81, 76)):
        out = mix(out, harmonics(np.full(frames(0.14), note_hz(m)), SOFT) * adsr(frames(0.14), 0.005, 0.03, 0.8, 0.03), i * 0.16, 0.6)
    return out


# Loops: their length is whole periods of what repeats, so they join without a click --------------

def beep_loop(_rng, period=0.5, f=880):
    """A heart monitor's beep once per period (two periods long)."""
    out = silence(period * 2)
    n = frames(0.12)
    beep = harmonics(np.full(n, f), (1.0, 0.2)) * adsr(n, 0.004, 0.03, 0.8, 0.03)
    for i in range(2):
        out = mix(out, beep, i * period)
    return out[:frames(period * 2)]


def _whole_cycles(f, seconds):
    return round(f * seconds) / seconds


def hum_loop(rng, seconds=2.0):
    """A machine's friendly hum: harmonics of a whole number of cycles, a slow tremolo and soft air."""
    f = _whole_cycles(rng.uniform(110, 160), seconds)
    t = times(seconds)
    tone = harmonics(np.full(len(t), f), (1.0, 0.7, 0.55, 0.4, 0.3, 0.22, 0.15, 0.1))  # heard on small speakers
    tremolo = 1 + 0.15 * np.sin(2 * np.pi * (2 / seconds) * t)
    air = _looped_noise(rng, seconds, 1200, 600)
    return tone * tremolo + 0.4 * air


def _looped_noise(rng, seconds, centre, width):
    """Band noise whose end runs into its start: made twice as long and cross-faded."""
    n = frames(seconds)
    long_band = band(noise(seconds * 2, rng), centre, width)
    a, b = long_band[:n], long_band[n:2 * n]
    w = np.linspace(0, 1, n)
    return a * np.sqrt(w) + b * np.sqrt(1 - w)


def drill_loop(rng, seconds=1.0):
    """A small dentist's drill: a high whine of whole cycles with a gritty buzz under it."""
    f = _whole_cycles(880, seconds)
    whine = harmonics(np.full(frames(seconds), f), (1.0, 0.3, 0.2, 0.1))
    grit = _looped_noise(rng, seconds, 3000, 1500)
    wobble = 1 + 0.2 * np.sin(2 * np.pi * (8 / seconds) * times(seconds))
    return (whine + 0.3 * grit) * wobble


def buzz_loop(rng, seconds=1.0):
    """The laser's buzz: a bright hum with a fast shimmer, whole cycles throughout."""
    f = _whole_cycles(220, seconds)
    t = times(seconds)
    tone = harmonics(np.full(len(t), f), (1.0, 0.6, 0.45, 0.3, 0.25, 0.2, 0.15))
    shimmer = 1 + 0.3 * np.sin(2 * np.pi * (12 / seconds) * t)
    return tone * shimmer + 0.2 * _looped_noise(rng, seconds, 5000, 2000)


def water_loop(rng, seconds=1.5):
    """A running water jet: looped rushing noise with bubbles spread over the loop."""
    rush = _looped_noise(rng, seconds, 1800, 1500)
    out = rush * 0.6
    bubbles_part = bubbles(rng, 8, seconds / 8)
    return _wrap(out, bubbles_part, 0.4)


def _wrap(base, extra, gain):
    """extra added to base, with what runs past base's end added again at its start."""
    n = len(base)
    out = base.copy()
    for start in range(0, len(extra), n):
        piece = extra[start:start + n]
        out[:len(piece)] += piece * gain
    return out


def heartbeat_loop(rng, rate):
    """Lub-dub at rate beats a minute: two low thumps of falling pitch and a soft knock."""
    period = 60.0 / rate
    out = silence(period)
    for at, f, gain in ((0.0, 90, 1.0), (0.2, 75, 0.7)):
        n = frames(0.16)
        beat = harmonics(glide(f * 1.8, f, 0.16, 0.5), (1.0, 0.6, 0.35, 0.2)) * decay(n, 18, 0.004)
        knock = band(noise(0.05, rng), 450, 250) * decay(frames(0.05), 70, 0.002)  # heard on small speakers
        out = mix(mix(out, beat, at, gain), knock, at, gain * 0.8)
    return out[:frames(period)]


def rising_loop(_rng, seconds=1.0):
    """A thermometer rising: a soft shimmering tone that steps up and starts again."""
    out = silence(seconds)
    for i in range(4):
        out = mix(out, bell(note_hz(76 + 2 * i), 0.22, 0.5), i * seconds / 4, 0.6)
    return out[:frames(seconds)]


def snip_loop(rng):
    """Scissors cutting on and on: two cuts and the pause after them."""
    out = silence(0.5)
    return mix(out, snip(rng), 0.0)[:frames(0.5)]
