"""The designed layouts and pictures of the treatment tools, one module per tool (pNN.py).

Each module registers its layouts with layouts.builder and its pictures with pictures.picture or
pictures.rule when imported; importing this package imports them all, in name order.
"""
import importlib
import pkgutil

for _module in sorted(m.name for m in pkgutil.iter_modules(__path__)):
    importlib.import_module(__name__ + "." + _module)
