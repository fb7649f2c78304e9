#!/usr/bin/env bash
# The package on a real system, as a teacher and a student meet it; run by scripts/package as
# root: PREVIOUS.deb is installed and started from its desktop entry by a throwaway user, who
# then changes one example and deletes another; NEW.deb upgrades it, and its first start must
# add the new examples and leave the student's files alone; a .lof file opened with xdg-open
# under a window manager must open in the window; a purge must leave nothing of the package.
set -euo pipefail
previous="$(realpath "$1")" new="$(realpath "$2")"
package=lof-machine
user=lof-package-check
home="/home/$user"
examples="$home/Documents/ЛОФ Машина/Examples"

installed() { dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; }
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@" > /dev/null; }
fail() { echo "check_upgrade: $*" >&2; exit 1; }

if installed; then
    fail "$package is installed on this machine; these checks install and purge it:" \
        "remove it first (apt-get purge $package) or build without them (LOF_PACKAGE_INSTALL_CHECKS=0)"
fi
cleanup() {
    installed && apt_get purge "$package"
    id "$user" > /dev/null 2>&1 && userdel --remove "$user" 2> /dev/null
    return 0
}
trap cleanup EXIT
cleanup
useradd --create-home --shell /bin/bash "$user"

# Runs a shell script as the user in a session of its own: an X server, the window manager
# openbox, and the helpers below.
as_student() {
    runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" \
        PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 \
        xvfb-run -a -s "-screen 0 1280x1024x24" bash -euo pipefail -c '
            # Waits until a window whose title is exactly $1 is shown.
            wait_for_window() {
                for _ in $(seq 100); do
                    wmctrl -l 2> /dev/null | sed "s/^[^ ]* *[^ ]* [^ ]* //" | grep -qxF -- "$1" && return 0
                    sleep 0.2
                done
                echo "no window \"$1\"; the windows:" >&2
                wmctrl -l >&2
                return 1
            }
            # Closes it as its close button would, and waits until it is gone.
            close_window() {
                wmctrl -F -c "$1"
                for _ in $(seq 100); do
                    wmctrl -l 2> /dev/null | sed "s/^[^ ]* *[^ ]* [^ ]* //" | grep -qxF -- "$1" || return 0
                    sleep 0.2
                done
                echo "the window \"$1\" stays open" >&2
                return 1
            }
            openbox > /dev/null 2>&1 &
            for _ in $(seq 100); do wmctrl -m > /dev/null 2>&1 && break; sleep 0.1; done
            wmctrl -m > /dev/null || { echo "the window manager did not start" >&2; exit 1; }
            cd "$HOME"
        '"$1"
}
# The window as the desktop's menu starts it: through its desktop entry, in the entry's folder.
start_from_menu='
    gio launch /usr/share/applications/lof-machine.desktop
    wait_for_window "ЛОФ Машина"
    close_window "ЛОФ Машина"
'

apt_get install "$previous"
as_student "$start_from_menu"
[ -f "$examples/gcd.lof" ] || fail "the previous version made no working folder with examples"
runuser -u "$user" -- bash -c "printf '%s\r\n' 'L  =1 changed by the student' >> '$examples/gcd.lof'"
runuser -u "$user" -- rm "$examples/sum_until_zero.lof"
changed="$(mktemp)"
cp "$examples/gcd.lof" "$changed"
before="$(mktemp)"
(cd "$examples" && ls -A) > "$before"

apt_get install "$new"
new_version="$(dpkg-deb -f "$new" Version)"
[ "$(dpkg-query -W -f='${Version}' "$package")" = "$new_version" ] || fail "no upgrade to $new_version"
as_student "$start_from_menu"
cmp "$changed" "$examples/gcd.lof" || fail "the student's changed gcd.lof was overwritten"
[ ! -e "$examples/sum_until_zero.lof" ] || fail "the student's deleted sum_until_zero.lof came back"
for installed_example in /usr/share/lof-machine/Examples/*; do
    name="$(basename "$installed_example")"
    [ "$name" = sum_until_zero.lof ] || [ -f "$examples/$name" ] || fail "$name was not added"
done
added="$(cd "$examples" && ls -A | grep -vxF -f "$before" || true)"
grep -q '\.cases$' <<< "$added" || fail "no new example was added; added: $added"
[ "$(stat -c %a "$examples")" = 755 ] || fail "Examples has mode $(stat -c %a "$examples")"

# xdg-open, as a file manager without a desktop environment of its own opens a file: it runs
# the program the desktop entry names and returns when the program ends.
as_student '
    xdg-open "$HOME/Documents/ЛОФ Машина/Examples/factorial.lof" &
    opener=$!
    wait_for_window "ЛОФ Машина - factorial.lof"
    close_window "ЛОФ Машина - factorial.lof"
    wait $opener
'

files="$(dpkg-query -L "$package")"
apt_get purge "$package"
! installed || fail "$package is still installed"
[ -z "$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null)" ] ||
    fail "dpkg still knows $package: $(dpkg-query -W -f='${db:Status-Abbrev}' "$package")"
while read -r path; do
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        # A folder others' files share stays; one of the package's own goes.
        dpkg-query -S "$path" > /dev/null 2>&1 || fail "the purge left the folder $path"
    elif [ -e "$path" ] || [ -L "$path" ]; then
        fail "the purge left $path"
    fi
done <<< "$files"
[ ! -e /usr/share/mime/application/x-lof-program.xml ] || fail "the MIME database keeps .lof files"
! grep -qs lof-machine.desktop /usr/share/applications/mimeinfo.cache ||
    fail "the desktop entry is still in the MIME cache"
[ -f "$examples/factorial.lof" ] || fail "the purge took the student's folder"
echo "upgrade checked"
