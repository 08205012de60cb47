/*
 * Begins the scenery's light on a thread of its own, lists its lamps and halos for drawing, and
 * builds the baked scenery on demand. Start places the model's attachments under the owner and
 * launches the light; the first call of Baked takes that result if the settings still match, and
 * otherwise calls KeptLight with the new ones.
 */
#include "engine/render/scenery.h"

#include <cstring>
#include <future>

#include "engine/core/bake_cache.h"
#include "engine/render/bake/lightmap.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame.h"
#include "engine/render/gpu/baked_scenery.h"
#include "engine/scene/template.h"

namespace render {

using engine::Vec3;

REGISTER_COMPONENT(Scenery)

namespace {

const std::string HaloPicture = "glow";

void AddHalo(DrawList& list, const Lamp& lamp, float power) {
    constexpr float Strength = 0.6f, Forward = 0.4f;  // Drawn ahead of the lamp, so that its housing does not cut it.
    const Vec3 centre = lamp.Position + engine::Normalized(list.From.Eye - lamp.Position) * lamp.Halo * Forward;
    // Scales the brightest channel to 1, so a colour of (4, 2, 1) gives (1, 0.5, 0.25); strength
    // shows only in the alpha, which stops at 0.6.
    const Vec3 hue = lamp.Color / std::max({lamp.Color.r, lamp.Color.g, lamp.Color.b});
    list.Sprites.push_back(
        {&HaloPicture,
         SpriteDraw::Around(centre, list.From.Right * lamp.Halo / 2.f, list.From.Up * lamp.Halo / 2.f),
         {hue, Strength * std::min(power, 1.f)},
         1});
}

}  // namespace

const Model& Scenery::Built() {
    // Changing the model's path after the first load has no effect, since the pointer is kept.
    if (!Cached) Cached = &LoadModel(Model);
    return *Cached;
}

/// The light as it was begun with these settings. Letting it go waits for it.
struct Scenery::LightAhead {
    BakeSettings Settings;
    std::future<BakedLight> Light;
};

void Scenery::Start() {
    for (const Attachment& attachment : Built().Attachments) {
        const auto placed = engine::Instantiate(attachment.Template, attachment.Position, {}, Owner());
        if (placed) placed->SetLocalScale(Vec3(attachment.Scale));
    }
    if (!IsDeviceOpen() || !engine::bakes::Folder()) return;
    const BakeSettings settings = LightSettings({ViewFrom, ViewTo}, Light);
    // Built() runs on the calling thread while the lambda is made, and the settings are copied, so
    // the new thread never touches this component.
    Ahead = std::make_shared<LightAhead>(LightAhead{
        settings, std::async(std::launch::async, [&model = Built(), settings] { return KeptLight(model, settings); })});
}

void Scenery::AddTo(DrawList& list) {
    list.Places.push_back(this);
    for (const Lamp& lamp : Built().Lamps) {
        list.BakedLights.push_back({lamp.Position, lamp.Color * Light.LampPower, lamp.Range});
        // Only the halo depends on the view: a lamp out of sight can still light what is visible.
        if (lamp.Halo > 0 && list.From.Sees(lamp.Position, lamp.Halo)) AddHalo(list, lamp, Light.LampPower);
    }
}

BakedScenery& Scenery::Baked() {
    if (Bake) return *Bake;
    // The light begun at the start serves unless the place's light has been changed since.
    const std::shared_ptr<LightAhead> ahead = std::exchange(Ahead, {});
    Bake = std::make_shared<BakedScenery>(
        Built(), Bounds{ViewFrom, ViewTo}, Light, [&](const render::Model& model, const BakeSettings& settings) {
            const bool same = ahead && std::memcmp(&ahead->Settings, &settings, sizeof settings) == 0;
            // get() waits for the thread and rethrows what it threw. It works once per future,
            // which is why Ahead was emptied above.
            return same ? ahead->Light.get() : KeptLight(model, settings);
        });
    return *Bake;
}

}  // namespace render
