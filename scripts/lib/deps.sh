# Debian packages the build, the tests and the program need. Only what is missing is installed,
# so a second run is quick and quiet.
VEXTOR_PACKAGES=(
    build-essential cmake git pkg-config clang-format
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    qt6-base-dev libx11-dev
    xvfb xauth xdotool x11-utils fonts-dejavu-core fonts-liberation
    clang libclang-rt-14-dev
    # The Windows build and its tests under Wine (wine32 needs the i386 architecture); the
    # .deb's dependency list (file, dpkg-dev).
    mingw-w64 wine wine32:i386 wine64 file dpkg-dev
)

vextor_install_deps() {
    local missing=()
    local p
    for p in "${VEXTOR_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    if printf '%s\n' "${missing[@]}" | grep -q ':i386$' &&
        ! dpkg --print-foreign-architectures | grep -qx i386; then
        $sudo dpkg --add-architecture i386
    fi
    # Another installer may hold the package lock for a while: try again.
    local attempt
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        if $sudo apt-get update -qq &&
            DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
                "${missing[@]}" >/dev/null; then
            return 0
        fi
        echo "apt-get failed (attempt $attempt); trying again in 15 s" >&2
        sleep 15
    done
    return 1
}
