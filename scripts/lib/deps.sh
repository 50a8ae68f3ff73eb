# Debian packages the build, the tests and the program need. Only what is missing is installed,
# so a second run is quick and quiet.
VEXTOR_PACKAGES=(
    build-essential cmake git pkg-config clang-format
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    qt6-base-dev libx11-dev
    xvfb xauth xdotool x11-utils fonts-dejavu-core fonts-liberation
    clang libclang-rt-14-dev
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
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
