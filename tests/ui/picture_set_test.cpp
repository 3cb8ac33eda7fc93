// Guards the choice of picture set for a device pixel ratio: a ratio between two sets takes
// the larger one, so that pictures are only ever made smaller.

#include <gtest/gtest.h>

#include "ui/look/picture_set.h"

namespace grubix {
namespace {

TEST(PictureSet, ARatioBetweenTwoSetsTakesTheLargerOne) {
    const std::pair<qreal, int> cases[] = {{0.5, 1},       {1, 1},    {1.25, 2}, {1.5, 2}, {2, 2},
                                           {2.0000001, 2}, {2.25, 3}, {3, 3},    {4.5, 3}};
    for (const auto& [ratio, scale] : cases)
        EXPECT_EQ(PictureScale(ratio), scale) << ratio;
    EXPECT_EQ(SetPicture(QStringLiteral("face_neutral"), 1.25).size(),
              SetPicture(QStringLiteral("face_neutral"), 2).size());
}

} // namespace
} // namespace grubix
