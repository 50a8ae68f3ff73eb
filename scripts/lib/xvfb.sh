# Starts an Xvfb of our own on a free display and exports DISPLAY; vextor_stop_xvfb ends it.
VEXTOR_XVFB_PID=""

vextor_start_xvfb() {
    local n
    for n in $(seq 90 140); do
        if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
            # -noreset: without it the server resets whenever its last client leaves, and a
            # connection made during the reset is refused.
            Xvfb ":${n}" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
            VEXTOR_XVFB_PID=$!
            local i
            for i in $(seq 1 50); do
                if [ -e "/tmp/.X11-unix/X${n}" ]; then
                    export DISPLAY=":${n}"
                    return 0
                fi
                if ! kill -0 "$VEXTOR_XVFB_PID" 2>/dev/null; then break; fi
                sleep 0.1
            done
            kill "$VEXTOR_XVFB_PID" 2>/dev/null || true
        fi
    done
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
