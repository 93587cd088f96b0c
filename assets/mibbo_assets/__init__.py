"""Generator of the Mibbo Hospital resource tree."""

# Every entry point sees the tools' own layouts and pictures registered.
from . import tool_assets  # noqa: E402,F401
from . import gate_art  # noqa: E402,F401
from . import launch_art  # noqa: E402,F401
