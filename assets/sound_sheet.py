#!/usr/bin/python3
"""Draws a sheet of every sound of a generated tree: its spectrogram (sox), its pitch track for the
voices, and its figures (length, loudness, pitch movement), to judge the sounds by eye."""
import argparse
import math
import os
import subprocess
import sys
import tempfile

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mibbo_assets.sound import analysis  # noqa: E402

CELL_W, SPEC_H, PITCH_H, LABEL_H = 300, 120, 36, 30
COLUMNS = 6


def spectrogram(path, out, tmp):
    wav = path
    if path.endswith(".mp3"):
        wav = os.path.join(tmp, "decoded.wav")
        subprocess.run(["lame", "--quiet", "--decode", path, wav], check=True)
    subprocess.run(["sox", wav, "-n", "spectrogram", "-r", "-x", str(CELL_W), "-y", str(SPEC_H), "-z", "90",
                    "-o", out], check=True)


def draw_pitch(ctx, track, x, y):
    """The voiced pitch on a log scale from 60 Hz to 1200 Hz, one dot per 10 ms frame."""
    ctx.set_source_rgb(0.1, 0.1, 0.15)
    ctx.rectangle(x, y, CELL_W, PITCH_H)
    ctx.fill()
    if not len(track):
        return
    ctx.set_source_rgb(1.0, 0.55, 0.2)
    for i, f in enumerate(track):
        u = (math.log(f) - math.log(60)) / (math.log(1200) - math.log(60))
        ctx.rectangle(x + i * CELL_W / max(len(track), 1), y + PITCH_H * (1 - u) - 1, 2, 2)
    ctx.fill()


def cell(ctx, path, x, y, tmp):
    name = os.path.basename(path)
    samples, rate, _channels = analysis.decode(path)
    picture = os.path.join(tmp, "spectrogram.png")
    spectrogram(path, picture, tmp)
    image = cairo.ImageSurface.create_from_png(picture)
    ctx.save()
    ctx.translate(x, y + LABEL_H)
    ctx.scale(CELL_W / image.get_width(), SPEC_H / image.get_height())
    ctx.set_source_surface(image, 0, 0)
    ctx.paint()
    ctx.restore()
    figures = "%.2f s  %.1f dB" % (len(samples) / rate, analysis.loudness_db(samples))
    if name.startswith("voice_"):
        track = analysis.pitch_track(samples, rate)
        draw_pitch(ctx, track, x, y + LABEL_H + SPEC_H)
        figures += "  pitch %.1f st" % analysis.pitch_movement(samples, rate)
    ctx.set_source_rgb(0, 0, 0)
    ctx.move_to(x + 3, y + 12)
    ctx.show_text(name)
    ctx.move_to(x + 3, y + 25)
    ctx.show_text(figures)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("tree")
    parser.add_argument("out")
    args = parser.parse_args()
    folder = os.path.join(args.tree, "sound")
    names = sorted(os.listdir(folder), key=lambda n: (not n.startswith("bgm"), n))
    row_h = LABEL_H + SPEC_H + PITCH_H + 6
    rows = (len(names) + COLUMNS - 1) // COLUMNS
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, COLUMNS * (CELL_W + 6), rows * row_h)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    ctx.select_font_face("Liberation Sans")
    ctx.set_font_size(11)
    with tempfile.TemporaryDirectory() as tmp:
        for i, name in enumerate(names):
            cell(ctx, os.path.join(folder, name), (i % COLUMNS) * (CELL_W + 6), (i // COLUMNS) * row_h, tmp)
    surface.write_to_png(args.out)


if __name__ == "__main__":
    main()
