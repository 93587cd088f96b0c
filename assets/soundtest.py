#!/usr/bin/python3
"""Checks of the generated sounds: decodes every file of a tree and measures it.

Usage: soundtest.py TREE [unittest options]
"""
import collections
import hashlib
import json
import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mibbo_assets.sound import analysis, catalogue  # noqa: E402
from mibbo_assets.sound.dsp import RATE  # noqa: E402

TREE = None
MUSIC_SECONDS = 45
LOUDNESS_BAND_DB = 10
VOICE_SECONDS = 0.5
VOICE_PITCH_SEMITONES = 1.0
PATIENTS = ("vampire", "monster", "dragon", "zombie", "wolf", "primitiveman", "boy")


class Decoded:
    """Every sound file of the tree, decoded once."""
    files = {}

    @classmethod
    def load(cls):
        if not cls.files:
            folder = os.path.join(TREE, "sound")
            for name in sorted(os.listdir(folder)):
                cls.files[name] = analysis.decode(os.path.join(folder, name))
        return cls.files


def stem(name):
    return name.rsplit(".", 1)[0]


def is_music(name):
    return name.startswith("bgm_")


def is_patient_voice(name):
    return any(name.startswith("voice_%s_" % p) for p in PATIENTS)


class SoundFileTest(unittest.TestCase):
    def setUp(self):
        self.files = Decoded.load()

    def test_every_file_is_at_the_mixer_format(self):
        wrong = {n: (rate, channels) for n, (_s, rate, channels) in self.files.items() if (rate, channels) != (RATE, 1)}
        self.assertEqual(wrong, {})

    def test_music_is_long_and_joins_without_a_click_or_gap(self):
        music = [n for n in self.files if is_music(n)]
        self.assertEqual(len(music), 6)
        for name in music:
            samples, rate, _ = self.files[name]
            with self.subTest(name):
                self.assertGreaterEqual(len(samples) / rate, MUSIC_SECONDS)
                jump, quieter_side_db = analysis.loop_join(samples, rate)
                self.assertLess(jump, 1.0, "the step at the join is larger than the piece's own")
                self.assertGreater(quieter_side_db, -30, "a gap of near silence at the join")

    def test_looping_effects_join_without_a_click(self):
        for name, (samples, rate, _) in self.files.items():
            if catalogue.is_loop(stem(name)):
                with self.subTest(name):
                    self.assertLess(analysis.loop_join(samples, rate)[0], 1.0)

    def test_no_run_of_full_scale_samples(self):
        runs = {n: analysis.longest_full_scale_run(s) for n, (s, _r, _c) in self.files.items()}
        self.assertEqual({n: r for n, r in runs.items() if r > 2}, {})

    def test_effects_and_voices_share_one_loudness_band(self):
        levels = {n: analysis.loudness_db(s) for n, (s, _r, _c) in self.files.items() if not is_music(n)}
        quietest, loudest = min(levels, key=levels.get), max(levels, key=levels.get)
        self.assertLessEqual(levels[loudest] - levels[quietest], LOUDNESS_BAND_DB, (quietest, loudest))

    def test_patient_voices_are_long_enough_and_their_pitch_moves(self):
        voices = [n for n in self.files if is_patient_voice(n)]
        self.assertGreaterEqual(len(voices), 7 * 8)
        for name in voices:
            samples, rate, _ = self.files[name]
            with self.subTest(name):
                self.assertGreaterEqual(len(samples) / rate, VOICE_SECONDS)
                self.assertGreaterEqual(analysis.pitch_movement(samples, rate), VOICE_PITCH_SEMITONES)

    def test_ids_share_audio_only_where_the_catalogue_names_one_file(self):
        with open(os.path.join(TREE, "config", "config_audio.json"), encoding="utf-8") as f:
            files_of_ids = {entry["audio"] for entry in json.load(f)}
        by_audio = collections.defaultdict(list)
        for name, (samples, _r, _c) in self.files.items():
            by_audio[hashlib.sha1(samples.tobytes()).hexdigest()].append(name)
        shared = [names for names in by_audio.values() if len(names) > 1]
        self.assertEqual(shared, [])
        self.assertTrue(files_of_ids <= set(self.files))


class MeasureTest(unittest.TestCase):
    """The measurements find the faults the checks above look for."""

    def tone(self, seconds, f0, f1=None):
        f = np.geomspace(f0, f1 or f0, int(seconds * RATE))
        return np.round(8000 * np.sin(2 * np.pi * np.cumsum(f) / RATE)).astype(np.int16)

    def test_a_steady_tone_has_no_pitch_movement_and_a_glide_has(self):
        self.assertLess(analysis.pitch_movement(self.tone(0.8, 220), RATE), 0.2)
        self.assertGreater(analysis.pitch_movement(self.tone(0.8, 200, 300), RATE), 5)

    def test_a_cut_loop_shows_a_step_and_a_gap_shows_silence(self):
        whole_cycles = self.tone(1.0, 220)
        self.assertLess(analysis.loop_join(whole_cycles, RATE)[0], 1.0)
        cut = self.tone(1.0, 220)[:-37]  # stops mid-cycle
        self.assertGreater(analysis.loop_join(cut, RATE)[0], 1.0)
        gapped = np.concatenate([whole_cycles, np.zeros(RATE // 5, np.int16)])
        self.assertLess(analysis.loop_join(gapped, RATE)[1], -30)

    def test_a_clipped_run_is_measured(self):
        samples = np.zeros(100, np.int16)
        samples[10:15] = 32767
        samples[40] = -32768
        self.assertEqual(analysis.longest_full_scale_run(samples), 5)


if __name__ == "__main__":
    TREE = sys.argv.pop(1)
    unittest.main()
