#!/usr/bin/env bash
# Every option that lof-run --help names is in each manual page given, as a reader sees it.
set -euo pipefail
lofrun="$1"
shift
options="$("$lofrun" --help | grep -oE '(^|[][ (,])--?[a-z][a-z0-9-]*' | sed 's/^[][ (,]//' | sort -u)"
[ -n "$options" ] || { echo "lof-run --help names no option"; exit 1; }
missing=0
for page in "$@"; do
    text="$(LC_ALL=C.UTF-8 MANWIDTH=1000 man -l "$page")"
    for option in $options; do
        grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<< "$text" ||
            { echo "$page does not explain $option"; missing=1; }
    done
done
[ "$missing" -eq 0 ]
echo "manual pages checked:" $options
