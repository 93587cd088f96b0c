"""Composed loops: a seeded little composer writes a score, fluidsynth plays it on a General MIDI
sound font, and a soft room and a fold of the ringing tail onto the start make it loop seamlessly.
"""
import os
import subprocess
import tempfile
from dataclasses import dataclass

import mido
import numpy as np

from .dsp import RATE, frames, loop_fold, rng_for

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TICKS = 480
DRUMS = 9  # the General MIDI percussion channel

# Programs of the General MIDI set.
CELESTA, GLOCKENSPIEL, MUSIC_BOX, VIBRAPHONE, MARIMBA, XYLOPHONE = 8, 9, 10, 11, 12, 13
NYLON_GUITAR, ACOUSTIC_BASS, PIZZICATO, HARP, STRINGS = 24, 32, 45, 46, 48
BASSOON, CLARINET, FLUTE, PICCOLO, OCARINA = 70, 71, 73, 72, 79
SHAKER, TAMBOURINE, KICK, HAT, WOODBLOCK = 70, 54, 36, 42, 76

MAJOR = (0, 2, 4, 5, 7, 9, 11)


@dataclass(frozen=True)
class Piece:
    tonic: int            # MIDI note of the key's root in the melody's octave
    bpm: int
    beats: int            # beats a bar
    bars: int             # a multiple of eight; the loop is the whole piece
    melody: int
    counter: int          # an answering voice an octave up
    chords: int           # the instrument of the accompaniment
    bass: int
    progressions: tuple   # one four-bar progression (scale degrees) per eight-bar section
    style: str            # how the accompaniment moves: "bounce", "arpeggio", "strum", "waltz"
    drums: tuple = ()     # (note, beats in the bar it falls on, velocity)
    busy: float = 0.5     # how often the melody moves in eighths


PIECES = {
    "bgm_title": Piece(65, 116, 4, 24, MARIMBA, GLOCKENSPIEL, PIZZICATO, ACOUSTIC_BASS,
                       ((0, 3, 4, 0), (5, 3, 1, 4), (0, 5, 3, 4)), "bounce",
                       ((SHAKER, (0.5, 1.5, 2.5, 3.5), 40), (TAMBOURINE, (1, 3), 30)), 0.6),
    "bgm_hall": Piece(60, 100, 4, 24, FLUTE, VIBRAPHONE, NYLON_GUITAR, ACOUSTIC_BASS,
                      ((0, 5, 3, 4), (3, 0, 1, 4), (0, 5, 3, 4)), "strum",
                      ((SHAKER, (0, 1, 2, 3), 28),), 0.45),
    "bgm_treat_1": Piece(67, 92, 4, 24, MUSIC_BOX, CELESTA, HARP, STRINGS,
                         ((0, 4, 5, 3), (3, 4, 0, 5), (0, 4, 3, 4)), "arpeggio", (), 0.4),
    "bgm_treat_2": Piece(62, 108, 4, 24, CLARINET, PICCOLO, PIZZICATO, BASSOON,
                         ((0, 3, 0, 4), (5, 1, 4, 0), (0, 3, 4, 4)), "bounce",
                         ((WOODBLOCK, (0, 2), 35),), 0.55),
    "bgm_treat_3": Piece(69, 132, 4, 32, XYLOPHONE, GLOCKENSPIEL, PIZZICATO, ACOUSTIC_BASS,
                         ((0, 4, 5, 4), (3, 0, 1, 4), (0, 4, 5, 4), (3, 4, 0, 4)), "bounce",
                         ((KICK, (0, 2), 45), (HAT, (0.5, 1.5, 2.5, 3.5), 35)), 0.7),
    "bgm_cloth": Piece(72, 144, 3, 40, CELESTA, VIBRAPHONE, HARP, STRINGS,
                       ((0, 3, 4, 0), (5, 1, 4, 0), (0, 3, 1, 4), (3, 4, 0, 5), (0, 3, 4, 4)), "waltz",
                       ((TAMBOURINE, (0,), 22),), 0.5),
}


def _degree_note(tonic, degree):
    octave, step = divmod(degree, 7)
    return tonic + 12 * octave + MAJOR[step]


def _chord_tones(tonic, root_degree):
    return [_degree_note(tonic, root_degree + k) for k in (0, 2, 4)]


class Score:
    """Notes as (channel, start beat, length in beats, note, velocity), written out as a MIDI file."""

    def __init__(self, piece):
        self.piece = piece
        self.notes = []

    def add(self, channel, beat, length, note, velocity):
        self.notes.append((channel, beat, length, int(note), int(velocity)))

    def midi(self, path):
        """Writes the score as a one-track MIDI file, reverb and chorus sends at zero."""
        p = self.piece
        track = mido.MidiTrack()
        track.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(p.bpm), time=0))
        programs = (p.melody, p.counter, p.chords, p.bass)
        for channel, program in enumerate(programs):
            track.append(mido.Message("program_change", channel=channel, program=program, time=0))
            track.append(mido.Message("control_change", channel=channel, control=91, value=0, time=0))
            track.append(mido.Message("control_change", channel=channel, control=93, value=0, time=0))
        events = []
        for channel, beat, length, note, velocity in self.notes:
            on, off = round(beat * TICKS), round((beat + length) * TICKS)
            events.append((on, 1, channel, note, velocity))
            events.append((off, 0, channel, note, 0))
        now = 0
        for tick, is_on, channel, note, velocity in sorted(events):
            kind = "note_on" if is_on else "note_off"
            track.append(mido.Message(kind, channel=channel, note=note, velocity=velocity, time=tick - now))
            now = tick
        song = mido.MidiFile(ticks_per_beat=TICKS)
        song.tracks.append(track)
        song.save(path)


