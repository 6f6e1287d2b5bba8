#!/usr/bin/env bash
# Starts the packaged recorder under Wine. Without a display, it takes one short recording through the wizard
# on a virtual screen instead, and says where the movie and the screenshots are.
set -euo pipefail
cd "$(dirname "$0")/.."

# Whether a Wine server still runs for the prefix. It works in a folder named for the prefix's device and inode
# (both in hex), under .wine-UID or the folder that the prefix's file `wineserver` names, in the temporary folder,
# and holds a lock on the file `lock` there for as long as it runs. The folder and the file outlive it.
prefix_server_runs() {
  local name base folder lock inode fields
  name=server-$(stat -c %D "$WINEPREFIX")-$(printf %x "$(stat -c %i "$WINEPREFIX")")
  for base in "${TMPDIR:-/tmp}" /tmp; do
    for folder in ".wine-$(id -u)" "$(cat "$WINEPREFIX/wineserver" 2>/dev/null)"; do
      lock=$base/$folder/$name/lock
      [[ -n $folder && -f $lock ]] || continue
      inode=$(stat -c %i "$lock")
      # A held lock reads "N: POSIX ADVISORY WRITE PID MAJOR:MINOR:INODE START END"; one waited for has "->" after N.
      while read -r -a fields; do
        [[ ${fields[1]} != "->" && ${fields[5]##*:} == "$inode" ]] || continue
        [[ $(readlink "/proc/${fields[4]}/exe") == *wineserver* ]] && return 0
      done </proc/locks
    done
  done
  return 1
}

# Wine marks the programs and libraries that it puts in a prefix with these words after their DOS header.
wine_made() {
  local mark=''
  IFS= read -r -d '' mark < <(dd if="$1" bs=1 skip=64 count=20 status=none) || true
  [[ $mark == "Wine builtin DLL" || $mark == "Wine placeholder DLL" ]]
}

# What the entry at PATH is, in words.
kind() {
  if [[ -L $1 ]]; then echo "a link"; elif [[ -d $1 ]]; then echo "a folder"; elif [[ -f $1 ]]; then echo "a file"
  else echo "something else"; fi
}

# Copies a file or folder to TARGET where there is nothing yet, and a folder into one that is there entry by entry
# (but for an entry named SKIP), so that nothing already there is replaced. Each copy is made beside its place and
# renamed into it once whole, so that a failed one leaves nothing there and a later call copies it again. Prints
# "WHAT<tab>SOURCE" for each entry that stays behind because TARGET holds something else in its place; the same file
# or the same link is not left behind, and neither is a program of Wine's own where TARGET has one too, as each Wine
# brings its own. Fails when anything could not be copied, after trying all the rest.
copy_absent() (
  shopt -s dotglob nullglob
  local source=$1 target=$2 skip=${3-} entry status=0 was is
  if [[ ! -e $target && ! -L $target ]]; then
    cp -a -T "$source" "$target.part$$" && mv -T "$target.part$$" "$target" && return
    rm -rf "$target.part$$"
    return 1
  fi
  was=$(kind "$source") is=$(kind "$target")
  if [[ $was == "a folder" && $is == "a folder" ]]; then
    for entry in "$source"/*; do
      [[ ${entry##*/} == "$skip" ]] || copy_absent "$entry" "$target/${entry##*/}" || status=1
    done
    return $status
  elif [[ $was == "a link" && $is == "a link" ]]; then
    [[ $(readlink "$source") == "$(readlink "$target")" ]] && return
  elif [[ $was == "a file" && $is == "a file" ]]; then
    cmp -s "$source" "$target" || { wine_made "$source" && wine_made "$target"; } && return
  fi
  [[ $was == "$is" ]] && is=another
  printf '%s\t%s\n' "$was; the new prefix has $is here" "$source"
)

