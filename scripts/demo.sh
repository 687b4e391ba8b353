#!/usr/bin/env bash
# Installs what is missing, builds, and runs the launcher's main job in a
# demo installation: against a small local game portal, a scripted player
# opens the launcher, picks a server, plays, clears the browser cache, hides
# the game with the boss key and brings it back from the tray, tries the
# skinned caption (a button under the pointer, unzoom and zoom, the settings
# menu) and closes the game through its confirmation, declining once.
# Screenshots and dumps land in the folder it prints.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/installation.sh
demo=$install

cat > "$demo/session.script" <<SCRIPT
# The launcher opens as the shaped frame with the server list over it.
shot 01-frame
dump 01-frame
# Dragging the frame by its artwork moves frame and panel together.
down 300 300
move 340 320
up 340 320
shot 02-dragged
# The player picks server 12 on the start page.
browse 132 http://$portal_host/clientex/bin/index.php?uid=demo&server_id=s12&sign=7d1c0a
shot 03-game
dump 03-game
# The caption's settings button opens the command menu; its "清理缓存"
# clears what the browsers put into the URL cache (see url_cache in the dumps).
click 1770 10
shot 04-command-menu
menu 清理缓存
dump 04-cache-cleared
# The boss key hides the game in the tray; a click on the tray icon brings it back.
key F11
shot 05-tray
dump 05-tray
tray-click 128 left
shot 06-restored
# The skinned caption: a button turns darker under the pointer (settings).
move 1757 15
shot 07-hover
# The restore button gives back the 1280 x 800 window at the top left; the
# maximise button in its place zooms it over the work area again.
click 1858 15
shot 08-normal
dump 08-normal
click 1218 15
shot 09-zoomed
# The settings button opens the game's command menu, dismissed here.
click 1757 15
shot 10-settings-menu
menu-cancel
# The close button asks first. Declined, the game goes on; confirmed with
# Enter, the launcher ends.
click 1895 15
shot 11-confirmation
key ESC
shot 12-declined
click 1895 15
key ENTER
SCRIPT

# The installation's own profile holds the URL cache the browsers fill.
(cd "$demo" && env "${launcher_env[@]}" WINSIM_SCRIPT="$demo/session.script" ./Lorvane) || true
echo
echo "Demo installation: $demo"
echo "Screenshots and dumps: $demo/out"
ls "$demo/out"
