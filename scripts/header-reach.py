#!/usr/bin/env python3
"""How far a header reaches: the translation units of a build whose preprocessed source includes it
(directly or through other headers), which is what a change to it recompiles.

  scripts/header-reach.py HEADER...            one line per header: "N of M files  HEADER"
  scripts/header-reach.py --list HEADER        also the files it reaches
  scripts/header-reach.py --build DIR HEADER   another build folder (default: build)

HEADER is a path ending: "nlohmann/json.hpp", "game/battle/GameController.h". The build folder
needs compile_commands.json (CMake writes it). Each file is only preprocessed (-M), not compiled.
"""
import argparse
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def dependencies(entry):
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    kept, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-c", "-MD", "-MMD"):
            continue
        kept.append(a)
    out = subprocess.run(kept + ["-M"], cwd=entry["directory"], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"header-reach: cannot preprocess {entry['file']}:\n{out.stderr}")
    deps = out.stdout.replace("\\\n", " ").split(":", 1)[-1].split()
    return {os.path.normpath(os.path.join(entry["directory"], d)) for d in deps}


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("headers", nargs="+")
    p.add_argument("--build", default="build")
    p.add_argument("--list", action="store_true")
    o = p.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    db = os.path.join(root, o.build, "compile_commands.json")
    if not os.path.exists(db):
        sys.exit(f"header-reach: no {db} (configure the build first)")
    with open(db) as f:
        entries = json.load(f)
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        deps = list(pool.map(dependencies, entries))
    for header in o.headers:
        suffix = os.sep + os.path.normpath(header)
        reached = sorted(
            os.path.relpath(e["file"], root)
            for e, d in zip(entries, deps)
            if any(x.endswith(suffix) for x in d))
        share = 100.0 * len(reached) / len(entries) if entries else 0.0
        print(f"{len(reached)} of {len(entries)} files ({share:.0f}%)  {header}")
        if o.list:
            for r in reached:
                print(f"  {r}")


if __name__ == "__main__":
    main()
