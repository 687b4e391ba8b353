# Sourced by demo.sh and run.sh: installs what is missing, builds, copies the
# launcher into a scratch installation ($install, with $install/out for
# screenshots and dumps) and starts the local game portal on a free port.
# `launcher_env` then holds the environment that sends the web endpoints'
# host names to the portal and keeps the URL cache in the installation's own
# profile, never the person's. The portal stops when the calling script ends.
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"

portal_host=$(sed -n 's/^LORVANE_PORTAL_HOST:STRING=//p' build/CMakeCache.txt)
forum_host=$(sed -n 's/^LORVANE_FORUM_HOST:STRING=//p' build/CMakeCache.txt)

install=$(mktemp -d -t lorvane-XXXXXX)
cp build/bin/Lorvane build/bin/libwinsim.so "$install"/
mkdir -p "$install/out"

build/bin/lorvane_portal 0 > "$install/portal.log" &
portal=$!
trap 'kill $portal 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  grep -q "listening on" "$install/portal.log" 2>/dev/null && break
  sleep 0.05
done
port=$(sed -n 's/^listening on 127\.0\.0\.1://p' "$install/portal.log" | head -1)
launcher_env=(WINSIM_OUT="$install/out" WINSIM_HOSTS="$portal_host=127.0.0.1,$forum_host=127.0.0.1"
              WINSIM_HTTP_PORT="$port" WINSIM_PROFILE="$install/profile")
