/*
 * Draws what a DrawList holds: solid meshes and baked scenery, the sky, translucent meshes and
 * sprites, and a finishing pass over the picture. One Painter holds the shaders and two texture
 * arrays for the whole run. Surface patterns, particle pictures and model geometry are uploaded
 * when first asked for. That asking has to come before a pass binds the array, since binding is
 * what remakes the mipmaps. The drawing passes set their own state and textures and draw to
 * whatever target is active.
 */
#include "engine/render/gpu/painter.h"

#include <algorithm>
#include <tuple>

#include "engine/core/content_files.h"
#include "engine/core/log.h"
#include "engine/render/finishing.h"
#include "engine/render/frame.h"
#include "engine/render/gpu/baked_scenery.h"
#include "engine/render/scenery.h"
#include "engine/render/surfaces.h"

namespace render {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr int PictureSize = 128, MaxPictures = 32;
// PatternUnit is 0, which a sampler reads until it is told otherwise; the code below sets only the
// lightmap and shadow samplers.
enum TextureUnit { PatternUnit, LightmapUnit, ShadowUnit };

struct MeshVertex {
    Vec3 Position, Normal;
    Vec4 Color, Surface;
    Vec3 Skin;
};

struct SpriteVertex {
    Vec3 Position;
    Vec4 Picture, Color;
};

// Uniforms stay with their program, so this is needed once for each shader in a pass. FogDistance
// must not be 0; 200 gives a density of 0.005.
void Begin(gl::Program& shader, const DrawList& list) {
    shader.Use();
    shader.Set("uWorldToClip", list.From.WorldToClip);
    shader.Set("uEye", list.From.Eye);
    shader.Set("uToSun", list.Light.ToSun());
    shader.Set("uSun", list.Light.Sun.Rgb() * list.Light.SunPower);
    shader.Set("uZenith", list.Light.Zenith.Rgb());
    shader.Set("uHorizon", list.Light.Horizon.Rgb());
    shader.Set("uSunGlow", list.Light.SunGlow.Rgb());
    shader.Set("uFogDensity", 1 / list.Light.FogDistance);
    SetFinishing(shader);
}

/// The lights that shine most strongly on a box, strongest first, as many as a shader takes.
std::vector<std::pair<float, const PointLight*>> LightsOn(const Bounds& lit,
                                                          std::initializer_list<const std::vector<PointLight>*> sources) {
    std::vector<std::pair<float, const PointLight*>> reaching;
    for (const auto* lights : sources) {
        for (const PointLight& light : *lights) {
            // Falls from 1 at the box to 0 at the light's range, and is squared below: at distance
            // 5 with range 10 a light counts for a quarter of its colour's length.
            const float falloff = 1 - lit.DistanceTo(light.Position) / light.Range;
            if (falloff > 0) reaching.emplace_back(falloff * falloff * glm::length(light.Color), &light);
        }
    }
    std::ranges::sort(reaching, std::greater{});
    if (reaching.size() > shaders::MaxLights) reaching.resize(shaders::MaxLights);
    return reaching;
}

void SetLights(gl::Program& shader, const std::vector<std::pair<float, const PointLight*>>& reaching) {
    const int count = int(reaching.size());
    std::array<Vec4, shaders::MaxLights> places, colors;
    for (int i = 0; i < count; ++i) {
        places[i] = Vec4(reaching[i].second->Position, reaching[i].second->Range);
        colors[i] = Vec4(reaching[i].second->Color, 0);
    }
    shader.Set("uLightCount", count);
    shader.Set("uLightPlaces", places);
    shader.Set("uLightColors", colors);
}

// Matches the Premultiplied blend that sprites are drawn with. A channel of 200 at alpha 128
// becomes 100, rounded down.
Image Premultiplied(Image image) {
    for (Image::Pixel& pixel : image.Pixels) {
        for (uint8_t* channel : {&pixel.R, &pixel.G, &pixel.B}) *channel = uint8_t(*channel * pixel.A / 255);
    }
    return image;
}

}  // namespace

