// A picture from a file is drawn the same whether it was made now, read back from the bake cache, or made anew
// because what was kept is damaged.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "engine/core/bake_cache.h"
#include "engine/render/frame.h"
#include "engine/scene/device.h"
#include "engine/ui/paint/atlas.h"
#include "engine/ui/paint/pictures.h"
#include "support/bake_entries.h"
#include "support/world_test.h"

namespace {

namespace fs = std::filesystem;

constexpr int Side = 48;

render::Image Pattern(int width, int height) {
    render::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.At(x, y) = {uint8_t(x * 255 / width), uint8_t(y * 255 / height), uint8_t((x ^ y) * 4), 255};
        }
    }
    return image;
}

class KeptPictures : public WorldTest {
protected:
    KeptPictures() {
        engine::Device::Get().ScreenSize = {Side, Side};
        fs::create_directories(Content.Path + "/textures");
        EXPECT_TRUE(render::SavePng(Pattern(300, 200), Content.Path + "/textures/pattern.png"));
    }
    ~KeptPictures() override { engine::bakes::SetFolder({}); }

    /// The picture on the screen, drawn as a second start would draw it: nothing of the last drawing is remembered.
    render::Image Drawn() {
        const TestContent revision;  // The sources of sprites are looked for again.
        ui::Atlas::Get() = ui::Atlas();
        const engine::Handle<engine::Object> canvas =
            Make("Canvas:\nchildren:\n  - {Rect: {At: Fill}, Image: {Sprite: pattern, Scale: Cover}}");
        World.Step();
        render::Image image = render::CaptureFrame(Side, Side);
        engine::Destroy(canvas);
        World.Step();
        return image;
    }

    /// Spoils the kept pictures themselves, or the marks that tell that a file has some.
    size_t Damage(bool marks) const {
        size_t damaged = 0;
        for (const auto& entry : fs::directory_iterator(Folder)) {
            const std::string name = entry.path().filename().string();
            const bool isMark = name.starts_with("picture-drawn-");
            if (!name.starts_with("picture-") || name.starts_with("picture-size-") || isMark != marks) continue;
            std::fstream file(entry.path(), std::ios::binary | std::ios::in | std::ios::out);
            file.seekp(-1, std::ios::end);
            file.put('!');
            ++damaged;
        }
        return damaged;
    }

    /// Puts that payload in place of each kept picture's.
    size_t Replace(std::string_view payload) const {
        size_t replaced = 0;
        for (const fs::path& entry : bake_entries::Entries(Folder, "picture")) {
            const std::string name = entry.filename().string();
            if (name.starts_with("picture-size-") || name.starts_with("picture-drawn-")) continue;
            bake_entries::ReplacePayload(entry, payload);
            ++replaced;
        }
        return replaced;
    }

    TestContent Content;
    TempFolder Scratch;
    fs::path Folder = fs::path(Scratch.Path) / "bakes";
};

bool Same(const render::Image& a, const render::Image& b) {
    return a.Width == b.Width && a.Height == b.Height &&
           std::memcmp(a.Pixels.data(), b.Pixels.data(), a.Pixels.size() * sizeof(render::Image::Pixel)) == 0;
}

TEST_F(KeptPictures, AreDrawnAsMadeAndMadeAnewWhenDamaged) {
    const render::Image made = Drawn();             // Without a bake cache.
    ASSERT_GT(made.At(Side - 1, Side / 2).R, 100);  // The pattern, not an empty screen.

    engine::bakes::SetFolder(Folder);
    EXPECT_TRUE(Same(Drawn(), made));  // Made and kept.
    EXPECT_TRUE(Same(Drawn(), made));  // Read back, and not decoded ahead.
    // The file is known to have pictures kept, but the one that is wanted cannot be read back.
    EXPECT_EQ(Damage(false), 1u);
    EXPECT_TRUE(Same(Drawn(), made));
    // Nothing tells that the file has pictures kept, so it is decoded ahead again.
    EXPECT_EQ(Damage(true), 1u);
    EXPECT_TRUE(Same(Drawn(), made));
    EXPECT_TRUE(Same(Drawn(), made));
}

// Found by fuzz-bake-entries: a kept picture of no pixels that names a size, or none, took the atlas's padding past
// the end of its pixels.
TEST_F(KeptPictures, OneThatHoldsNoPixelsIsMadeAnew) {
    const render::Image made = Drawn();
    engine::bakes::SetFolder(Folder);
    ASSERT_TRUE(Same(Drawn(), made));
    // The payload that the fuzzer found: a width, a height and a count of pixels.
    for (const auto& [width, height] : {std::pair(0, 5), std::pair(0, 0)}) {
        std::string payload;
        const uint64_t pixels = 0;
        for (const int side : {width, height}) payload.append(reinterpret_cast<const char*>(&side), sizeof side);
        payload.append(reinterpret_cast<const char*>(&pixels), sizeof pixels);
        ASSERT_EQ(Replace(payload), 1u);
        EXPECT_TRUE(Same(Drawn(), made)) << width << " by " << height;
    }
}

TEST_F(KeptPictures, APngFilesSizeIsReadFromItsHeaderWithoutDecodingIt) {
    std::ifstream whole(Content.Path + "/textures/pattern.png", std::ios::binary);
    std::string header(33, '\0');  // The signature and the first chunk, which tells the size.
    whole.read(header.data(), std::streamsize(header.size()));
    Content.Write("textures/torn.png", header + "the rest is lost");
    const TestContent revision;
    EXPECT_EQ(ui::NaturalSize(ui::Sprite("torn")), engine::Vec2(300, 200));
}

}  // namespace
