#!/usr/bin/env python3
"""Fails on an include that runs up a layer.

usage: check_layers.py SOURCE_DIR LAYERS_FILE UPWARD_INCLUDES_FILE

Every quoted include of every source file below SOURCE_DIR is resolved as the compiler does (the
including file's folder first, then SOURCE_DIR) and must land in the file's own module or in one
that its module may include (LAYERS_FILE), unless UPWARD_INCLUDES_FILE lists it. Prints each
offending include with its file and line, and each listed include that no longer exists.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = {".h", ".hpp", ".cpp", ".cc"}


def read_table(path):
    """The lines of a table file without comments, split into words."""
    rows = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        words = line.split("#", 1)[0].split()
        if words:
            rows.append((number, words))
    return rows


def read_layers(path):
    """Each module with every module it may include, directly or through another."""
    direct = {}
    for number, (module, *allowed) in read_table(path):
        unknown = [m for m in allowed if m not in direct]
        if unknown:
            sys.exit(f"{path}:{number}: {module} may include {', '.join(unknown)}, "
                     "which must be listed above it")
        direct[module] = set(allowed)
    closed = {}
    for module, allowed in direct.items():
        closed[module] = set(allowed).union(*(closed[m] for m in allowed))
    return closed


def module_of(relative, modules):
    """The longest module that is the path's folder or one of its parents."""
    parts = relative.parts[:-1]
    for length in range(len(parts), 0, -1):
        name = "/".join(parts[:length])
        if name in modules:
            return name
    return None


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    root, layers_file, upward_file = (pathlib.Path(a) for a in sys.argv[1:])
    may_include = read_layers(layers_file)
    listed = {}
    for number, words in read_table(upward_file):
        if len(words) != 2:
            sys.exit(f"{upward_file}:{number}: expected the including file and the included header")
        listed[tuple(words)] = number

    problems = []
    used = set()
    for path in sorted(p for p in root.rglob("*") if p.suffix in SOURCES):
        relative = path.relative_to(root)
        module = module_of(relative, may_include)
        if module is None:
            problems.append(f"{path}: belongs to no module of {layers_file}")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1)
            beside = path.parent / name
            target = beside if beside.is_file() else root / name
            if not target.is_file():
                problems.append(f"{path}:{number}: cannot find \"{name}\" beside the file or below {root}")
                continue
            included = target.resolve().relative_to(root.resolve())
            to = module_of(included, may_include)
            if to == module or to in may_include[module]:
                continue
            edge = (relative.as_posix(), included.as_posix())
            if edge in listed:
                used.add(edge)
                continue
            problems.append(f"{path}:{number}: includes \"{name}\", but {module} may include only "
                            f"{', '.join(sorted(may_include[module])) or 'its own files'}")
    for edge, number in sorted(listed.items(), key=lambda item: item[1]):
        if edge not in used:
            problems.append(f"{upward_file}:{number}: {edge[0]} no longer includes {edge[1]} "
                            "upwards: delete the line")

    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} layering problem(s); the layers are in {layers_file}")
        return 1
    print(f"every include of {root} keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