Painter& Painter::Get() {
    OpenDevice();
    // Never destroyed: the device may be gone by the time statics are.
    static Painter* const painter = new Painter();
    return *painter;
}

Painter::Painter()
    : MeshShader(shaders::Mesh()),
      SkyShader(shaders::Sky()),
      SpriteShader(shaders::Sprite()),
      FinishShader(shaders::Finish(false)),
      SofteningShader(shaders::Finish(true)),
      SurfaceTextures(Surface::Pixels, int(Surfaces().size()), gl::Wrap::Repeat),
      Pictures(PictureSize, MaxPictures, gl::Wrap::Clamp),
      IsSurfacePainted(Surfaces().size()) {
    // A shader's place in the list is its set of feature bits, which DrawScenery uses as the
    // index.
    for (int features = 0; features < shaders::SceneryVariants; ++features) {
        SceneryShaders.push_back(std::make_unique<Shader>(shaders::Scenery(features)));
    }
}

void Painter::DrawSolids(const DrawList& list) {
    DrawMeshes(list, false);
    for (Scenery* place : list.Places) DrawScenery(*place, list);
}

void Painter::DrawTranslucent(DrawList& list) {
    DrawMeshes(list, true);
    DrawSprites(list);
}

void Painter::DrawScenery(Scenery& place, const DrawList& list) {
    const BakedScenery& baked = place.Baked();
    for (const int surface : baked.UsedSurfaces) NeedSurface(surface);
    baked.Lightmap->Bind(LightmapUnit);
    baked.ShadowMap.BindTexture(ShadowUnit);
    SurfaceTextures.Bind(PatternUnit);
    gl::SetState(gl::Blend::Off, gl::Depth::NearerAndWrite, gl::Cull::Back);  // As its chunks are laid out.

    // Near and small things first, so that fewer pixels are shaded twice; small facets before what they lie on.
    std::vector<BakedScenery::Chunk> chunks = baked.Chunks;
    std::erase_if(chunks, [&](const BakedScenery::Chunk& chunk) { return !list.From.Sees(chunk.Extent); });
    // The radius counts as well, so a large chunk close by waits: distance 5 and radius 30 make
    // 35, behind a chunk with 10 and 4.
    const auto nearness = [&](const Bounds& extent) { return extent.DistanceTo(list.From.Eye) + extent.Radius(); };
    std::ranges::sort(chunks, {}, [&](const BakedScenery::Chunk& chunk) {
        const float near = nearness(chunk.Extent);
        // Only nearer depths pass, so of two facets in one plane the first drawn stays. A small
        // chunk therefore takes the nearness of its walls when that is less, and false sorts
        // before true: with 20 for signs and 15 for their walls, (15, false) goes before (15,
        // true).
        return std::pair(chunk.IsSmall ? std::min(near, nearness(chunk.Among)) : near, !chunk.IsSmall);
    });
    std::array<bool, shaders::SceneryVariants> isBegun{};
    for (const BakedScenery::Chunk& chunk : chunks) {
        const auto lights = LightsOn(chunk.Extent, {&list.Lights});
        const int features = (lights.empty() ? 0 : shaders::LitByLights) | (chunk.IsGlossy ? shaders::Mirrors : 0) |
                             (chunk.IsSunlit ? shaders::FacesSun : 0) | (chunk.IsSmall ? shaders::Small : 0);
        Shader& shader = *SceneryShaders[features];
        if (!std::exchange(isBegun[features], true)) {
            Begin(shader, list);
            shader.Set("uWorldToShadow", baked.WorldToShadow);
            shader.Set("uWindows", list.Light.Windows.Rgb());
            shader.Set("uUnchartedLight", baked.UnchartedLight);
            shader.Set("uLightmap", LightmapUnit);
            shader.Set("uShadowMap", ShadowUnit);
        } else {
            shader.Use();
        }
        SetLights(shader, lights);
        baked.Triangles.Draw(chunk.FirstIndex, chunk.IndexCount);
    }
}

