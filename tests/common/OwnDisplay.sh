#!/usr/bin/env bash
# Runs a test program on an X display of its own. Test programs run side by side, and on one
# display they would share the clipboard: one program's copy could land in another's paste. The
# server picks a free display number itself and tells it when it is ready, so nothing here waits
# for a time.
set -u
coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null; }
if ! read -r -u "${XVFB[0]}" number; then
  echo "OwnDisplay.sh: the X server did not start" >&2
  exit 1
fi
server=$XVFB_PID
# The server goes with this script, also when the test is stopped for running too long.
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT
trap 'exit 143' TERM INT
DISPLAY=":$number" "$@"
