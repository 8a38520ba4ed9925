#pragma once
// Compares a drawn picture with its reference PNG in tests/render/reference/. With
// QX5_UPDATE_REFERENCES=1 the picture is written as the new reference instead (look at it
// before committing it). A mismatch writes the picture drawn next to the test binary as
// NAME.actual.png.
#include "render/picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qx5::test {

// Channel differences up to this are font hinting and blending noise, not a change.
inline constexpr int kReferenceTolerance = 8;

inline std::filesystem::path ReferencePath(const std::string& name)
{
    return std::filesystem::path(QX5_SOURCE_DIR) / "tests" / "render" / "reference" / (name + ".png");
}

inline bool UpdatingReferences()
{
    const char* update = std::getenv("QX5_UPDATE_REFERENCES");
    return update && std::string(update) == "1";
}

inline void ExpectMatchesReference(const Picture& actual, const std::string& name)
{
    ASSERT_FALSE(actual.Empty()) << "nothing was drawn for " << name;
    std::string error;
    if (UpdatingReferences()) {
        std::filesystem::create_directories(ReferencePath(name).parent_path());
        ASSERT_TRUE(SavePng(actual, ReferencePath(name), error)) << error;
        return;
    }
    Picture expected = LoadPng(ReferencePath(name), error);
    ASSERT_FALSE(expected.Empty()) << error << " (run with QX5_UPDATE_REFERENCES=1 to create it)";
    PictureDifference difference = ComparePictures(actual, expected, kReferenceTolerance);
    bool same = !difference.sizeDiffers && difference.differingPixels == 0;
    if (!same)
        (void)SavePng(actual, name + ".actual.png", error);
    EXPECT_FALSE(difference.sizeDiffers) << name << ": drawn " << actual.width << "x" << actual.height
                                         << ", reference " << expected.width << "x" << expected.height;
    EXPECT_EQ(difference.differingPixels, 0)
        << name << ": first at (" << difference.firstX << ", " << difference.firstY << ") from the top-left, largest channel delta "
        << difference.largestChannelDelta << "; the drawn picture is " << name << ".actual.png";
}

} // namespace qx5::test
