#include "engine/ui/canvas.h"

#include <typeinfo>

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

/// As object.Get<Rect>(), without a handle: layout asks this of every object at every frame.
Rect* RectOn(const engine::Object& object) {
    for (engine::Component* component : object.Components()) {
        if (typeid(*component) == typeid(Rect)) return static_cast<Rect*>(component);
    }
    return nullptr;
}

/// True when a size has changed.
bool RunArrangers(engine::Object& object, Rect* rect) {
    bool resized = false;
    if (rect) {
        for (const engine::Handle<Arranger>& handle : rect->Arrangers()) {
            Arranger& arranger = *handle;
            if (arranger.IsEnabled()) resized |= arranger.Arrange();
        }
        return resized;
    }
    // With no Rect to keep them, they are looked for each time; by index, since an arranger may give its object one.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        auto* arranger = dynamic_cast<Arranger*>(object.Components()[i]);
        if (arranger && arranger->IsEnabled()) resized |= arranger->Arrange();
    }
    return resized;
}

/// `above` is the area of the nearest rectangle above the object. The walk hands it down, so that no rectangle climbs
/// the tree to find it.
void LayOut(engine::Object& object, const Box& above) {
    if (!object.IsActiveSelf()) return;
    const auto place = [&](Rect* rect) {
        if (rect) rect->PlaceWithin(above);
        const Box area = rect ? rect->AreaWithin(above) : above;
        for (engine::Object* child : object.Children()) LayOut(*child, area);
    };

    // Children first, since a list's size comes from theirs; and again if it then changed any size.
    Rect* const rect = RectOn(object);
    place(rect);
    if (RunArrangers(object, rect)) place(&Rect::Of(object));
}

}  // namespace

void UpdateLayout(engine::Object& object) {
    LayOut(object, Rect::AreaAbove(object));
}

}  // namespace ui
