#pragma once

#include <functional>

// Runs `work`. False when a C++ exception or a hardware fault (a wild pointer, a division by zero) ended it.
// Handlers further in, such as those of system libraries, get their turn first. Guards may nest.
//
// After a hardware fault the destructors inside `work` have not run: what it held stays held.
bool RunGuarded(const std::function<void()>& work);
