#pragma once

#include "recorder/movie/QovPlayThread.h"

// The movie that the pages, panes and dialogs work on.
inline CQovPlayer& Movie() { return thePlayThread.Player(); }