void Painter::DrawMeshes(const DrawList& list, bool translucent) {
    Begin(MeshShader, list);
    MeshShader.Set("uSkyLight", list.Light.SkyLight.Rgb());
    MeshShader.Set("uGroundLight", list.Light.GroundLight.Rgb());
    MeshShader.Set("uFill", list.Light.Fill.Rgb());
    for (const MeshDraw& mesh : list.Meshes) {
        // DrawSolids and DrawTranslucent each go through all the meshes; this leaves a tint with
        // alpha 1 to the first and one with alpha 0.5 to the second.
        if ((mesh.Tint.a < 1) != translucent) continue;
        const gl::Geometry& geometry = GeometryOf(*mesh.Source);
        // A mirroring transform, with a negative determinant as scale (-1, 1, 1) has, turns the
        // winding round, so the other side is culled. The first bone stands for all, and there has
        // to be one.
        const bool isMirrored = glm::determinant(glm::mat3(mesh.Bones.front())) < 0;
        gl::SetState(translucent ? gl::Blend::Alpha : gl::Blend::Off,
                     translucent ? gl::Depth::Test : gl::Depth::TestAndWrite,
                     isMirrored ? gl::Cull::Front : gl::Cull::Back);
        // Inside the loop because GeometryOf may just have painted a surface, which needs its
        // mipmaps before the draw.
        SurfaceTextures.Bind(PatternUnit);
        // The box reaches half the radius each way: radius 2 about 0 spans -1 to 1. Unlike
        // scenery, which has its lightmap, meshes take the baked lights here too.
        SetLights(MeshShader, LightsOn({mesh.Centre - mesh.Radius / 2, mesh.Centre + mesh.Radius / 2},
                                       {&list.Lights, &list.BakedLights}));
        MeshShader.Set("uBones", mesh.Bones);
        MeshShader.Set("uTint", mesh.Tint);
        MeshShader.Set("uRim", list.Light.Rim.Rgb() * mesh.Rim);
        geometry.Draw();
    }
}

void Painter::DrawSky(const DrawList& list) {
    static const int clouds = FindSurface(engine::Node::Scalar("clouds"));
    NeedSurface(clouds);
    Begin(SkyShader, list);
    SkyShader.Set("uClipToWorld", glm::inverse(list.From.WorldToClip));
    SkyShader.Set("uCloudLayer", float(clouds));
    SkyShader.Set("uClouds", list.Light.Clouds.Rgba());
    SkyShader.Set("uStars", list.Light.Stars);
    SurfaceTextures.Bind(PatternUnit);
    // Passes at equal depth and writes none, so a sky at the far plane shows just where the depth
    // is still as cleared.
    gl::SetState(gl::Blend::Off, gl::Depth::Test, gl::Cull::Off);
    gl::DrawScreenTriangle();
}

