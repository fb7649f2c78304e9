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
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

LOF_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libqt6svg6 qt6-svg-dev
    qt6-qpa-plugins fonts-dejavu-core qt6-translations-l10n)
LOF_TEST_PACKAGES=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev man-db python3
    desktop-file-utils appstream libxml2-utils)
LOF_PACKAGE_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream)
