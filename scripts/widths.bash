# Sourced by the scripts that ask whether this machine runs 32-bit programs, and our 32-bit build.

# The smallest 32-bit x86 Linux program: an ELF header, one segment, and the system call exit(0).
I386_PROGRAM=(
  7f 45 4c 46 01 01 01 00 00 00 00 00 00 00 00 00 02 00 03 00 01 00 00 00 54 80 04 08 34 00 00 00
  00 00 00 00 00 00 00 00 34 00 20 00 01 00 00 00 00 00 00 00
  01 00 00 00 00 00 00 00 00 80 04 08 00 80 04 08 5d 00 00 00 5d 00 00 00 05 00 00 00 00 10 00 00
  b8 01 00 00 00 31 db cd 80
)

# Whether the kernel runs 32-bit programs. When it does not, prints what it said.
kernel_runs_i386() {
  local program said
  program=$(mktemp) || return
  printf "$(printf '\\x%s' "${I386_PROGRAM[@]}")" >"$program"
  chmod +x "$program"
  said=$(env "$program" 2>&1) || { echo "${said##*: }" && rm -f "$program" && return 1; }
  rm -f "$program"
}

# Whether Wine runs our 32-bit programs here, asked from the project's root. When it does not, prints why.
runs_win32() {
  local said
  if ! said=$(kernel_runs_i386); then
    echo "this machine's kernel does not run 32-bit programs (${said:-it ended the test program})"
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
