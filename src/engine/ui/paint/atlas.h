#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl.h"
#include "engine/ui/box.h"

namespace ui {

/// A picture on a texture.
struct Region {
    const render::gl::Texture* Texture = nullptr;
    Box Uv;        ///< Min is the picture's bottom left.
    Vec2 Pixels;   ///< Its size.
    Vec2 Bearing;  ///< For a glyph: from the pen to its bottom left, in pixels.
};

/// Keeps everything that the UI has drawn on a few textures, so that a screen takes few draw calls.
class Atlas {
public:
    struct Picture {
        render::Image Pixels;  ///< Alpha not premultiplied, unless it is already prepared.
        Vec2 Bearing;
        bool IsPrepared = false;  ///< As `Prepared` leaves it.
    };

    static Atlas& Get();
    /// A picture as the atlas keeps it: premultiplied, with its edge repeated once all round so that filtering never
    /// reads a neighbour. It may be made on any thread.
    static render::Image Prepared(const render::Image& image);

    const Region& Find(const std::string& key, const std::function<Picture()>& make);
    /// Starts afresh if it has grown large. No region may be in use.
    void Trim();

private:
    Region Store(const Picture& picture);
    render::gl::Texture& AddTexture(int width, int height);

    std::unordered_map<std::string, Region> Regions;
    std::vector<std::unique_ptr<render::gl::Texture>> Textures;
    size_t PixelCount = 0;

    // Small pictures stand in rows on the open page.
    render::gl::Texture* Page = nullptr;
    glm::ivec2 Next;
    int RowHeight = 0;
};

}  // namespace ui
