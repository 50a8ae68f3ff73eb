# Package checks for scripts/test.

# Makes the .deb in build folder $1 with CPack and installs it with dpkg into a throwaway root
# (its own dpkg database, so the machine's packages are untouched), runs the installed
# vextor-trainer --version, checks the laid-out files, then removes the package again.
vextor_test_deb() {
    local build=$1
    local log
    log=$(mktemp)
    if ! (cd "$build" && cpack -G DEB) >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    local deb
    deb=$(ls -t "$build"/vextor-trainer_*.deb | head -1)
    local root
    root=$(mktemp -d)
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    touch "$root/var/lib/dpkg/status"
    # The dependencies live in the machine's own database, not in the throwaway one.
    local dpkg=(dpkg --root="$root" --force-depends --force-not-root --force-script-chrootless
                --log=/dev/null)
    if ! "${dpkg[@]}" --install "$deb" >"$log" 2>&1; then
        cat "$log" >&2
        rm -rf "$root" "$log"
        return 1
    fi
    local version
    version=$("$root/usr/bin/vextor-trainer" --version)
    local f
    for f in usr/share/applications/vextor-trainer.desktop \
        usr/share/icons/hicolor/32x32/apps/vextor-trainer.png \
        usr/share/man/man1/vextor-trainer.1.gz \
        usr/share/vextor-trainer/resources/vextor-trainer-guide.html \
        usr/share/vextor-trainer/resources/bitmap138.png; do
        if [ ! -f "$root/$f" ]; then
            echo "the package does not install /$f" >&2
            rm -rf "$root"
            return 1
        fi
    done
    "${dpkg[@]}" --remove vextor-trainer >"$log" 2>&1 || cat "$log" >&2
    rm -f "$log"
    if [ -e "$root/usr/bin/vextor-trainer" ]; then
        echo "removing the package left /usr/bin/vextor-trainer" >&2
        rm -rf "$root"
        return 1
    fi
    rm -rf "$root"
    echo "Package $(basename "$deb"): installs, runs ($version) and removes cleanly"
}

# Makes the Windows zip in build folder $1 and checks that it holds the programs, the guide and
# the README.
vextor_test_windows_zip() {
    local build=$1
    if ! (cd "$build" && cpack -G ZIP) >/dev/null 2>&1; then
        (cd "$build" && cpack -G ZIP) >&2 || true
        return 1
    fi
    local zip
    zip=$(ls -t "$build"/vextor-trainer-*-windows-x86.zip | head -1)
    local listing
    listing=$(cmake -E tar tf "$zip")
    local f
    for f in vextor-trainer.exe parksim.exe README.md resources/vextor-trainer-guide.html; do
        if ! grep -q "/$f\$" <<<"$listing"; then
            echo "$(basename "$zip") lacks $f" >&2
            return 1
        fi
    done
    echo "Package $(basename "$zip"): holds the programs, the guide and the README"
}
