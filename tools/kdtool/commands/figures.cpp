// Script commands that picture animated figures in a studio.

#include "engine/anim/animator.h"
#include "engine/core/strings.h"
#include "engine/render/frame.h"
#include "engine/render/mesh.h"
#include "engine/scene/template.h"
#include "kdtool/script.h"

namespace kdtool {
namespace {

using engine::Object;
using engine::Vec3;

constexpr int FramesInStrip = 8;
constexpr int FrameSide = 220;
// The world's step between frames: a clip of 4 seconds has frames 0.5 seconds apart, each reached
// in 120 steps.
constexpr float FineStep = 1 / 240.f;
/// A head rises above its bone, by about twice this share of the figure.
constexpr float AboveBones = 0.05f;
constexpr int PortraitHeight = 640;
// Picture works out the camera's distance from this, so a change in the template alone would make
// figures too large or too small in view.
constexpr float StudioFieldOfView = 22;  // As in the studio's template.
/// The quick part of a longer clip is all that a strip shows.
constexpr float LongestStrip = 4;

/// The studio with one figure in it, for as long as it lives.
class Sitting {
public:
    // The figure must have a bone named Hips. Bones are measured after one step of the run, and
    // their middle is raised by 0.05 of the height: with about a tenth missing at the top, the
    // centre lies half of that too low.
    Sitting(Session& session, const std::string& figure)
        : Run(session), Studio(engine::Instantiate("gallery/studio")), Figure(engine::Instantiate(figure)) {
        if (!Figure) Fail("cannot make {}", figure);
        Size = render::MeshBounds(*Figure).Size() * Figure->Scale();
        Run.Step();
        render::Bounds bones;
        for (const Object* bone : Figure->Find("Hips")->Subtree()) bones.Add(bone->Position());
        Middle = bones.Centre() + engine::AxisUp * Size.y * AboveBones;
    }
    ~Sitting() {
        engine::Destroy(Studio);
        engine::Destroy(Figure);
        Run.World().Step();
    }

    anim::Animator& Animator() const { return *Figure->Get<anim::Animator>(); }

    /// Seen from `bearing` degrees round from the front, with `margin` times the figure's size in view.
    render::Image Picture(float bearing, float margin, int width, int height) const {
        constexpr float Downward = 9;
        // The camera stands where this span just fills the field of view. With half of 22 degrees
        // that is about 2.57 spans away: a figure 2 high, with a margin of 1.25, is seen from
        // about 6.4.
        const float span = std::max({Size.x, Size.y, Size.z}) * margin;
        Object& camera = *Studio->Find("Studio_Camera");
        // Turned before it is placed, because the position is worked out from Forward(), which
        // follows the rotation.
        camera.SetEuler({Downward, 180 + bearing, 0});
        camera.SetPosition(Middle - camera.Forward() * span / (2 * std::tan(glm::radians(StudioFieldOfView / 2))));
        return render::CaptureFrame(width, height);
    }

private:
    Session& Run;
    engine::Handle<Object> Studio, Figure;
    Vec3 Size, Middle;
};

// Tiles are laid out by their own size, so those of one sheet must be equally large and the sheet
// must have room for them. With a side of 220, column 3 of row 1 starts at x 660, y 220.
void Paste(const render::Image& tile, render::Image& sheet, int column, int row) {
    for (int y = 0; y < tile.Height; ++y) {
        std::copy_n(&tile.At(0, y), tile.Width, &sheet.At(column * tile.Width, row * tile.Height + y));
    }
}

// Without a picture folder the figures are still posed and drawn, but nothing is written.
void Save(const Session& session, const render::Image& sheet, const std::string& name) {
    if (session.PictureFolder.empty()) return;
    if (!render::SavePng(sheet, fmt::format("{}/{}.png", session.PictureFolder, name))) Fail("cannot save {}", name);
}

void Portraits(Session& session, const Words& words) {
    constexpr float Bearings[] = {12, 125};
    constexpr int Width = PortraitHeight * 7 / 8;
    const int count = static_cast<int>(words.size()) - 1;
    render::Image sheet(Width * count, PortraitHeight * std::size(Bearings));
    // The sitting ends with each turn of the loop, so the figures stand in the studio one at a
    // time.
    for (int column = 0; column < count; ++column) {
        const Sitting sitting(session, words[column + 1]);
        for (int row = 0; const float bearing : Bearings) {
            Paste(sitting.Picture(bearing, 1.25f, Width, PortraitHeight), sheet, column, row++);
        }
    }
    Save(session, sheet, words[0]);
}

void Strips(Session& session, const Words& words) {
    const Sitting sitting(session, words[1]);
    anim::Animator& animator = sitting.Animator();
    std::vector<std::string> clips = animator.ClipNames();
    // Clips keep the animator's order, whatever the order of the patterns, and a clip that fits
    // several patterns still gets one row.
    std::erase_if(clips, [&](const std::string& clip) {
        const auto fits = [&](const std::string& pattern) { return engine::MatchesPattern(clip, pattern); };
        return std::none_of(words.All.begin() + 2, words.All.end(), fits);
    });
    if (clips.empty()) Fail("{} has no such clip", words[1]);

    render::Image sheet(FrameSide * FramesInStrip, FrameSide * static_cast<int>(clips.size()));
    for (int row = 0; const std::string& clip : clips) {
        animator.Play(clip);
        for (int frame = 0; frame < FramesInStrip; ++frame) {
            // The world moves before the picture is taken, so a clip of 0.8 seconds is shown from
            // 0.1 to 0.8 and not at its very start.
            session.World().StepFor(std::min(animator.Length(clip), LongestStrip) / FramesInStrip, FineStep);
            Paste(sitting.Picture(62, 1.3f, FrameSide, FrameSide), sheet, frame, row);
        }
        ++row;
    }
    Save(session, sheet, words[0]);
}

const Register<Command> commands{
    {"portraits", "NAME TEMPLATE...", "Saves a picture of figures, side by side, from the front and from behind",
     Portraits},
    {"strips", "NAME TEMPLATE CLIP...", "Saves a picture with a row of frames for each clip that fits, such as WALK_*",
     Strips},
};

}  // namespace
}  // namespace kdtool
