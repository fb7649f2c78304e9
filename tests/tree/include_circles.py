#!/usr/bin/env python3
"""Fails when the project's sources include each other in a circle.

A header and its source file count as one unit; a unit that includes another's header depends
on it. A circle among units means two parts that can only be understood, built and changed
together, so none is allowed anywhere in the libraries and programs.
"""
import os
import re
import sys

FOLDERS = ("machine", "files", "run", "ui", "lofrun", "app", "web")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def units(root):
    """Maps each header's and source's file name to its unit (path without extension)."""
    by_name = {}
    for folder in FOLDERS:
        for path, dirs, files in os.walk(os.path.join(root, folder)):
            dirs[:] = [d for d in dirs if d not in ("node_modules", "build")]
            for name in files:
                if name.endswith((".h", ".cpp")):
                    by_name.setdefault(name, []).append(os.path.join(path, name))
    return by_name


def graph(root):
    by_name = units(root)
    edges = {}
    for paths in by_name.values():
        for path in paths:
            unit = os.path.splitext(os.path.relpath(path, root))[0]
            edges.setdefault(unit, set())
            with open(path, encoding="utf-8", errors="replace") as source:
                for included in INCLUDE.findall(source.read()):
                    for target in by_name.get(os.path.basename(included), []):
                        other = os.path.splitext(os.path.relpath(target, root))[0]
                        if other != unit:
                            edges[unit].add(other)
    return edges


def circles(edges):
    """The strongly connected groups of more than one unit (Tarjan, without recursion)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            unit, targets = work[-1]
            advanced = False
            for target in targets:
                if target not in index:
                    index[target] = low[target] = counter
                    counter += 1
                    stack.append(target)
                    on_stack.add(target)
                    work.append((target, iter(sorted(edges.get(target, ())))))
                    advanced = True
                    break
                if target in on_stack:
                    low[unit] = min(low[unit], index[target])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[unit])
            if low[unit] == index[unit]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == unit:
                        break
                if len(group) > 1:
                    found.append(sorted(group))
    return found


def main():
    root = sys.argv[1]
    edges = graph(root)
    if len(edges) < 10:
        print(f"only {len(edges)} units found under {root}: wrong folder?")
        return 1
    found = circles(edges)
    for group in found:
        print("include circle: " + " <-> ".join(group))
    print(f"{len(edges)} units, {len(found)} circles")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
