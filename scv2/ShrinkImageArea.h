#pragma once

class CQxImage;

// Fills `target`, which is no larger than `source` either way, with the area averages of all four channels.
void ShrinkImageArea(const CQxImage& source, CQxImage& target);
