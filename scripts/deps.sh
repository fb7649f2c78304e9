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
LOF_TEST_PACKAGES=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev man-db
    desktop-file-utils appstream libxml2-utils python3)
# The package's checks: an install for a throwaway user under an X server with a window
# manager, xdg-open as a plain desktop has it (with its recommended MIME-type lookup), and
# gio to start the program from its desktop entry.
LOF_PACKAGE_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream git xvfb xauth openbox
    wmctrl xdg-utils libfile-mimeinfo-perl libglib2.0-bin shared-mime-info)

# The browser edition: Debian's emscripten (with node for its tools and the tests) and
# Chromium for the browser tests; the page's own packages come from the npm registry through
# web/package-lock.json.
LOF_WEB_PACKAGES=(cmake ninja-build emscripten)
LOF_WEB_TEST_PACKAGES=(chromium)

# Builds the core with emscripten in build/wasm and the page into build/web.
# lof_build_web ROOT [ON]: the core's suites are built to WebAssembly only when asked (they need
# Debian's googletest sources).
lof_build_web() {
    local root="$1" tests="${2:-OFF}"
    # A node that came with its own npm (not from Debian) keeps it.
    command -v node > /dev/null || lof_install nodejs
    command -v npm > /dev/null || lof_install npm
    # emscripten's optimiser needs Debian's node modules, which node does not look in itself.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S "$root" -B "$root/build/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DLOF_BUILD_TESTS="$tests" > /dev/null
    cmake --build "$root/build/wasm" -j "$(nproc)"
    (cd "$root/web" && npm ci --no-audit --no-fund --loglevel=error)
    (cd "$root/web" && npx tsc --noEmit -p . && npx tsc --noEmit -p sw && node build.mjs)
}