# Copies what lay under the C:\ of the prefix moved aside to ASIDE, outside C:\windows, into the kept prefix where it
# is absent, and names each entry that stays behind. Fails when something could not be copied.
carry_over() {
  local aside=$1 left what source path
  [[ -d $aside/drive_c ]] || return 0
  if ! left=$(copy_absent "$aside/drive_c" "$WINEPREFIX/drive_c" windows); then
    echo "Not all that was saved under C:\\ in $aside could be copied to $WINEPREFIX: it all stays there, and the" \
      "next make run copies the rest." >&2
    return 1
  fi
  if [[ -z $left ]]; then
    echo "What was saved under C:\\ in $aside, outside C:\\windows, is copied to $WINEPREFIX as well."
    return
  fi
  echo "What was saved under C:\\ in $aside, outside C:\\windows, is copied to $WINEPREFIX as well, but for" \
    "these, which stay in $aside as the new prefix holds something else in their place:" >&2
  while IFS=$'\t' read -r what source; do
    path=${source#"$aside/drive_c/"}
    echo "  C:\\${path//\//\\} ($what): $source" >&2
  done <<<"$left"
}

# The file run.carry names, a line each, the prefixes moved aside whose C:\ is still to be copied into the kept one.
# Those whose copy fails stay named, so that the next make run tries again.
carry_owed() {
  local owed=$WINEPREFIX.carry name failed=()
  [[ -f $owed ]] || return 0
  while read -r name <&3; do
    [[ -z $name ]] || carry_over "${WINEPREFIX%/*}/$name" || failed+=("$name")
  done 3<"$owed"
  if ((${#failed[@]} == 0)); then
    rm -f "$owed"
    return
  fi
  printf '%s\n' "${failed[@]}" >"$owed.new" && mv -f "$owed.new" "$owed"
  exit 1
}

# Moves the prefix whole to the first free run.oldN, and names it in `aside`. The name is claimed as an empty folder
# first, which only one can make, and the prefix then takes its place in one rename, which fails rather than move it
# into a folder that is not empty.
move_aside() {
  local number=1 error
  while aside=$WINEPREFIX.old$number && ! error=$(mkdir "$aside" 2>&1); do
    [[ -e $aside || -L $aside ]] || { echo "$error" >&2 && exit 1; }
    ((number += 1))
  done
  if ! mv -T "$WINEPREFIX" "$aside"; then
    rmdir "$aside" 2>/dev/null || true
    echo "Wine no longer starts programs in $WINEPREFIX, and it could not be moved aside: it is left as it is." >&2
    exit 1
  fi
}

# A kept prefix made with another Wine keeps its stamp anew while it still starts programs. One that does not is
# moved aside whole, never deleted, and what the user saved outside C:\windows is owed to the new one, which
# carry_owed copies.
keep_run_prefix() {
  local stamp aside=''
  stamp=$(wine_stamp)
  [[ $(cat "$WINEPREFIX.done" 2>/dev/null) == "$stamp" ]] && return
  if [[ -d $WINEPREFIX ]]; then
    # A server of the Wine that made the prefix can fail the newer Wine's programs, and ending it would end
    # whatever runs there, unsaved work and all.
    if prefix_server_runs; then
      echo "Wine has changed since $WINEPREFIX was made, and a program still runs there, perhaps the recorder of" \
        "an earlier make run. Close it and start make run again; the prefix is left as it is." >&2
      exit 1
    fi
    if timeout 120 "${fixed_layout[@]}" wine cmd.exe /c exit 0 &>/dev/null; then
      echo "Wine has changed since $WINEPREFIX was made, and still starts programs there: it is kept."
      echo "$stamp" >"$WINEPREFIX.done"
      return
    fi
    wineserver -k 2>/dev/null || true # This ends only what the check started, as nothing else ran there.
    move_aside
    echo "${aside##*/}" >>"$WINEPREFIX.carry"
    echo "Wine no longer starts programs in $WINEPREFIX. It is moved whole to $aside, and a new one is made."
  fi
  rm -f "$WINEPREFIX.done"
  clone_prefix "$WINEPREFIX"
  echo "$stamp" >"$WINEPREFIX.done"
}

if [[ -n ${DISPLAY-} ]]; then
  . scripts/wine-env.sh
  # Kept, so that settings, the auto-save and whatever the user saved under C:\ outlive a run.
  export WINEPREFIX=$wine_root/run
  keep_run_prefix
  carry_owed # What an earlier make run could not copy is tried again first.
  exec "${fixed_layout[@]}" wine dist/win64/Rekalo.exe
fi

echo "There is no display: recording on a virtual one."
out=$PWD/build/tour
rm -rf "$out"
mkdir -p "$out"
cmake --build --preset win64 --target tour
REKALO_SCREENSHOTS=$out scripts/desktop.sh --timeout 600 wine build/win64/tests/wizard/tour.exe "$out/movie.exe"
echo "The self-playing movie: $out/movie.exe"
echo "The screenshots:"
ls -tr "$out"/*.png | sed 's/^/  /'
