"""Writing files into the resource tree; a file is rewritten only when its bytes change."""
import os

# Paths written by this process since the last take_written().
_written = []


def take_written():
    global _written
    taken, _written = _written, []
    return taken


def remove_stale(out, keep):
    """Removes files of an earlier run that this run did not make, so the tree holds only what the
    sources describe."""
    keep = set(keep)
    for folder, _dirs, files in os.walk(out):
        for f in files:
            relative = os.path.relpath(os.path.join(folder, f), out)
            if relative not in keep:
                os.remove(os.path.join(folder, f))


def write(out, relative, data):
    _written.append(relative)
    path = os.path.join(out, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)
