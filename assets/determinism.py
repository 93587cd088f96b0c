#!/usr/bin/python3
"""Generates the tree twice, with one and with two worker processes, and compares every byte."""
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def tree_files(root):
    found = []
    for folder, _dirs, files in os.walk(root):
        found.extend(os.path.relpath(os.path.join(folder, f), root) for f in files)
    return sorted(found)


def main():
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        for out, jobs in ((a, "1"), (b, "2")):
            subprocess.run([sys.executable, os.path.join(HERE, "generate.py"), "--out", out, "--jobs", jobs],
                           check=True)
        first, second = tree_files(a), tree_files(b)
        if first != second:
            print("the two runs made different files:", sorted(set(first) ^ set(second))[:20])
            return 1
        differing = [f for f in first if not filecmp.cmp(os.path.join(a, f), os.path.join(b, f), shallow=False)]
        for f in differing:
            print("differs between runs:", f)
        return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
