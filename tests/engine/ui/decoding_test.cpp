#include "engine/ui/paint/decoding.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/node.h"
#include "support/world_test.h"

namespace {

TEST(Decoding, GivesEachPicturesPixelsFromOtherThreadsAndReportsAFileThatIsNone) {
    const TempFolder folder;
    render::Image image(5, 3);
    for (int i = 0; i < 15; ++i) image.Pixels[i] = {uint8_t(i * 17), uint8_t(255 - i), uint8_t(i * i), uint8_t(i * 8)};
    const std::string file = folder.Path + "/picture.png";
    ASSERT_TRUE(render::SavePng(image, file));
    folder.Write("broken.png", "not a picture");

    std::vector<ui::Decoding> decodings;
    for (int i = 0; i < 12; ++i) decodings.push_back(ui::DecodeApart(file));  // More than there are decoders.
    for (const ui::Decoding& decoding : decodings) {
        const render::Image& decoded = *decoding.get();
        ASSERT_EQ(decoded.Width, 5);
        ASSERT_EQ(decoded.Height, 3);
        EXPECT_EQ(std::memcmp(decoded.Pixels.data(), image.Pixels.data(), 15 * sizeof(render::Image::Pixel)), 0);
    }
    EXPECT_THROW(ui::DecodeApart(folder.Path + "/broken.png").get(), engine::ContentError);
    ASSERT_TRUE(render::SavePng(image, folder.Path + "/copy.png"));
    EXPECT_EQ(ui::FileDigest(folder.Path + "/copy.png"), ui::FileDigest(file));
    EXPECT_NE(ui::FileDigest(folder.Path + "/broken.png"), ui::FileDigest(file));
    EXPECT_THROW(ui::DecodeApart(folder.Path + "/missing.png").get(), engine::ContentError);
}

// Found by fuzz-pictures: the header of a picture of no pixels, in a format that the image library also reads, which
// was taken for a picture with rows and no pixels in them.
TEST(Decoding, ReportsAPictureOfNoPixels) {
    const TempFolder folder;
    folder.Write("empty.png", std::string("gimp xcf s\"\0\0\0\0\0\0\0:", 19));
    EXPECT_THROW(ui::DecodeApart(folder.Path + "/empty.png").get(), engine::ContentError);
}

}  // namespace
