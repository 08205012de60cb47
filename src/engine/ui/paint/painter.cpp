/*
 * Turns the active objects below each canvas into triangles and draws them, in one pass for the
 * screen and another for the world. Install hooks up both, each with a fresh Painter. Walk goes
 * down the tree in drawing order, Inherit folds tint, clip and squeeze into a State that is copied
 * for the children, and graphics answer Paint by calling Polygon or Models. Those append batches
 * over shared vertex and index lists, which Submit uploads once and then draws in the order they
 * were gathered.
 */
#include "engine/ui/paint/painter.h"

#include <GLES3/gl3.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/finishing.h"
#include "engine/render/frame.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/group.h"
#include "engine/ui/image.h"
#include "engine/ui/queries.h"

namespace ui {
namespace {

namespace gl = render::gl;

constexpr float DepthReach = 4000;  ///< Pixels before and behind the screen in which models are seen.
constexpr float WorldCanvasDetail = 1;

constexpr std::string_view VertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in float grey;
uniform mat4 worldToClip;
out vec3 uvAndGrey;
out vec4 tint;
void main() {
    gl_Position = worldToClip * vec4(position, 1);
    uvAndGrey = vec3(uv, grey);
    tint = color;
})";

// Finished is not defined here, so Submit puts a definition in front. Picture and tint are both
// premultiplied, and so is their product. The grey weights add up to 0.86, so greyed white comes
// out a little darker than white.
constexpr std::string_view FragmentShader = R"(
uniform sampler2D picture;
in vec3 uvAndGrey;
in vec4 tint;
out vec4 result;
void main() {
    result = texture(picture, uvAndGrey.xy) * tint;
    result.rgb = Finished(mix(result.rgb, vec3(dot(result.rgb, vec3(0.26, 0.5, 0.1))), uvAndGrey.z));
})";

/// Over the finished 3D picture nothing is finished again; the target's own clamp is all that is left of it.
constexpr std::string_view Unfinished = "vec3 Finished(vec3 color) { return color; }\n";

/// Rendering a sprite from a model changes the target; this puts it back.
class KeptTarget {
public:
    KeptTarget() {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &Framebuffer);
        glGetIntegerv(GL_VIEWPORT, Viewport);
    }
    ~KeptTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
        glViewport(Viewport[0], Viewport[1], Viewport[2], Viewport[3]);
    }

private:
    GLint Framebuffer = 0;
    GLint Viewport[4] = {};
};

/// A picture that covers the screen and blocks touches is taken to be opaque, so nothing below it is drawn.
bool IsBackdrop(Graphic& graphic, const Box& screen) {
    constexpr float Rounding = 0.5f;
    const auto* image = graphic.Blocks ? dynamic_cast<Image*>(&graphic) : nullptr;
    if (!image || !image->Sprite || image->Scale != Scaling::Cover || image->Color.A < 1) return false;
    // Clipping to the screen first lets a picture larger than the screen count as covering it.
    return glm::distance(ScreenBounds(graphic.Owner()).Within(screen).Size(), screen.Size()) < Rounding;
}

void SetScissor(const std::optional<Box>& box) {
    if (!box) return gl::ClearScissor();
    // Both edges are rounded, not the size, so that boxes sharing an edge still meet: 10.4 to 20.6
    // becomes 10 to 21, a width of 11. GL rejects a negative size, hence the floor of 0.
    const glm::ivec2 low = glm::round(box->Min), size = glm::max(glm::ivec2(glm::round(box->Max)) - low, 0);
    gl::SetScissor(low.x, low.y, size.x, size.y);
}

}  // namespace

