# Sourced by the scripts that run Wine: its settings, and fresh prefixes cloned from one that is kept.

# Wine is quiet but for its errors of memory layout, which tell why a new process ended before it ran.
export WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all,err+virtual} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=C.UTF-8 # Wine maps file names through the locale.
wine_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wine
mkdir -p "$wine_root"

# Linux puts the heap of Wine's loader at random up to 1 GiB above it, and now and then over the fixed page of
# shared user data, so that a new Windows process ends before it runs ("failed to map the shared user data").
# Started through fixed_layout, a command runs without that randomness, as does all that it starts, so that the
# heap lies just above the loader.
fixed_layout=()
setarch -R true &>/dev/null && fixed_layout=(setarch -R)

# What a prefix is made with: a prefix made before Wine's 32-bit half was there cannot start 32-bit programs.
wine_stamp() {
  wine --version
  dpkg-query -W -f 'wine32 ${Version} ${db:Status-Status}\n' wine32:i386 2>/dev/null || echo "no wine32"
}

# The kept template is made again whenever it was made with something else. Clones share the lock, while the
# one that remakes it holds it alone.
clone_prefix() (
  flock -s 9
  local stamp
  stamp=$(wine_stamp)
  if [[ $(cat "$wine_root/template.done" 2>/dev/null) != "$stamp" ]]; then
    flock 9
    if [[ $(cat "$wine_root/template.done" 2>/dev/null) != "$stamp" ]]; then
      rm -rf "$wine_root/template.done" "$wine_root/template"
      WINEPREFIX=$wine_root/template DISPLAY= "${fixed_layout[@]}" wineboot --init &>"$wine_root/template.log" 9>&-
      WINEPREFIX=$wine_root/template wineserver -w
      echo "$stamp" >"$wine_root/template.done"
    fi
    flock -s 9
  fi
  # The system files, some 700 MB that nothing writes to, are shared through hard links.
  cp -al "$wine_root/template" "$1"
  cp --remove-destination "$wine_root"/template/*.reg "$1"
) 9>"$wine_root/template.lock"
