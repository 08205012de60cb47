/*
 * Converts RGBA images of 8 bits a channel to and from what lies outside memory: the bake cache,
 * PNG files and SVG drawings. Pixels are tightly packed, so a row's pitch is its width times the
 * pixel size.
 */
#include "engine/render/image.h"

#include <SDL_image.h>

#include <filesystem>
#include <memory>

#include "engine/core/log.h"

namespace render {

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
constexpr int BytesPerPixel = sizeof(Image::Pixel);

}  // namespace

void Image::Set(int x, int y, engine::Vec4 color) {
    // The added half makes the cast round instead of cut: 0.5 becomes 128, and 1 becomes 255.5,
    // which still fits as 255.
    const engine::Vec4 scaled = glm::clamp(color, 0.f, 1.f) * 255.f + 0.5f;
    At(x, y) = {uint8_t(scaled.r), uint8_t(scaled.g), uint8_t(scaled.b), uint8_t(scaled.a)};
}

void Write(const Image& image, engine::bakes::Bytes& bytes) {
    // ReadImage() takes these in the same order.
    bytes.Add(image.Width).Add(image.Height).Add(image.Pixels);
}

std::optional<Image> ReadImage(engine::bakes::Reader& reader) {
    Image image;
    image.Width = reader.Take<int>(), image.Height = reader.Take<int>();
    image.Pixels = reader.TakeVector<Image::Pixel>();
    // Negative sizes are ruled out before the casts, which would turn them into huge numbers. A 4
    // by 4 image with 15 pixels is refused, since At() checks no bounds.
    if (reader.Failed() || image.Width < 0 || image.Height < 0 ||
        image.Pixels.size() != size_t(image.Width) * size_t(image.Height))
        return {};
    return image;
}

bool SavePng(const Image& image, const std::string& file) {
    std::error_code ignored;  // Saving fails too, and says why.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    // The surface borrows the pixels without copying or freeing them, so the image must outlive
    // it.
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Image::Pixel*>(image.Pixels.data()), image.Width, image.Height,
                                           BytesPerPixel * 8, image.Width * BytesPerPixel, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (surface && IMG_SavePNG(surface.get(), file.c_str()) == 0) return true;
    engine::LogError("cannot save {}: {}", file, SDL_GetError());
    return false;
}

Image LoadSvg(const std::string& file, int width, int height) {
    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    const Surface surface(source ? IMG_LoadSizedSVG_RW(source, width, height) : nullptr, SDL_FreeSurface);
    if (source) SDL_RWclose(source);
    if (!surface) {
        engine::LogError("cannot load {}: {}", file, SDL_GetError());
        return {};
    }
    // The size comes from the surface, as the drawing keeps its proportions and may not fill the
    // size asked for.
    Image image(surface->w, surface->h);
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, image.Pixels.data(), image.Width * BytesPerPixel);
    return image;
}

}  // namespace render
