"""Measurements of decoded sounds, for the generator's checks and the spectrogram sheet."""
import os
import subprocess
import tempfile
import wave

import numpy as np

from .encode import short_term_loudness

FULL_SCALE = 32767


def read_wav(path):
    """(samples as int16, rate, channels) of a 16-bit WAV file."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError("%s: %d-byte samples" % (path, w.getsampwidth()))
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
        return data, w.getframerate(), w.getnchannels()


def decode(path):
    """(samples as int16, rate, channels) of a WAV or MP3 file; MP3 through lame's gapless decoder."""
    if not path.endswith(".mp3"):
        return read_wav(path)
    with tempfile.TemporaryDirectory() as tmp:
        target = os.path.join(tmp, "decoded.wav")
        subprocess.run(["lame", "--quiet", "--decode", path, target], check=True)
        return read_wav(target)


def longest_full_scale_run(samples, near=0.999):
    """The longest run of consecutive samples at (or within 0.1 % of) full scale."""
    at_top = np.abs(samples.astype(np.int32)) >= int(FULL_SCALE * near)
    if not at_top.any():
        return 0
    edges = np.diff(np.concatenate([[0], at_top.astype(np.int8), [0]]))
    starts, ends = np.flatnonzero(edges == 1), np.flatnonzero(edges == -1)
    return int((ends - starts).max())


def loudness_db(samples):
    return short_term_loudness(samples.astype(float) / FULL_SCALE)


def loop_join(samples, rate, window=0.1):
    """How the end runs into the start: (step at the join / the piece's 99.9th-percentile step,
    level of the quieter side of the join in dB against the whole)."""
    x = samples.astype(float)
    steps = np.abs(np.diff(x))
    typical = max(np.percentile(steps, 99.9), 1.0)
    jump = abs(x[0] - x[-1]) / typical
    n = int(window * rate)
    whole = np.sqrt(np.mean(x ** 2)) + 1e-9
    sides = (np.sqrt(np.mean(x[:n] ** 2)), np.sqrt(np.mean(x[-n:] ** 2)))
    return jump, 20 * np.log10(min(sides) / whole + 1e-9)


def pitch_track(samples, rate, low=70.0, high=900.0, frame=0.04, hop=0.01):
    """The fundamental (Hz) of each voiced frame, by autocorrelation; quiet and unvoiced frames left out."""
    x = samples.astype(float)
    n, step = int(frame * rate), int(hop * rate)
    shortest, longest = int(rate / high), int(rate / low)
    level = np.sqrt(np.mean(x ** 2)) + 1e-9
    window = np.hanning(n)
    size = 1 << int(np.ceil(np.log2(2 * n)))
    found = []
    for start in range(0, len(x) - n, step):
        head = x[start:start + n]
        if np.sqrt(np.mean(head ** 2)) < 0.25 * level:
            continue
        spectrum = np.fft.rfft(head * window, size)
        r = np.fft.irfft(np.abs(spectrum) ** 2, size)[:longest + 1]
        r = r / (r[0] + 1e-9) / (1 - np.arange(len(r)) / n)  # undo the window's taper of long lags
        best = shortest + int(np.argmax(r[shortest:longest]))
        if r[best] > 0.5:
            found.append(rate / best)
    return np.array(found)


def pitch_movement(samples, rate):
    """The spread of the voiced pitch in semitones (10th to 90th percentile); 0 when nothing is voiced."""
    track = pitch_track(samples, rate)
    if len(track) < 3:
        return 0.0
    low, high = np.percentile(track, (10, 90))
    return 12 * np.log2(high / low)
