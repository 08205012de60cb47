#include "engine/ui/canvas.h"

#include "engine/scene/device.h"
#include "engine/ui/layout.h"
#include "engine/ui/paint/painter.h"
#include "engine/ui/pointer.h"

namespace ui {

REGISTER_COMPONENT(Canvas)

namespace {

constexpr Vec2 DesignSize{1920, 1080};

bool IsOutermost(const Canvas& canvas) {
    const auto parent = canvas.Owner().Parent();
    return !parent || !parent->GetInParents<Canvas>();
}

}  // namespace

void Canvas::OnEnable() {
    Canvases::Get().Live.push_back(this);
    Arrange();
}

void Canvas::OnDisable() {
    std::erase(Canvases::Get().Live, this);
}

void Canvas::Arrange() {
    if (!World && IsOutermost(*this)) {
        const Vec2 screen = engine::Device::Get().ScreenSize;
        const float scale = std::min(screen.x / DesignSize.x, screen.y / DesignSize.y);
        Rect& frame = Frame();
        frame.AnchorMin = frame.AnchorMax = {};
        frame.Size = screen / scale;
        frame.SetPosition(screen / 2.f);
        Owner().SetLocalScale(engine::Vec3(scale));
    }
    UpdateLayout(Owner());
}

Canvases::Canvases() {
    engine::SystemOf<Pointers>();
    Painter::Install();
}

std::vector<Canvas*> Canvases::OnScreen() const {
    std::vector<Canvas*> canvases = Live;
    std::erase_if(canvases, [](const Canvas* canvas) { return canvas->World; });
    std::ranges::stable_sort(canvases, {}, &Canvas::Order);
    return canvases;
}

std::vector<Canvas*> Canvases::InWorld() const {
    std::vector<Canvas*> canvases = Live;
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->World; });
    return canvases;
}

void Canvases::Step(engine::Phase phase) {
    if (phase != engine::Phase::Present) return;
    for (Canvas* canvas : OnScreen()) {
        if (IsOutermost(*canvas)) canvas->Arrange();
    }
}

namespace {

/// True when a size has changed.
bool RunArrangers(engine::Object& object) {
    bool resized = false;
    // By index, since an arranger may give its object a Rect.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        auto* arranger = dynamic_cast<Arranger*>(object.Components()[i]);
        if (arranger && arranger->IsEnabled()) resized |= arranger->Arrange();
    }
    return resized;
}

}  // namespace

void UpdateLayout(engine::Object& object) {
    if (!object.IsActiveSelf()) return;
    if (const auto rect = object.Get<Rect>()) rect->Place();

    // Children first, since a list's size comes from theirs; and again if it then changed any size.
    for (engine::Object* child : object.Children()) UpdateLayout(*child);
    if (!RunArrangers(object)) return;
    Rect::Of(object).Place();
    for (engine::Object* child : object.Children()) UpdateLayout(*child);
}

}  // namespace ui
