#!/usr/bin/python3
"""Self-checks of the resource sources: every story can be treated, every tool is used.

With --tree DIR also checks that every path of the manifest exists in a generated tree.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mibbo_assets import catalogues, manifest, requirements  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--tree", help="a generated resource tree to check against the manifest")
    args = parser.parse_args()
    m = manifest.load()
    found = requirements.problems(catalogues.STORIES, catalogues.patient_of_story, m,
                                  catalogues.TOOLS_WITH_CLASS)
    if args.tree:
        found.extend("missing %s" % p for p in m.all_files() if not os.path.exists(os.path.join(args.tree, p)))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