void Painter::Install() {
    render::SetOverlayPainter([](int width, int height) {
        // This has to come before any gathering, because batches hold pointers to the atlas's
        // textures.
        Atlas::Get().Trim();
        const Vec2 size(width, height);
        Painter painter(Box{{}, size});
        {
            // Painting may render a sprite into another target, so the old one is back in place
            // before Submit draws.
            const KeptTarget target;
            for (const Canvas* canvas : Canvases::Get().OnScreen()) painter.Walk(canvas->Owner(), *canvas, {});
        }
        painter.Submit(glm::ortho(0.f, size.x, 0.f, size.y, -DepthReach, DepthReach));
    });
    render::SetWorldPainter([](const engine::Mat4& worldToClip, engine::LayerMask layers) {
        Painter painter(std::nullopt);
        for (Canvas* canvas : Canvases::Get().InWorld()) {
            if (!layers.Overlaps(canvas->Owner().Layer())) continue;
            canvas->Arrange();
            painter.Walk(canvas->Owner(), *canvas, {});
        }
        painter.Submit(worldToClip);
    });
}

// Gathering

void Painter::Walk(engine::Object& object, const Canvas& canvas, State state) {
    if (!object.IsActive()) return;
    for (engine::Component* component : object.Components()) {
        // The whole object is inherited from before any of it is painted, so the order of its
        // components does not matter. The walked canvas is passed over because Inherit stops at a
        // canvas, which is how nested ones are left out.
        if (component->IsLive() && component != &canvas && !Inherit(*component, state)) return;
    }
    for (engine::Component* component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component);
        if (!graphic || !graphic->IsLive()) continue;
        // Only this graphic is skipped; children may lie outside their parent's bounds and are
        // still walked.
        if (state.Scissor && ScreenBounds(object).Within(*state.Scissor).IsEmpty()) continue;
        // A clipped or faded picture would let something show through or around it, so it does not
        // count.
        if (Screen && !state.Scissor && state.Tint.A >= 1 && IsBackdrop(*graphic, *Screen)) {
            // The three lists go together, since batches index into Indices and those into
            // Vertices.
            Vertices.clear();
            Indices.clear();
            Batches.clear();
        }
        Current = state;
        Current.Grey |= graphic->Grey;
        ToWorld = state.Adjustment * object.WorldMatrix();
        if (PixelsPerUnit() > 0) engine::Guarded(graphic, [&] { graphic->Paint(*this); });
    }
    for (engine::Object* child : object.Children()) Walk(*child, canvas, state);
}

/// False when nothing of the component's subtree is to be drawn now.
bool Painter::Inherit(engine::Component& component, State& state) {
    if (const auto* group = dynamic_cast<Group*>(&component)) {
        state.Tint = state.Tint * group->Tint * engine::Color().WithAlpha(group->Alpha);
        state.Grey |= group->Grey;
    } else if (dynamic_cast<Clip*>(&component)) {
        const Box bounds = ScreenBounds(component.Owner());
        // A nested clip can only narrow the one around it; without one, the bounds are met with
        // themselves.
        state.Scissor = bounds.Within(state.Scissor.value_or(bounds));
    } else if (const auto* control = dynamic_cast<Selectable*>(&component)) {
        state.Tint = state.Tint * control->Tint();
        state.Grey |= control->Feedback && !control->Interactable;
        if (const float squeeze = control->Squeeze(); squeeze != 1) {
            const engine::Vec3 centre(ScreenBounds(component.Owner()).Centre(), 0);
            // Scales about the centre: with a squeeze of 0.9 and a centre at 100, 100 stays at 10
            // + 90 and 200 moves to 190. Multiplying on the right applies it before the squeezes
            // of the objects above.
            state.Adjustment =
                glm::scale(glm::translate(state.Adjustment, centre * (1 - squeeze)), engine::Vec3(squeeze));
        }
    }
    return state.Tint.A > 0 && !dynamic_cast<Canvas*>(&component);
}

float Painter::PixelsPerUnit() const {
    // The length of the matrix's second column is what one unit upwards covers, squeeze included.
    // It depends on ToWorld, which Walk sets just before each Paint.
    return Screen ? glm::length(engine::Vec3(ToWorld[1])) : WorldCanvasDetail;
}

