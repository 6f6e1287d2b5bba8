# Sourced by the scripts that run Wine: its settings, and fresh prefixes cloned from one that is kept.

export WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=C.UTF-8 # Wine maps file names through the locale.
wine_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wine
mkdir -p "$wine_root"

make_template() (
  flock 9
  [[ -e $wine_root/template.done ]] && return
  export WINEPREFIX=$wine_root/template
  rm -rf "$WINEPREFIX"
  DISPLAY= wineboot --init &>"$wine_root/template.log" 9>&-
  wineserver -w
  touch "$wine_root/template.done"
) 9>"$wine_root/template.lock"

# The system files, some 700 MB that nothing writes to, are shared through hard links.
clone_prefix() {
  make_template
  cp -al "$wine_root/template" "$1"
  cp --remove-destination "$wine_root"/template/*.reg "$1"
}
