#pragma once

#include "recorder/movie/Composition.h"
#include "tests/export/TestMovie.h"

// Squares: the arrow is black, the click marks are white.
const CCursorImages& SquareCursorImages();

// Expects what frame `index` of the video of CEditedMovie has to show.
void CheckFrameOfEditedMovie(int index, const CQxImage& frame);
