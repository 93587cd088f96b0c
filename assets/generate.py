#!/usr/bin/python3
"""Generates the game's resource tree: catalogues, layouts, skeletons, pictures, fonts, particles, sounds.

The output depends only on the sources under assets/: the same bytes on every run.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mibbo_assets import build  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="folder to write the resource tree into")
    parser.add_argument("--jobs", type=int, default=2, help="worker processes (the output does not depend on it)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    build.run(args.out, args.jobs)


if __name__ == "__main__":
    main()
