"""Levels and file formats: every sound leaves here as 16-bit mono at the mixer's rate."""
import io
import os
import subprocess
import tempfile
import wave

import numpy as np

from .dsp import RATE, frames

EFFECT_LOUDNESS_DB = -17.0   # loudest 50 ms of every effect and voice
MUSIC_LOUDNESS_DB = -21.0    # the music's overall level, under the effects
CEILING = 0.89               # about -1 dBFS: no sample near full scale


def db(value):
    return 20 * np.log10(max(value, 1e-9))


def short_term_loudness(samples, window=0.05):
    """The level (dBFS) of the loudest window: how loud a short sound seems."""
    n = frames(window)
    if len(samples) <= n:
        return db(np.sqrt(np.mean(samples ** 2)))
    power = np.convolve(samples ** 2, np.ones(n) / n, mode="valid")
    return db(np.sqrt(power.max()))


def limit(samples):
    """A soft ceiling: quiet samples pass unchanged, loud ones bend smoothly under CEILING."""
    knee = CEILING * 0.7
    over = np.abs(samples) > knee
    out = samples.copy()
    room = CEILING - knee
    out[over] = np.sign(samples[over]) * (knee + room * np.tanh((np.abs(samples[over]) - knee) / room))
    return out


def level_effect(samples):
    gain = 10 ** ((EFFECT_LOUDNESS_DB - short_term_loudness(samples)) / 20)
    return limit(samples * gain)


def level_music(samples):
    rms = np.sqrt(np.mean(samples ** 2))
    return limit(samples * 10 ** ((MUSIC_LOUDNESS_DB - db(rms)) / 20))


def pcm16(samples):
    return np.round(np.clip(samples, -1.0, 1.0) * 32767).astype("<i2")


def wav_bytes(samples):
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm16(samples).tobytes())
    return buffer.getvalue()


def mp3_bytes(samples, bitrate=64):
    """lame at the mixer's rate; its gapless header lets a loop join where it was cut."""
    with tempfile.TemporaryDirectory() as tmp:
        source, target = os.path.join(tmp, "in.wav"), os.path.join(tmp, "out.mp3")
        with open(source, "wb") as f:
            f.write(wav_bytes(samples))
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(bitrate), "--resample", "22.05", "--noreplaygain",
                        source, target], check=True)
        with open(target, "rb") as f:
            return f.read()
