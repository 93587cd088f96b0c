"""Signal building blocks on numpy arrays of float samples at RATE (the game's mixer rate, mono)."""
import zlib

import numpy as np

RATE = 22050


def seed_of(text):
    return zlib.crc32(text.encode("utf-8"))


def rng_for(text):
    return np.random.default_rng(seed_of(text))


def frames(seconds):
    return max(1, int(round(seconds * RATE)))


def times(seconds):
    return np.arange(frames(seconds)) / RATE


def silence(seconds):
    return np.zeros(frames(seconds))


def mix(target, sound, at=0.0, gain=1.0):
    """target with sound added from time at (seconds); grows target when needed. The sound's last
    3 ms fade out, so a layer cut while it still rings does not click."""
    sound = _tail_faded(sound)
    start = int(round(at * RATE))
    need = start + len(sound)
    if len(target) < need:
        target = np.concatenate([target, np.zeros(need - len(target))])
    target[start:need] += sound * gain
    return target


def _tail_faded(sound):
    n = min(len(sound), frames(0.003))
    if n < 2:
        return sound
    out = sound.copy()
    out[len(out) - n:] *= np.linspace(1.0, 0.0, n)
    return out


def adsr(n, attack=0.005, decay=0.05, sustain=0.7, release=0.05):
    """An envelope over n frames: rise, fall to the sustain level, hold, and release at the end."""
    t = np.arange(n) / RATE
    length = n / RATE
    env = np.minimum(1.0, t / max(attack, 1e-4))
    falling = np.clip((t - attack) / max(decay, 1e-4), 0.0, 1.0)
    env = np.where(t > attack, 1.0 - (1.0 - sustain) * falling, env)
    tail = np.clip((length - t) / max(release, 1e-4), 0.0, 1.0)
    return env * tail


def decay(n, rate, attack=0.002):
    t = np.arange(n) / RATE
    return np.minimum(1.0, t / attack) * np.exp(-t * rate)


def phase_of(freq):
    """The running phase (radians) of a frequency curve given per frame."""
    return 2 * np.pi * np.cumsum(np.broadcast_to(freq, np.shape(freq))) / RATE


def sine(freq, seconds=None):
    freq = np.full(frames(seconds), float(freq)) if seconds is not None else np.asarray(freq)
    return np.sin(phase_of(freq))


def harmonics(freq, amplitudes):
    """A tone on a frequency curve from harmonic amplitudes; partials above Nyquist are left out."""
    freq = np.asarray(freq, dtype=float)
    phase = phase_of(freq)
    out = np.zeros(len(freq))
    for k, amp in enumerate(amplitudes, start=1):
        if amp:
            out += amp * np.sin(k * phase) * (k * freq < RATE * 0.45)
    return out


def glide(f0, f1, seconds, shape=1.0):
    """A frequency curve from f0 to f1 (geometric, so it sounds even); shape > 1 holds f0 longer."""
    u = np.linspace(0.0, 1.0, frames(seconds)) ** shape
    return f0 * (f1 / f0) ** u


def noise(seconds, rng):
    return rng.uniform(-1.0, 1.0, frames(seconds))


def band(x, centre, width, window=512):
    """A moving band-pass: each short frame of x keeps a Gaussian band around centre (Hz, a number or
    a curve per frame) of the given width (Hz, the same). Overlap-added frames, so any length is fast."""
    n = len(x)
    hop = window // 4
    centre = np.broadcast_to(np.asarray(centre, dtype=float), (n,))
    width = np.broadcast_to(np.asarray(width, dtype=float), (n,))
    padded = np.concatenate([np.zeros(window), x, np.zeros(window)])
    win = np.hanning(window)
    bins = np.fft.rfftfreq(window, 1.0 / RATE)
    out = np.zeros(len(padded))
    norm = np.zeros(len(padded))
    for start in range(0, len(padded) - window, hop):
        at = min(n - 1, max(0, start + window // 2 - window))
        gain = np.exp(-0.5 * ((bins - centre[at]) / max(width[at], 1.0)) ** 2)
        spectrum = np.fft.rfft(padded[start:start + window] * win) * gain
        out[start:start + window] += np.fft.irfft(spectrum, window) * win
        norm[start:start + window] += win * win
    out = out / np.maximum(norm, 1e-3)
    return out[window:window + n]


def bell(f, seconds, brightness=1.0):
    """A struck bell or glockenspiel bar: inharmonic partials that die away, the high ones first."""
    t = times(seconds)
    out = np.zeros(len(t))
    for ratio, amp in ((1.0, 1.0), (2.0, 0.45 * brightness), (2.76, 0.3 * brightness), (5.4, 0.12 * brightness)):
        if f * ratio < RATE * 0.45:
            out += amp * np.exp(-t * (3.0 + ratio * 2.5)) * np.sin(2 * np.pi * f * ratio * t)
    return out * np.minimum(1.0, t / 0.002)


def fade(x, inward=0.005, outward=0.02):
    """Short fades at both ends so a sound starts and stops without a click."""
    x = x.copy()
    a, b = min(len(x), frames(inward)), min(len(x), frames(outward))
    x[:a] *= np.linspace(0.0, 1.0, a)
    x[len(x) - b:] *= np.linspace(1.0, 0.0, b)
    return x


def loop_fold(x, length):
    """A seamless loop of length frames: what rings on past the end is added to the start."""
    out = x[:length].copy()
    tail = x[length:]
    while len(tail):
        piece = tail[:length]
        out[:len(piece)] += piece
        tail = tail[length:]
    return out


def note_hz(midi_note):
    return 440.0 * 2 ** ((midi_note - 69) / 12.0)
