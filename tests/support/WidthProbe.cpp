// Says which Windows build it is, so that a script can learn whether Wine runs that build on this machine.

#include <cstdio>

int main() {
  std::puts(sizeof(void*) == 4 ? "win32" : "win64");
  return 0;
}