def _motif(rng, beats, busy):
    """A two-bar rhythm with melodic steps: (beat, length, step) where step moves on the scale."""
    out = []
    beat = 0.0
    total = 2 * beats
    while beat < total - 1:
        length = 0.5 if rng.random() < busy else (1.0 if rng.random() < 0.75 else 1.5)
        length = min(length, total - 1 - beat)
        out.append((beat, length, int(rng.choice((-2, -1, -1, 0, 1, 1, 2, 3)))))
        beat += length
    out.append((total - 1, 1.0, int(rng.choice((-1, 0, 1)))))
    return out


def _nearest_chord_degree(degree, chord_root):
    choices = [chord_root + k + 7 * o for k in (0, 2, 4) for o in (-1, 0, 1)]
    return min(choices, key=lambda c: (abs(c - degree), c))


def compose_melody(score, rng):
    """Each section varies one motif over its chords; strong beats land on the chord, the section's
    end comes home to the tonic (or, at the very end, waits on the dominant to lead back round)."""
    p = score.piece
    sections = p.bars // 8
    for section in range(sections):
        progression = p.progressions[section % len(p.progressions)]
        motif = _motif(rng, p.beats, p.busy)
        degree = 2
        for pair in range(4):
            first_bar = section * 8 + pair * 2
            for beat, length, step in motif:
                bar = first_bar + int(beat // p.beats)
                chord = progression[(bar // 2) % 4] if p.beats == 4 else progression[(bar % 8) // 2]
                degree = max(0, min(9, degree + step + (pair % 2) * (step == 0)))
                if beat % 1 == 0 and (beat % p.beats) in (0, 2 if p.beats == 4 else 0):
                    degree = _nearest_chord_degree(degree, chord)
                last = pair == 3 and beat == motif[-1][0]
                if last:
                    degree = 4 if section == sections - 1 else 0
                at = first_bar * p.beats + beat
                score.add(0, at, length * 0.92, _degree_note(p.tonic, degree), 84 + 8 * (beat % p.beats == 0))
                if pair % 2 == 1 and (beat % 1 == 0):
                    score.add(1, at, length * 0.6, _degree_note(p.tonic + 12, degree + 2), 46)


def compose_accompaniment(score):
    p = score.piece
    for bar in range(p.bars):
        progression = p.progressions[(bar // 8) % len(p.progressions)]
        root = progression[(bar % 8) // 2]
        tones = _chord_tones(p.tonic - 12, root)
        bass = _degree_note(p.tonic - 24, root)
        start = bar * p.beats
        _bass_line(score, start, bass, p)
        _chords(score, start, tones, p)
        for note, beats, velocity in p.drums:
            for beat in beats:
                score.add(DRUMS, start + beat, 0.25, note, velocity)


def _bass_line(score, start, bass, p):
    if p.style == "waltz":
        score.add(3, start, 2.8, bass, 62)
        return
    for beat in range(0, p.beats, 2):
        score.add(3, start + beat, 1.7, bass if beat == 0 else bass + 7, 70)


def _chords(score, start, tones, p):
    if p.style == "arpeggio":
        pattern = tones + [tones[0] + 12, tones[2], tones[1], tones[0] + 12, tones[2]]
        for i, note in enumerate(pattern[:p.beats * 2]):
            score.add(2, start + i * 0.5, 1.0, note, 50)
    elif p.style == "waltz":
        for beat in (1, 2):
            for note in tones:
                score.add(2, start + beat, 0.8, note, 44)
    elif p.style == "strum":
        for beat in range(p.beats):
            for i, note in enumerate(tones + [tones[0] + 12]):
                score.add(2, start + beat + i * 0.02, 0.9, note, 48 if beat % 2 else 56)
    else:
        for beat in range(p.beats):
            for note in tones:
                score.add(2, start + beat + 0.5, 0.35, note, 52)


def _render(midi_path, seconds):
    """fluidsynth's fast render as float samples (no dither), reverb and chorus off: the same every run."""
    raw = midi_path + ".raw"
    subprocess.run(["fluidsynth", "-q", "-n", "-i", "-R", "0", "-C", "0", "-g", "0.5", "-r", str(RATE),
                    "-o", "synth.cpu-cores=1", "-T", "raw", "-O", "float", "-E", "little", "-F", raw,
                    SOUND_FONT, midi_path], check=True, stdout=subprocess.DEVNULL)
    stereo = np.fromfile(raw, dtype="<f4").astype(float)
    mono = stereo.reshape(-1, 2).mean(axis=1)
    need = frames(seconds)
    return np.concatenate([mono, np.zeros(max(0, need - len(mono)))])


def _room(x, rng, seconds=1.2, wet=0.18):
    """A small soft room: the sound convolved with a decaying noise tail."""
    t = np.arange(frames(seconds)) / RATE
    tail = rng.standard_normal(len(t)) * np.exp(-t * 5.0)
    tail[: frames(0.01)] = 0
    tail /= np.sqrt(np.sum(tail ** 2))
    size = 1 << int(np.ceil(np.log2(len(x) + len(tail))))
    wet_part = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(tail, size), size)[: len(x) + len(tail)]
    return np.concatenate([x, np.zeros(len(tail))]) + wet * wet_part


def loop_seconds(piece):
    return piece.bars * piece.beats * 60.0 / piece.bpm


def compose(name):
    piece = PIECES[name]
    rng = rng_for(name)
    score = Score(piece)
    compose_melody(score, rng)
    compose_accompaniment(score)
    return score


def render(name):
    """The samples of one music loop, exactly its bars long."""
    score = compose(name)
    length = loop_seconds(score.piece)
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, name + ".mid")
        score.midi(path)
        dry = _render(path, length + 2.0)
    wet = _room(dry, rng_for(name + "/room"))
    return loop_fold(wet, frames(length))