void Painter::DrawSprites(DrawList& list) {
    if (list.Sprites.empty()) return;
    // Farthest first, as blending needs. Two opposite corners add up to twice the centre, which
    // orders like the centre does, and leaving out the eye shifts the keys alike. Decals get the
    // largest key and so lie under the rest, keeping their order because the sort is stable.
    std::ranges::stable_sort(list.Sprites, std::greater{}, [&](const SpriteDraw& sprite) {
        return sprite.IsDecal ? std::numeric_limits<float>::max()
                              : glm::dot(sprite.Corners[0] + sprite.Corners[2], list.From.Forward);
    });
    std::vector<SpriteVertex> vertices;
    std::vector<uint32_t> indices;
    for (const SpriteDraw& sprite : list.Sprites) {
        // Two triangles share corners 0 and 2, counted from the vertices already there: the second
        // sprite gets 4, 5, 6, 4, 6, 7. This has to run before its vertices are added.
        for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) indices.push_back(uint32_t(vertices.size()) + corner);
        const Vec2 uv[] = {{sprite.Across.x, 1}, {sprite.Across.y, 1}, {sprite.Across.y, 0}, {sprite.Across.x, 0}};
        const int layer = LayerOfPicture(*sprite.Picture);
        for (size_t i = 0; i < sprite.Corners.size(); ++i) {
            vertices.push_back({sprite.Corners[i], Vec4(uv[i], layer, sprite.Additive), sprite.Color});
        }
    }
    Sprites.Upload(vertices, indices);
    Begin(SpriteShader, list);
    Pictures.Bind(PatternUnit);
    gl::SetState(gl::Blend::Premultiplied, gl::Depth::Test, gl::Cull::Off);
    Sprites.Draw();
}

// Draws to the target that is active, which must not be picture itself. A multisampled target has
// no texture to read, so it has to be resolved into another first.
void Painter::Finish(const gl::Target& picture, bool softenEdges) {
    Shader& shader = softenEdges ? SofteningShader : FinishShader;
    shader.Use();
    SetFinishing(shader);
    shader.Set("uTexel", 1.f / Vec2(picture.Width, picture.Height));
    picture.BindTexture(PatternUnit);
    gl::SetState(gl::Blend::Off, gl::Depth::Off, gl::Cull::Off);
    gl::DrawScreenTriangle();
}

// Does one part for each call and returns whether more are left, so the work can be spread: there
// are seven parts, and the seventh call returns false. Drivers may put off making a shader's code
// until it is first drawn with, so the parts after the first really draw. They leave a small
// target bound, and the caller has to activate its own again.
bool Painter::WarmUp() {
    if (IsWarm) return false;
    // The kinds of target and texture, and the states, are those of a frame; the sizes are small but keep the kind
    // of size, a power of two or not, that the code also depends on. The picture is not a power of two high.
    constexpr int PictureWidth = 96, PictureHeight = 54;
    static const gl::Target picture(PictureWidth, PictureHeight), output(PictureWidth, PictureHeight);
    static const gl::Target shadows(16, 16, gl::Target::Kind::ShadowMap);
    // The number of floats is that of one vertex and has to agree with the layout: 19 for scenery,
    // 17 for meshes, 11 for sprites.
    const auto triangle = [](gl::Geometry& geometry, size_t floats) {
        geometry.Upload(std::vector<float>(3 * floats), std::vector<uint32_t>{0, 1, 2});
    };
    const std::function<void()> parts[] = {
        [&] {
            // Every pattern and particle picture, so that their mipmaps are made once, not once for each that a
            // scene's first frame meets.
            for (int layer = 0; layer < int(IsSurfacePainted.size()); ++layer) NeedSurface(layer);
            for (const std::string& name : engine::content::List("particles", ".svg")) {
                if (PictureLayers.size() < MaxPictures) LayerOfPicture(name);
            }
            SurfaceTextures.Bind(PatternUnit);
            Pictures.Bind(PatternUnit);
        },
        [&] {
            gl::Geometry casters{3};
            triangle(casters, 3);
            ShadowCasterProgram().Use();
            shadows.Activate();
            gl::SetState(gl::Blend::Off, gl::Depth::TestAndWrite, gl::Cull::Off);
            casters.Draw();
        },
        [&] {
            gl::Geometry scenery{3, 3, 4, 4, 2, 3};
            triangle(scenery, 19);
            const gl::Texture lightmap(Image(1024, 3));  // A lightmap is as wide as that, and seldom so high.
            picture.Activate();
            lightmap.Bind(LightmapUnit);
            shadows.BindTexture(ShadowUnit);
            SurfaceTextures.Bind(PatternUnit);
            gl::SetState(gl::Blend::Off, gl::Depth::NearerAndWrite, gl::Cull::Back);
            for (const std::unique_ptr<Shader>& shader : SceneryShaders) {  // Each set of features a chunk may need.
                shader->Use();
                shader->Set("uLightmap", LightmapUnit);
                shader->Set("uShadowMap", ShadowUnit);
                scenery.Draw();
            }
        },
        [&] {
            gl::Geometry mesh{3, 3, 4, 4, 3};
            triangle(mesh, 17);
            picture.Activate();
            MeshShader.Use();
            SurfaceTextures.Bind(PatternUnit);
            for (const auto& [blend, depth, cull] :
                 {std::tuple{gl::Blend::Off, gl::Depth::TestAndWrite, gl::Cull::Back},
                  {gl::Blend::Off, gl::Depth::TestAndWrite, gl::Cull::Front},
                  {gl::Blend::Alpha, gl::Depth::Test, gl::Cull::Back}}) {
                gl::SetState(blend, depth, cull);
                mesh.Draw();
            }
        },
        [&] {
            picture.Activate();
            SkyShader.Use();
            SurfaceTextures.Bind(PatternUnit);
            gl::SetState(gl::Blend::Off, gl::Depth::Test, gl::Cull::Off);
            gl::DrawScreenTriangle();
        },
        [&] {
            // Uses the Painter's own geometry, so its first upload, marked static, is spent here
            // and the frames' uploads are marked as streamed.
            triangle(Sprites, 11);
            picture.Activate();
            SpriteShader.Use();
            Pictures.Bind(PatternUnit);
            gl::SetState(gl::Blend::Premultiplied, gl::Depth::Test, gl::Cull::Off);
            Sprites.Draw();
        },
        [&] {
            // A separate target, since picture is read here and cannot be drawn to meanwhile.
            output.Activate();
            for (const bool soften : {false, true}) Finish(picture, soften);
        },
    };
    parts[WarmedParts++]();
    gl::TakeDrawCounts();
    IsWarm = WarmedParts == std::size(parts);
    return !IsWarm;
}

