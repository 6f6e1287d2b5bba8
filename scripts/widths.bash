# Sourced by the scripts that ask whether this machine runs 32-bit programs, and our 32-bit build.

# The smallest 32-bit x86 Linux program: an ELF header, one segment, and the system call exit(0).
I386_PROGRAM=(
  7f 45 4c 46 01 01 01 00 00 00 00 00 00 00 00 00 02 00 03 00 01 00 00 00 54 80 04 08 34 00 00 00
  00 00 00 00 00 00 00 00 34 00 20 00 01 00 00 00 00 00 00 00
  01 00 00 00 00 00 00 00 00 80 04 08 00 80 04 08 5d 00 00 00 5d 00 00 00 05 00 00 00 00 10 00 00
  b8 01 00 00 00 31 db cd 80
)

# Whether the kernel runs 32-bit programs. When it does not, or the test cannot tell, prints why as the end of a
# sentence. The program is written under build/, as the temporary folder may be mounted without the right to run
# programs, and that is no answer about the kernel.
kernel_runs_i386() {
  local folder program said
  folder=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/probe
  program=$folder/i386-exit
  if ! said=$(mkdir -p "$folder" 2>&1 && printf "$(printf '\\x%s' "${I386_PROGRAM[@]}")" 2>&1 >"$program" &&
    chmod +x "$program" 2>&1); then
    echo "the test program could not be written to $folder (${said##*: })"
    return 1
  fi
  said=$(env "$program" 2>&1) && return 0
  case $said in
    *"Exec format error"*) echo "this machine's kernel does not run 32-bit programs (Exec format error)" ;;
    *"Permission denied"*)
      echo "programs may not run from $folder (Permission denied), so whether the kernel runs 32-bit ones is unknown" ;;
    "") echo "this machine's kernel does not run 32-bit programs (it ended the test program)" ;;
    *) echo "the test program could not be run from $folder (${said##*: })" ;;
  esac
  return 1
}

# Whether Wine runs our 32-bit programs here, asked from the project's root. When it does not, prints why.
runs_win32() {
  local said
  if ! said=$(kernel_runs_i386); then
    echo "$said"
    return 1
  fi
  said=$(scripts/desktop.sh --no-sound --timeout 60 wine build/win32/tests/width_probe.exe 2>&1 | tr -d '\r')
  [[ $(tail -n 1 <<<"$said") == win32 ]] && return 0
  if [[ $(dpkg-query -W -f '${db:Status-Status}' wine32:i386 2>/dev/null) != installed ]]; then
    echo "Wine's 32-bit half, the package wine32:i386, is not installed"
  else
    echo "Wine did not start a 32-bit program here ($(tail -n 1 <<<"$said"))"
  fi
  return 1
}
