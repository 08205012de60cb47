#include "engine/ui/paint/pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "engine/core/bake_cache.h"
#include "engine/core/content_files.h"
#include "engine/core/log.h"
#include "engine/core/recipe.h"
#include "engine/core/strings.h"
#include "engine/render/frame.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "engine/ui/paint/decoding.h"

namespace ui {
namespace {

namespace content = engine::content;

constexpr std::string_view FlagPrefix = "flag:";
constexpr const char* FlagFolder = "/usr/share/iso-flags-png-320x240";
constexpr float LargestPicture = 2048;

/// What is read of a PNG file ahead, on a decoder's thread. When the bake cache has a picture of the file at the
/// size it was last drawn at, that picture is read back there, and the file is not decoded.
struct Ahead {
    std::string Digest;                           ///< Of the file's bytes.
    std::shared_ptr<const render::Image> Pixels;  ///< At full size, when nothing was kept.
    glm::ivec2 Size{};                            ///< The size last drawn at, if any.
    render::Image Picture;                        ///< At that size, prepared for the atlas.
};
using ReadAhead = std::shared_future<std::shared_ptr<Ahead>>;

/// Where a sprite comes from: a file, or a recipe with `size` and `subject` (a template to photograph).
struct Source {
    std::string File;
    engine::Node Recipe;
    std::optional<Vec2> Size;
    ReadAhead Read;      ///< Of a PNG file, from when its sprite is first named until it is first drawn.
    std::string Digest;  ///< Of the file's bytes, once known.
};

/// Pictures read ahead are held until drawn; beyond this many, the rest are read when drawn.
constexpr int MostDecodedAhead = 32;
int decodedAhead = 0;

/// The size at which a picture of a file with these bytes was last drawn, and kept.
std::optional<glm::ivec2> LastDrawnSize(const std::string& digest) {
    engine::bakes::Key inputs;
    inputs.Add(digest);
    const std::vector<std::byte> bytes =
        engine::bakes::Cached("picture-drawn", inputs, [] { return std::vector<std::byte>(); });
    engine::bakes::Reader reader(bytes);
    const auto size = reader.Take<glm::ivec2>();
    if (!reader.IsWhole() || size.x < 1 || size.y < 1) return {};
    return size;
}

void RememberDrawnSize(const std::string& digest, glm::ivec2 size) {
    engine::bakes::Key inputs;
    inputs.Add(digest);
    const std::vector<std::byte> wanted = engine::bakes::Bytes().Add(size).Take();
    engine::bakes::Cached(
        "picture-drawn", inputs, [&] { return wanted; },
        [&](std::span<const std::byte> kept) { return std::ranges::equal(kept, wanted); });
}

/// A PNG file begins to be read as soon as it is found, which is mostly while its screen is being made.
Source FromFile(const std::string& file) {
    Source source{file};
    if (file.ends_with(".png") && decodedAhead < MostDecodedAhead) {
        auto job = std::make_shared<std::packaged_task<std::shared_ptr<Ahead>()>>([file] {
            auto ahead = std::make_shared<Ahead>(Ahead{FileDigest(file)});
            if (const std::optional<glm::ivec2> size = LastDrawnSize(ahead->Digest)) {
                ahead->Size = *size;
                ahead->Picture = Atlas::Prepared(KeptPicture(file, ahead->Digest, *size, [&] { return Decode(file); }));
            } else {
                ahead->Pixels = Decode(file);
            }
            return ahead;
        });
        source.Read = job->get_future().share();
        RunApart([job] { (*job)(); });
        ++decodedAhead;
    }
    return source;
}

const std::string& DigestOf(Source& source) {
    if (source.Digest.empty())
        source.Digest = source.Read.valid() ? source.Read.get()->Digest : FileDigest(source.File);
    return source.Digest;
}

std::optional<Source> Search(const std::string& name) {
    if (name.starts_with(FlagPrefix)) {
        const std::string file = fmt::format("{}/{}.png", FlagFolder, engine::ToLower(name.substr(FlagPrefix.size())));
        return name.size() == FlagPrefix.size() + 2 && std::filesystem::exists(file) ? std::optional(FromFile(file))
                                                                                     : std::nullopt;
    }
    for (const std::string folder : {"sprites", "textures"}) {
        for (const char* extension : {".svg", ".png"}) {
            if (const auto file = content::Locate(folder + "/" + name + extension)) return FromFile(*file);
        }
        if (!content::Exists(folder + "/" + name + ".yaml")) continue;
        const engine::Node recipe = content::LoadRecipe(folder, name, {}, "templates");
        recipe.AllowOnly({"size", "subject"});
        return Source{{}, recipe.Require("subject"), recipe.Require("size").As<Vec2>()};
    }
    return {};
}

std::optional<Source>& SourceOf(const Sprite& sprite) {
    static std::unordered_map<std::string, std::optional<Source>> sources;
    static int revision = content::Revision();
    if (std::exchange(revision, content::Revision()) != content::Revision()) {
        sources.clear();
        decodedAhead = 0;
    }
    const auto known = sources.find(sprite.Name);
    return known != sources.end() ? known->second : sources[sprite.Name] = Search(sprite.Name);
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface LoadSurface(const std::string& file) {
    Surface surface(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!surface) throw engine::ContentError(fmt::format("{}: {}", file, IMG_GetError()));
    return surface;
}

/// A PNG file tells its size in its first chunk, so that a picture kept at the size it is drawn need not be decoded
/// to be placed. Nothing when the file does not begin as a PNG file does.
std::optional<Vec2> SizeInHeader(const std::string& file) {
    using namespace std::string_view_literals;
    constexpr std::string_view Signature = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR"sv;  // Its NUL bytes with it.
    constexpr uint32_t Largest = 1 << 24;
    std::array<unsigned char, Signature.size() + 8> header{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return {};
    if (!std::equal(Signature.begin(), Signature.end(), header.begin(),
                    [](char expected, unsigned char read) { return static_cast<unsigned char>(expected) == read; }))
        return {};
    const auto number = [&](size_t at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
               uint32_t(header[at + 3]);
    };
    const uint32_t width = number(Signature.size()), height = number(Signature.size() + 4);
    if (width == 0 || height == 0 || width > Largest || height > Largest) return {};
    return Vec2(width, height);
}

/// Averages the pixels that each new one covers.
render::Image Shrunk(const render::Image& source, glm::ivec2 size) {
    const glm::ivec2 whole(source.Width, source.Height);
    size = glm::min(size, whole);
    render::Image image(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const glm::ivec2 first = glm::ivec2(x, y) * whole / size, end = glm::ivec2(x + 1, y + 1) * whole / size;
            engine::Vec4 sum;
            for (int row = first.y; row < end.y; ++row) {
                for (int column = first.x; column < end.x; ++column) {
                    const render::Image::Pixel& pixel = source.At(column, row);
                    sum += engine::Vec4(pixel.R, pixel.G, pixel.B, pixel.A);
                }
            }
            image.Set(x, y, sum / (255.f * static_cast<float>((end.x - first.x) * (end.y - first.y))));
        }
    }
    return image;
}

void WriteSize(const Vec2& size, engine::bakes::Bytes& bytes) {
    bytes.Add(size);
}

std::optional<Vec2> ReadSize(engine::bakes::Reader& reader) {
    const auto size = reader.Take<Vec2>();
    if (reader.Failed() || !(size.x >= 1 && size.y >= 1)) return {};
    return size;
}

/// The size that a file's picture has when it is drawn one to one. An SVG file has to be rasterised to tell, so a
/// second start reads it from the bake cache.
Vec2 KeptNaturalSize(Source& source) {
    engine::bakes::Key inputs;
    inputs.Add(DigestOf(source));
    const auto measure = [&] {
        const Surface surface = LoadSurface(source.File);
        return Vec2(surface->w, surface->h);
    };
    return engine::bakes::Baked<Vec2>("picture-size", inputs, measure, WriteSize, ReadSize);
}

bool IsKeepable(const render::Image& picture) {
    return !picture.Pixels.empty();
}

/// A kept picture is read only as one that would have been kept: an entry of no pixels, whatever size it names, was
/// made elsewhere, and would take the atlas past the picture's pixels.
std::optional<render::Image> ReadPicture(engine::bakes::Reader& reader) {
    std::optional<render::Image> picture = render::ReadImage(reader);
    if (picture && !IsKeepable(*picture)) return {};
    return picture;
}

}  // namespace

render::Image KeptPicture(const std::string& file, const std::string& digest, glm::ivec2 size,
                          const std::function<std::shared_ptr<const render::Image>()>& pixels) {
    engine::bakes::Key inputs;
    inputs.Add(digest).Add(size);
    const auto make = [&] {
        if (file.ends_with(".svg")) return render::LoadSvg(file, size.x, size.y);
        return Shrunk(*pixels(), size);
    };
    return engine::bakes::Baked<render::Image>("picture", inputs, make, render::Write, ReadPicture, IsKeepable);
}

namespace {

render::Image Photograph(const engine::Node& subject, glm::ivec2 size) {
    const engine::Handle<engine::Object> object = engine::InstantiateRecipe(subject);
    if (!object) return {};
    render::Image image = render::Photograph(*object, size.x, size.y);
    object->SetActive(false);
    engine::Destroy(object);
    return image;
}

}  // namespace

bool Sprite::Exists() const {
    return SourceOf(*this).has_value();
}

void Sprite::Read(const engine::Node& node, const engine::ReadContext&) {
    Name = node.Is("none") ? "" : node.Text();
    if (*this && !Exists()) node.Fail(fmt::format("there is no sprite '{}'", Name));
}

Vec2 NaturalSize(const Sprite& sprite) {
    std::optional<Source>& source = SourceOf(sprite);
    if (!source) throw engine::ContentError(fmt::format("there is no sprite '{}'", sprite.Name));
    if (!source->Size && source->File.ends_with(".png")) source->Size = SizeInHeader(source->File);
    if (!source->Size && source->Read.valid() && source->Read.get()->Pixels) {
        const render::Image& pixels = *source->Read.get()->Pixels;
        source->Size = Vec2(pixels.Width, pixels.Height);
    } else if (!source->Size) {
        source->Size = KeptNaturalSize(*source);
    }
    return *source->Size;
}

const Region& SpritePicture(const Sprite& sprite, float pixelsPerUnit) {
    // Sizes go in steps of a third of an octave, so that a sprite that grows is not rasterised on every frame.
    const Vec2 natural = NaturalSize(sprite);
    const float longest = std::max(natural.x, natural.y);
    const float pixels =
        std::exp2(std::ceil(3 * std::log2(std::clamp(longest * pixelsPerUnit, 32.f, LargestPicture))) / 3);
    const glm::ivec2 size = glm::max(glm::round(natural * pixels / longest), 1.f);

    return Atlas::Get().Find(fmt::format("{} {}", size.x, sprite.Name), [&]() -> Atlas::Picture {
        // The full size is let go once drawn: another size, which is rare, decodes it again.
        Source source = *SourceOf(sprite);
        if (std::exchange(SourceOf(sprite)->Read, {}).valid()) --decodedAhead;
        if (source.Recipe) return {Photograph(source.Recipe, size)};
        const std::shared_ptr<Ahead> ahead = source.Read.valid() ? source.Read.get() : nullptr;
        const std::string digest = SourceOf(sprite)->Digest = DigestOf(source);
        const bool wasAhead = ahead && ahead->Size == size && !ahead->Picture.Pixels.empty();
        if (wasAhead) return {std::move(ahead->Picture), {}, true};
        render::Image picture = KeptPicture(source.File, digest, size, [&] {
            return ahead && ahead->Pixels ? ahead->Pixels : DecodeApart(source.File).get();
        });
        if (source.File.ends_with(".png") && !picture.Pixels.empty()) RememberDrawnSize(digest, size);
        return {std::move(picture)};
    });
}

const Region& RoundedPicture(int radius, int border) {
    return Atlas::Get().Find(fmt::format("round {} {}", radius, border), [=] {
        const int side = 2 * radius + 2;
        render::Image image(side, side);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const Vec2 out = glm::max(glm::abs(Vec2(x, y) + 0.5f - side / 2.f) - 1.f, 0.f);
                const float depth = static_cast<float>(radius) - glm::length(out);
                const float hole = border > 0 ? engine::Clamp01(depth - static_cast<float>(border) + 0.5f) : 0;
                image.Set(x, y, {1, 1, 1, radius == 0 ? 1 : engine::Clamp01(depth + 0.5f) - hole});
            }
        }
        return Atlas::Picture{image};
    });
}

const Region& GlyphPicture(Font font, char32_t character, int pixelSize, int outline) {
    const std::string key =
        fmt::format("{}:{:x}:{:x}:{}", engine::ToInt(font), uint32_t{character}, pixelSize, outline);
    return Atlas::Get().Find(key, [=] {
        const GlyphBitmap glyph = RasteriseGlyph(font, character, pixelSize, outline);
        // A clear rim lets its edge fade when it is drawn scaled.
        render::Image image(glyph.Width + 2, glyph.Height + 2);
        for (int y = 0; y < glyph.Height; ++y) {
            for (int x = 0; x < glyph.Width; ++x)
                image.At(x + 1, y + 1) = {255, 255, 255, glyph.Coverage[y * glyph.Width + x]};
        }
        return Atlas::Picture{image, Vec2(glyph.Left - 1, glyph.Top - glyph.Height - 1)};
    });
}

}  // namespace ui