// Finds geometry by the model's address and fills it once, so a model has to stay in place and
// unchanged after it is first drawn.
const gl::Geometry& Painter::GeometryOf(const Model& model) {
    const auto [entry, isNew] = Geometries.try_emplace(&model, std::initializer_list<int>{3, 3, 4, 4, 3});
    if (!isNew) return entry->second;
    std::vector<MeshVertex> vertices;
    for (const Vertex& from : model.Vertices) {
        NeedSurface(int(from.Surface));
        vertices.push_back({from.Position, from.Normal, Vec4(from.Color, from.Glow),
                            Vec4(from.Uv, from.Surface, from.Gloss),
                            Vec3(from.Follows.Bones[0], from.Follows.Bones[1], from.Follows.Blend)});
    }
    entry->second.Upload(vertices, model.Indices);
    return entry->second;
}

void Painter::NeedSurface(int layer) {
    if (IsSurfacePainted[layer]) return;
    IsSurfacePainted[layer] = true;
    SurfaceTextures.Update(layer, Surfaces()[layer].KeptPaint());
}

int Painter::LayerOfPicture(const std::string& name) {
    // The size is read before the name goes in, so the first gets layer 0. A name keeps its number
    // even when its picture is missing or the array is full, so the error is logged once for it.
    const auto [entry, isNew] = PictureLayers.try_emplace(name, int(PictureLayers.size()));
    if (!isNew) return entry->second;
    const auto file = engine::content::Locate(fmt::format("particles/{}.svg", name));
    if (file && entry->second < MaxPictures) {
        Pictures.Update(entry->second, Premultiplied(LoadSvg(*file, PictureSize, PictureSize)));
    } else {
        engine::LogError("particle picture '{}' is missing, or there are more than {}", name, MaxPictures);
    }
    return entry->second;
}

}  // namespace render
