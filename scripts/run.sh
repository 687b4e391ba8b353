#!/usr/bin/env bash
# The launcher's main job, to play by hand: installs what is missing, builds,
# starts the local game portal and the launcher in a scratch installation,
# and shows the virtual desktop in a window of this machine's display, with
# your mouse and keyboard as the player's. Closing the window ends the
# launcher, as logging off would. `kill -USR1 <pid>` writes the screen and
# the desktop's state of the moment (live-N.png, live-N.json) into the
# installation's out/ folder.
#
# Without a display it says how to get one and runs the scripted demo.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat <<'TEXT'
No display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the launcher
cannot open its window. On a desktop, run this from a terminal of the desktop.
A virtual display serves too, for instance:
    xvfb-run -s '-screen 0 1920x1080x24' scripts/run.sh
Meanwhile, here is the scripted demo instead.

TEXT
  exec scripts/demo.sh
fi

source scripts/installation.sh
echo "Installation: $install (screenshots and dumps in $install/out)"
(cd "$install" && env "${launcher_env[@]}" WINSIM_DISPLAY=window ./Lorvane) || true
