#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/image.h"

/// Owners of OpenGL objects. Make them only while drawing, or after `render::OpenDevice()`.
namespace render::gl {

class Resource {
public:
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

protected:
    Resource() = default;
    ~Resource() = default;
};

/// Sources are GLSL ES 3.00 without the version and precision lines. Give attributes `layout(location = N)`.
class Program : Resource {
public:
    Program(std::string_view vertexSource, std::string_view fragmentSource);
    ~Program();

    void Use() const;

    // These act on the program in use.
    void Set(std::string_view name, int value);
    void Set(std::string_view name, float value);
    void Set(std::string_view name, engine::Vec2 value);
    void Set(std::string_view name, engine::Vec3 value);
    void Set(std::string_view name, engine::Vec4 value);
    void Set(std::string_view name, const engine::Mat4& value);
    void Set(std::string_view name, std::span<const engine::Vec4> values);
    void Set(std::string_view name, std::span<const engine::Mat4> values);

private:
    int Location(std::string_view name);

    unsigned Id = 0;
    std::map<std::string, int, std::less<>> Locations;
};

enum class Filter { Linear, Mipmapped };
enum class Wrap { Clamp, Repeat };

/// An RGBA texture. The top row of an image lies at v = 0.
class Texture : Resource {
public:
    explicit Texture(const Image& image, Filter filter = Filter::Linear, Wrap wrap = Wrap::Clamp);
    ~Texture();

    /// Replaces the rectangle whose top left corner is (x, y).
    void Update(int x, int y, const Image& image);
    void Bind(int unit = 0) const;

private:
    unsigned Id = 0;
    Filter Filtering;
};

/// Mipmapped square images of one size, which one draw call can mix freely.
class TextureArray : Resource {
public:
    TextureArray(int size, int layers, Wrap wrap);
    ~TextureArray();

    void Update(int layer, const Image& image);
    void Bind(int unit);

private:
    unsigned Id = 0;
    bool HasStaleMipmaps = true;
};

/// Indexed triangles whose vertices consist of floats.
class Geometry : Resource {
public:
    /// The number of floats in each attribute, by location.
    explicit Geometry(std::initializer_list<int> attributeSizes);
    ~Geometry();

    template <class Vertices>
    void Upload(const Vertices& vertices, std::span<const uint32_t> indices) {
        UploadBytes(std::as_bytes(std::span(vertices)), indices);
    }
    void Draw() const { Draw(0, IndexCount); }
    void Draw(size_t firstIndex, size_t indexCount) const;

private:
    void UploadBytes(std::span<const std::byte> vertices, std::span<const uint32_t> indices);

    unsigned Layout = 0, VertexBuffer = 0, IndexBuffer = 0;
    size_t IndexCount = 0;
};

/// Something to draw into, in place of the window.
class Target : Resource {
public:
    enum class Kind { Color, Multisampled, ShadowMap };

    Target(int width, int height, Kind kind = Kind::Color);
    ~Target();

    /// Makes it the place drawn to, whole.
    void Activate() const;
    /// Not for a multisampled target: resolve that first. The bottom row lies at v = 0.
    void BindTexture(int unit) const;
    /// Copies the colours to a target of the same size.
    void ResolveTo(const Target& other) const;
    Image Read() const;

    const int Width, Height;
    const Kind Type;

private:
    unsigned Framebuffer = 0, TextureId = 0, ColorBuffer = 0, DepthBuffer = 0;
};

enum class Blend { Off, Alpha, Premultiplied };
/// `TestAndWrite` passes what is as near as what is there, or nearer; `NearerAndWrite` only what is nearer.
enum class Depth { Off, Test, TestAndWrite, NearerAndWrite };
enum class Cull { Off, Back, Front };

void SetState(Blend blend, Depth depth, Cull cull);
/// In pixels from the bottom left.
void SetScissor(int x, int y, int width, int height);
void ClearScissor();
void ClearColor(engine::Vec4 color);
void ClearDepth();
/// Waits until everything sent to the device is drawn.
void Finish();
void ActivateWindow(int width, int height);

/// Draws three vertices without attributes, for a program that places them by `gl_VertexID`.
void DrawScreenTriangle();

/// Whether the processor does the drawing, for want of a graphics card.
bool IsSoftware();

struct DrawCounts {
    int DrawCalls = 0;
    int Triangles = 0;
};
/// What was drawn since the last call.
DrawCounts TakeDrawCounts();

}  // namespace render::gl
