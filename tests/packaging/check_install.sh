#!/usr/bin/env bash
# Installs the build tree into a fresh prefix and checks what an install adds beside the
# programs: the desktop entry, the AppStream metadata, the manual pages and the examples.
set -euo pipefail
build="$1" source="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null

entry="$prefix/share/applications/lof-machine.desktop"
desktop-file-validate "$entry"
for line in "Exec=\"$prefix/bin/lof-machine\" %f" "MimeType=application/x-lof-program;" "Path=$prefix/share/lof-machine" "Icon=lof-machine"; do
    grep -qxF "$line" "$entry" || { echo "the desktop entry lacks: $line"; exit 1; }
done
xmllint --noout "$prefix/share/mime/packages/lof-machine.xml"
grep -qF '<glob pattern="*.lof"/>' "$prefix/share/mime/packages/lof-machine.xml"
test -f "$prefix/share/icons/hicolor/scalable/apps/lof-machine.svg"

appstreamcli validate --no-net --pedantic "$prefix"/share/metainfo/*.metainfo.xml

for page in man1/lof-machine man1/lof-run ru/man1/lof-machine ru/man1/lof-run; do
    warnings="$(LC_ALL=C.UTF-8 man --warnings=w -l "$prefix/share/man/$page.1.gz" 2>&1 > /dev/null)"
    [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
done

diff <(cd "$source/Examples" && ls ./*.lof) <(cd "$prefix/share/lof-machine/Examples" && ls ./*.lof)
echo "install checked"
