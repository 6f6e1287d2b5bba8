#include <cstdlib>

// The runtime's own handler prints the type of an uncaught exception on a console that the player does not
// have. Its name demangler would add 50 KB to every saved movie.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