Vec2 Painter::Snap(Vec2 point) const {
    const Vec2 scale(ToWorld[0].x, ToWorld[1].y), origin(ToWorld[3]);
    const bool isUpright = Screen && ToWorld[0].y == 0 && scale.x != 0 && scale.y != 0;
    // Rounds in screen space and maps back: with scale 2 and origin 10.3, point 3 lands on 16.3,
    // goes to 16 and returns as 2.85. Rotated graphics, zero scales and world canvases keep the
    // point as it is.
    return isUpright ? (glm::round(origin + point * scale) - origin) / scale : point;
}

void Painter::Polygon(const Region& region, std::span<const Corner> corners, bool additive) {
    if (!region.Texture) return;
    // Only the last batch may grow, since joining an earlier one would change what covers what. A
    // model batch has no texture, so it never matches and always splits the polygons around it.
    if (Batches.empty() || Batches.back().Texture != region.Texture || Batches.back().Scissor != Current.Scissor) {
        Batches.push_back({region.Texture, nullptr, Current.Scissor, Indices.size()});
    }
    const auto first = static_cast<uint32_t>(Vertices.size());
    for (const Corner& corner : corners) {
        const engine::Color color = corner.Color * Current.Tint;
        const float alpha = engine::Clamp01(color.A);
        // Colour is multiplied by alpha here to suit premultiplied blending. An additive corner
        // then writes alpha 0, so what lies behind is kept in full and the colour is added to it.
        Vertices.push_back({ToWorld * engine::Vec4(corner.Position, 0, 1), corner.Uv,
                            engine::Vec4(color.Rgb() * alpha, additive ? 0 : alpha), Current.Grey ? 1.f : 0.f});
    }
    // The corners form a fan around the first: four of them give 0, 1, 2 and 0, 2, 3. Fewer than
    // three give no triangle.
    for (uint32_t i = 2; i < corners.size(); ++i) Indices.insert(Indices.end(), {first, first + i - 1, first + i});
    Batches.back().IndexCount = Indices.size() - Batches.back().FirstIndex;
}

void Painter::Models(engine::Object& root) {
    // The batch marks a place in the order and has no indices of its own.
    Batches.push_back({nullptr, &root, Current.Scissor, Indices.size()});
}

// Drawing

void Painter::Submit(const engine::Mat4& worldToClip) const {
    if (Batches.empty()) return;
    // These last as long as the graphics device.
    // In the world, the 3D picture's finishing applies.
    static gl::Program& inWorld = *new gl::Program(VertexShader, render::FinishingShader() + std::string(FragmentShader));
    static gl::Program& onScreen = *new gl::Program(VertexShader, std::string(Unfinished) + std::string(FragmentShader));
    // The float counts must follow Vertex's fields and the shader's locations: position, uv,
    // colour, grey.
    static gl::Geometry& geometry = *new gl::Geometry({3, 2, 4, 1});
    gl::Program& program = Screen ? onScreen : inWorld;
    geometry.Upload(Vertices, Indices);

    for (const Batch& batch : Batches) {
        SetScissor(batch.Scissor);
        if (batch.Models) {
            // Depth left by earlier drawing must not hide these models.
            gl::ClearDepth();
            render::DrawSubtree(*batch.Models, engine::Mat4(1), worldToClip);
            continue;
        }
        // State and program are set again for each batch, because models drawn in between may have
        // changed them.
        gl::SetState(gl::Blend::Premultiplied, Screen ? gl::Depth::Off : gl::Depth::Test, gl::Cull::Off);
        program.Use();
        program.Set("worldToClip", worldToClip);
        if (!Screen) render::SetFinishing(program);
        batch.Texture->Bind();
        geometry.Draw(batch.FirstIndex, batch.IndexCount);
    }
    // A clip left on would also cut whatever is drawn after the UI.
    gl::ClearScissor();
}

}  // namespace ui
