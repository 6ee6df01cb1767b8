#pragma once

#include "intake.h"

namespace strixel::intake {

// The threshold of Otsu's method: the one that best splits the histogram
// into two classes (the largest between-class variance). Where a range of
// thresholds splits it equally well, as between the two levels of a
// two-level picture, the middle of the range. A picture of one level has
// nothing to split and takes the default threshold.
int OtsuThreshold(const LumaImage& image);

// Black where luma < threshold.
OneBitImage Threshold(const LumaImage& image, int threshold);

// Error diffusion (serpentine) or an ordered dither. Pure black and pure
// white pixels keep their colour and swallow the error they receive, so line
// art and the background stay clean next to dithered areas.
OneBitImage DitherImage(const LumaImage& image, Dither dither);

}  // namespace strixel::intake
