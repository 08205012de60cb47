/*
 * Packs pictures into textures and hands out the regions where they lie. Find answers from its map
 * by key, or else has the picture made, lets Store place it and keeps the result. Store gives a
 * large picture its own texture and sets small ones in rows on an open page. Regions point to
 * textures that the atlas owns, so they hold only until Trim replaces it.
 */
#include "engine/ui/paint/atlas.h"

namespace ui {
namespace {

constexpr int PageSize = 2048;
constexpr int LargestShared = 400;
// Four shared pages come to 16,777,216 pixels and stay under this; a fifth passes it.
constexpr size_t MostPixels = 20'000'000;

}  // namespace

render::Image Atlas::Prepared(const render::Image& image) {
    render::Image padded(image.Width + 2, image.Height + 2);
    for (int y = 0; y < padded.Height; ++y) {
        // Clamping repeats the edge: padded rows 0 and 1 both read source row 0. The image must
        // have at least one pixel.
        const render::Image::Pixel* from = &image.At(0, std::clamp(y - 1, 0, image.Height - 1));
        render::Image::Pixel* to = &padded.At(0, y);
        for (int x = 0; x < padded.Width; ++x) {
            const auto [r, g, b, a] = from[std::clamp(x - 1, 0, image.Width - 1)];
            const auto covered = [a = a](uint8_t channel) { return static_cast<uint8_t>((channel * a + 127) / 255); };
            to[x] = {covered(r), covered(g), covered(b), a};
        }
    }
    return padded;
}

Atlas& Atlas::Get() {
    static Atlas& atlas = *new Atlas;  // It lasts as long as the graphics device.
    return atlas;
}

const Region& Atlas::Find(const std::string& key, const std::function<Picture()>& make) {
    if (const auto known = Regions.find(key); known != Regions.end()) return known->second;
    const Picture picture = make();
    Region region = picture.Pixels.Pixels.empty() ? Region() : Store(picture);
    region.Bearing = picture.Bearing;
    // A picture without pixels is kept too, as a region with no texture, so it is not made again
    // on the next call.
    return Regions[key] = region;
}

Region Atlas::Store(const Picture& picture) {
    const render::Image madeHere = picture.IsPrepared ? render::Image() : Prepared(picture.Pixels);
    const render::Image& padded = picture.IsPrepared ? picture.Pixels : madeHere;
    const Vec2 size(padded.Width - 2, padded.Height - 2);
    const auto put = [&](render::gl::Texture& texture, glm::ivec2 corner, Vec2 whole) {
        texture.Update(corner.x, corner.y, padded);
        // A 100 by 50 picture at the page's corner spans 1/2048 to 101/2048 across and 1/2048 to
        // 51/2048 down. Min takes the larger v, because rows are stored top first.
        const Vec2 topLeft = Vec2(corner + 1) / whole, bottomRight = topLeft + size / whole;
        return Region{&texture, {{topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y}}, size};
    };
    if (std::max(size.x, size.y) > LargestShared) {
        return put(AddTexture(padded.Width, padded.Height), {}, {padded.Width, padded.Height});
    }

    if (Next.x + padded.Width > PageSize) Next = {0, Next.y + std::exchange(RowHeight, 0)};
    if (!Page || Next.y + padded.Height > PageSize) {
        // The full page stays in Textures, since earlier regions still point to it.
        Page = &AddTexture(PageSize, PageSize);
        Next = {};
        RowHeight = 0;
    }
    RowHeight = std::max(RowHeight, padded.Height);
    return put(*Page, std::exchange(Next, {Next.x + padded.Width, Next.y}), Vec2(PageSize));
}

render::gl::Texture& Atlas::AddTexture(int width, int height) {
    PixelCount += static_cast<size_t>(width) * height;
    render::Image unfilled;  // Only what is stored later is ever read, so there are no pixels to send.
    unfilled.Width = width, unfilled.Height = height;
    return *Textures.emplace_back(std::make_unique<render::gl::Texture>(unfilled));
}

void Atlas::Trim() {
    if (PixelCount > MostPixels) *this = Atlas();
}

}  // namespace ui
