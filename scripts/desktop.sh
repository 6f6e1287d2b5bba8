#!/usr/bin/env bash
# Runs a command on a private Windows desktop, and ends everything it started afterwards.
#
#   scripts/desktop.sh [--no-sound] [--dpi N] [--screen WxH] [--timeout SECONDS] COMMAND...
#
# The desktop is a virtual screen with a window manager, a fresh Wine prefix and a sound card with two
# ends: what is played into the sink "microphone" is what Windows records, and what Windows plays can be
# recorded from "speakers.monitor". Any number of desktops can run side by side.
set -euo pipefail

sound=true dpi=96 screen=1920x1080 limit=0
while [[ ${1-} == --* ]]; do
  case $1 in
    --no-sound) sound=false ;;
    --dpi) dpi=$2 && shift ;;
    --screen) screen=$2 && shift ;;
    --timeout) limit=$2 && shift ;;
    *) echo "Unknown option $1" >&2 && exit 2 ;;
  esac
  shift
done

. "$(dirname "$0")/wine-env.sh"
home=$(mktemp -d "$wine_root/desktop.XXXXXX")
sockets=$(mktemp -d) # Apart from the prefix, as a socket's path must be short.
export WINEPREFIX=$home/prefix PULSE_SERVER=unix:$sockets/sound
started=()

clean_up() {
  trap '' INT TERM
  wineserver -k 2>/dev/null && wineserver -w
  ((${#started[@]})) && kill -- "${started[@]}" 2>/dev/null
  wait
  rm -rf "$home" "$sockets"
}
trap 'status=$?; set +e; clean_up; exit $status' EXIT
trap 'exit 130' INT TERM

await() {
  local deadline=$((SECONDS + 60))
  until "$@" &>/dev/null; do
    ((SECONDS < deadline)) || { echo "The desktop did not come up: $*" >&2 && exit 1; }
    sleep 0.05
  done
}

Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$home/display" &>"$home/xvfb.log" &
started+=($!)
if $sound; then
  HOME=$home XDG_RUNTIME_DIR=$sockets XDG_CONFIG_HOME=$home pulseaudio -n --exit-idle-time=-1 --use-pid-file=no \
    -L "module-null-sink sink_name=speakers norewinds=1" -L "module-null-sink sink_name=microphone norewinds=1" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$sockets/sound" &>"$home/pulse.log" &
  started+=($!)
fi
clone_prefix "$WINEPREFIX"
printf '\n[Control Panel\\\\Desktop]\n"LogPixels"=dword:%08x\n' "$dpi" >>"$WINEPREFIX/user.reg"

await test -s "$home/display"
export DISPLAY=:$(<"$home/display")
XDG_CACHE_HOME=$home openbox --sm-disable --startup "touch '$home/managed'" &>"$home/openbox.log" &
started+=($!)
await test -e "$home/managed"
if $sound; then
  await pactl set-default-sink speakers
  await pactl set-default-source microphone.monitor
fi
wineserver -p

# `timeout` gives the command a process group of its own, which also holds whatever it leaves running.
timeout --kill-after=5 "$limit" "${fixed_layout[@]}" "$@" <&0 &
started+=("-$!")
wait $!
