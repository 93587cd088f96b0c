"""Runs every producer over the manifest in a fixed order."""
from . import catalogues, manifest


def run(out, jobs):
    m = manifest.load()
    catalogues.write_all(out, m)
