"""Runs every producer over the manifest.

The work is a sorted list of jobs, each writing its own files; jobs run in worker processes, and the
results come back in job order, so the tree does not depend on the number of workers.
"""
import multiprocessing
import os

from . import atlas, catalogues, fonts, layoutfile, layouts, manifest, output, particles, pictures, plistlayouts
from . import skeletons, sound

MODELS = set()


def _models(m):
    return set(m.sets["models"])


def _layout_job(out, path, nodes):
    root = layouts.build(path, nodes)
    output.write(out, path, layoutfile.layout_json(root))
    return layoutfile.referenced_pictures(root)


def _run(job):
    output.take_written()
    result = _produce(job)
    return result, output.take_written()


def _produce(job):
    kind, out, arg, extra = job
    if kind == "layout":
        return _layout_job(out, arg, extra)
    if kind == "plist":
        return plistlayouts.write(out, arg)
    if kind == "skeleton":
        skeletons.write(out, arg, extra, MODELS or extra.get("_models", set()))
        return []
    if kind == "particle":
        return [particles.write(out, arg)]
    if kind == "picture":
        output.write(out, arg, pictures.render(arg))
        return []
    if kind == "particle_texture":
        output.write(out, arg, particles.texture_png(arg.rsplit("/", 1)[-1]))
        return []
    if kind == "sound":
        output.write(out, arg, sound.file_bytes(arg))
        return []
    if kind == "atlas":
        return atlas.write_family(out, arg, *extra)
    if kind == "fonts":
        fonts.write_all(out)
        return []
    raise ValueError(kind)


def _map(pool, jobs, written):
    results = [_run(j) for j in jobs] if pool is None else pool.map(_run, jobs, chunksize=1)
    for _result, paths in results:
        written.extend(paths)
    return [result for result, _paths in results]


def _is_generated_elsewhere(path, m):
    """Files that a layout, skeleton, particle or font job writes besides the job's own path."""
    return (path.startswith("fonts/") or path.endswith((".json", ".atlas")) or
            (path.startswith("particles/") and path.endswith(".plist")) or path.startswith("sound/") or
            path.startswith("config/") or path in m.plist_layouts)


def _group_of(job, m):
    kind, _out, path, _extra = job
    if kind == "layout":
        return m.layouts[path]["group"]
    return m.plist_layouts[path]["group"] if kind == "plist" else None


def _add_users(users, group, paths):
    for path in paths:
        users.setdefault(path, set()).add(group)


def _write_atlases(out, m, users, pool, written):
    """Packs every picture the manifest's groups use (named, laid out or a skeleton's page)."""
    for group in m.groups:
        _add_users(users, group, m.files[group])
    skeleton_pages = set()
    for skeleton in m.skeletons.values():
        with open(os.path.join(out, skeleton["atlas"]), encoding="utf-8") as f:
            pages = atlas.skeleton_pages(skeleton["atlas"], f.read())
        _add_users(users, skeleton["group"], pages)
        skeleton_pages.update(pages)
    families = atlas.families(users, lambda path: atlas.png_size(out, path), m.sets["patients"],
                              catalogues.level_records())
    jobs = [("atlas", out, name, (paths, skeleton_pages.intersection(paths)))
            for name, paths in sorted(families.items())]
    output.take_written()
    atlas.write_index(out, [name for lists in _map(pool, jobs, written) for name in lists])
    written.extend(output.take_written())


def run(out, jobs=2):
    m = manifest.load()
    output.take_written()
    catalogues.write_all(out, m)
    written = output.take_written()
    models = _models(m)
    pool = multiprocessing.Pool(jobs) if jobs > 1 else None
    try:
        first = [("layout", out, p, m.layouts[p]["nodes"]) for p in sorted(m.layouts)]
        first += [("plist", out, p, None) for p in sorted(m.plist_layouts)]
        first += [("skeleton", out, p, dict(m.skeletons[p], _models=models)) for p in sorted(m.skeletons)]
        particle_files = sorted(f for f in m.all_files() if f.startswith("particles/") and f.endswith(".plist"))
        first += [("particle", out, p, None) for p in particle_files]
        first += [("fonts", out, None, None)]
        sound_files = sorted(f for f in m.all_files() if f.startswith("sound/"))
        first += [("sound", out, p, None) for p in sound_files]
        referenced = set()
        users = {}
        for job, result in zip(first, _map(pool, first, written)):
            referenced.update(result)
            _add_users(users, _group_of(job, m), result if job[0] in ("layout", "plist") else [])
        wanted = {f for f in m.all_files() if f.endswith(".png") and not _is_generated_elsewhere(f, m)}
        wanted.update(referenced)
        textures = sorted(p for p in wanted if p.startswith("particles/particle_"))
        second = [("particle_texture", out, p, None) for p in textures]
        second += [("picture", out, p, None) for p in sorted(wanted - set(textures))]
        _map(pool, second, written)
        _write_atlases(out, m, users, pool, written)
        output.remove_stale(out, written)
    finally:
        if pool is not None:
            pool.close()
            pool.join()
