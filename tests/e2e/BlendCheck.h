#pragma once

#include "e2e/PngImage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace wb::e2e {

// A pixel of a screenshot taken part-way through a cross-fade, against screenshots of the picture
// before and after: each channel is their mix at the blend amount, and the two pictures differ there
// enough to tell a mix from either of them.
inline void ExpectBlendedPixel(const PngImage& before, const PngImage& during, const PngImage& after,
                               float blend, int x, int y) {
    int apart = 0;
    for (const int shift : {24, 16, 8}) {
        const auto channel = [shift, x, y](const PngImage& image) {
            return static_cast<int>((image.At(x, y) >> shift) & 0xff);
        };
        const int expected = static_cast<int>(channel(before) * (1 - blend) + channel(after) * blend);
        EXPECT_NEAR(channel(during), expected, 12) << "channel " << shift;
        apart += std::abs(channel(before) - channel(after));
    }
    EXPECT_GT(apart, 100) << "the two pictures differ enough to tell a blend";
}

} // namespace wb::e2e
