#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/bake_cache.h"
#include "engine/core/math.h"

namespace render {

/// Pixels in memory, the top row first.
struct Image {
    struct Pixel {
        uint8_t R = 0, G = 0, B = 0, A = 0;
    };

    Image() = default;
    Image(int width, int height) : Width(width), Height(height), Pixels(size_t(width) * height) {}

    Pixel& At(int x, int y) { return Pixels[size_t(y) * Width + x]; }
    const Pixel& At(int x, int y) const { return Pixels[size_t(y) * Width + x]; }
    /// Channels are clamped to [0, 1].
    void Set(int x, int y, engine::Vec4 color);

    int Width = 0, Height = 0;
    std::vector<Pixel> Pixels;
};

/// For keeping an image in the bake cache.
void Write(const Image& image, engine::bakes::Bytes& bytes);
std::optional<Image> ReadImage(engine::bakes::Reader& reader);

/// Makes the file's folder if need be. A failure is reported.
bool SavePng(const Image& image, const std::string& file);

/// Renders an SVG file, alpha not premultiplied. A failure is reported and gives an empty image.
Image LoadSvg(const std::string& file, int width, int height);

}  // namespace render
