# Sourced by the scripts: installs the Debian packages given as arguments when missing.
lof_install() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    # The lock timeout: another install on the machine finishes first.
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends "${missing[@]}"
}

LOF_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libqt6svg6 qt6-svg-dev
    qt6-qpa-plugins fonts-dejavu-core qt6-translations-l10n librsvg2-bin)
LOF_TEST_PACKAGES=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev man-db python3
    desktop-file-utils appstream libxml2-utils)
# The package's checks: an install for a throwaway user under an X server with a window
# manager, xdg-open as a plain desktop has it (with its recommended MIME-type lookup), and
# gio to start the program from its desktop entry.
LOF_PACKAGE_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream git xvfb xauth openbox
    wmctrl xdg-utils libfile-mimeinfo-perl libglib2.0-bin shared-mime-info)
