#pragma once

#include <string>

// printf into a string of whatever length it takes.
std::string Format(const char* format, ...) __attribute__((format(__printf__, 1, 2)));
