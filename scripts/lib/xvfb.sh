# Starts an Xvfb of our own and exports DISPLAY; vextor_stop_xvfb ends it.
# The server picks a free display number itself (-displayfd) and tells us once it accepts
# connections, so two runs started at once never share a display.
VEXTOR_XVFB_PID=""

vextor_start_xvfb() {
    local numberFile
    numberFile=$(mktemp)
    # -noreset: without it the server resets whenever its last client leaves, and a connection
    # made during the reset is refused.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$numberFile" \
        >/dev/null 2>&1 &
    VEXTOR_XVFB_PID=$!
    local i n=""
    for i in $(seq 1 100); do
        n=$(tr -dc '0-9' <"$numberFile")
        if [ -n "$n" ] && [ -e "/tmp/.X11-unix/X${n}" ]; then
            rm -f "$numberFile"
            export DISPLAY=":${n}"
            return 0
        fi
        if ! kill -0 "$VEXTOR_XVFB_PID" 2>/dev/null; then break; fi
        sleep 0.1
    done
    rm -f "$numberFile"
    kill "$VEXTOR_XVFB_PID" 2>/dev/null || true
    VEXTOR_XVFB_PID=""
    echo "Could not start Xvfb" >&2
    return 1
}

vextor_stop_xvfb() {
    if [ -n "$VEXTOR_XVFB_PID" ]; then
        kill "$VEXTOR_XVFB_PID" 2>/dev/null || true
        wait "$VEXTOR_XVFB_PID" 2>/dev/null || true
        VEXTOR_XVFB_PID=""
    fi
}
