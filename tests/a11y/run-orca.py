# SPDX-License-Identifier: MIT
"""Runs the real Orca (/usr/bin/orca) with the given arguments, its debug
file written line by line: Orca opens it with 8 KiB buffering, so a test
reading it would wait for a full buffer to see what was spoken."""

import builtins, runpy, sys
debug_file = sys.argv[sys.argv.index("--debug-file") + 1]
_open = builtins.open
def line_buffered_open(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode:
        return _open(file, mode, buffering=1, encoding="utf-8", errors="replace")
    return _open(file, mode, *args, **kwargs)
builtins.open = line_buffered_open
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
