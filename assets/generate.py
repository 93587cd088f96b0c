#!/usr/bin/python3
"""Generates the game's resource tree."""
import argparse
import os


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="folder to write the resource tree into")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)


if __name__ == "__main__":
    main()
