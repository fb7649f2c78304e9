#!/usr/bin/env bash
# Installs the build tree into a fresh prefix and checks what an install adds beside the
# programs: the desktop entry, the AppStream metadata, the icons, the manual pages, the
# documents and the examples with their test files.
set -euo pipefail
build="$1" source="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null

entry="$prefix/share/applications/lof-machine.desktop"
desktop-file-validate "$entry"
for line in "Exec=$prefix/bin/lof-machine %f" "MimeType=application/x-lof-program;" \
    "Path=$prefix/share/lof-machine" "Icon=lof-machine" "Name=LOF Machine" "Name[ru]=ЛОФ Машина"; do
    grep -qxF "$line" "$entry" || { echo "the desktop entry lacks: $line"; exit 1; }
done
xmllint --noout "$prefix/share/mime/packages/lof-machine.xml"
grep -qF '<glob pattern="*.lof"/>' "$prefix/share/mime/packages/lof-machine.xml"

icons="$prefix/share/icons/hicolor"
test -f "$icons/scalable/apps/lof-machine.svg"
for size in 16 22 24 32 48 64 128 256; do
    png="$icons/${size}x$size/apps/lof-machine.png"
    # The PNG header: the signature, then the IHDR chunk with the width and the height.
    header="$(od -An -tx1 -N24 "$png" | tr -d ' \n')"
    expected="$(printf '89504e470d0a1a0a0000000d49484452%08x%08x' "$size" "$size")"
    [ "$header" = "$expected" ] || { echo "$png is not a $size x $size PNG"; exit 1; }
done

appstreamcli validate --no-net --pedantic "$prefix"/share/metainfo/*.metainfo.xml

for page in man1/lof-machine man1/lof-run ru/man1/lof-machine ru/man1/lof-run; do
    warnings="$(LC_ALL=C.UTF-8 man --warnings=w -l "$prefix/share/man/$page.1.gz" 2>&1 > /dev/null)"
    [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
done

doc="$prefix/share/doc/lof-machine"
cmp <(gzip -dc "$doc/README.md.gz") "$source/README.md"
gzip -dc "$doc/changelog.Debian.gz" | head -1 | grep -q '^lof-machine ([0-9.]*-1) '
head -1 "$doc/copyright" | grep -qxF "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
grep -qF " THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR" "$doc/copyright"

diff <(cd "$source/Examples" && ls ./*.lof ./*.cases) \
    <(cd "$prefix/share/lof-machine/Examples" && ls ./*.lof ./*.cases)
echo "install checked"
