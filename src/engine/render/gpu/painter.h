#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl.h"
#include "engine/render/gpu/shaders.h"

namespace render {

/// Turns draw lists into GL calls, and keeps what it has sent to the graphics device.
class Painter {
public:
    /// Opens the device if need be.
    static Painter& Get();

    void DrawSolids(const DrawList& list);
    /// Fills what the solids have left empty.
    void DrawSky(const DrawList& list);
    void DrawTranslucent(DrawList& list);
    /// Stretches the 3D picture over the present target, and finishes it.
    void Finish(const gl::Target& picture, bool softenEdges);
    /// Draws a little with each program in each state that a 3D scene needs, so that a software rasteriser makes
    /// its code for them now rather than on the scene's first frame. One part a call; false once all are done.
    /// Changes the target, program, textures and state.
    bool WarmUp();

private:
    Painter();

    void DrawScenery(Scenery& place, const DrawList& list);
    void DrawMeshes(const DrawList& list, bool translucent);
    void DrawSprites(DrawList& list);
    const gl::Geometry& GeometryOf(const Model& model);
    void NeedSurface(int layer);
    int LayerOfPicture(const std::string& name);

    struct Shader : gl::Program {
        explicit Shader(const shaders::Sources& sources) : Program(sources.Vertex, sources.Fragment) {}
    };

    std::vector<std::unique_ptr<Shader>> SceneryShaders;  ///< By their features.
    Shader MeshShader, SkyShader, SpriteShader, FinishShader, SofteningShader;
    gl::TextureArray SurfaceTextures, Pictures;
    std::vector<bool> IsSurfacePainted;
    std::map<std::string, int> PictureLayers;
    std::map<const Model*, gl::Geometry> Geometries;
    gl::Geometry Sprites{3, 4, 4};
    size_t WarmedParts = 0;
    bool IsWarm = false;
};

}  // namespace render
