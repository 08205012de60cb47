#include "net/shared_scene.h"
#include "game/covers.h"

#include "engine/core/log.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "engine/scene/time.h"
#include "foundation/resmanager.h"
#include "foundation/sound.h"
#include "net/shared_director.h"
#include "platform/room/client.h"

using platform::RoomClient;

namespace {

/// The director is part of the scene, so no device makes it; the numbers of made objects are higher.
constexpr int DirectorNumber = 0;

}  // namespace

void SharedScene::OnCreate() {
    RoomClient& client = RoomClient::Get();
    client.Joined.Subscribe(this, [this] {
        Arena.clear();
        Objects.clear();
    });
    client.SceneOrdered.Subscribe(this, [this](const std::string& scene) { LoadArena(scene); });
    client.ObjectCreated.Subscribe(this, [this](const rooms::CreateObject& creation) {
        Make(creation.Object, creation.Seat == RoomClient::Get().Room()->Seat, creation.Path, creation.Data);
    });
    client.ObjectDestroyed.Subscribe(this, [this](int number) { Remove(number); });
    client.Called.Subscribe(this, [this](const rooms::RemoteCall& call) { Deliver(call); });
    engine::Scenes::Get().Loaded.Subscribe(this, [this](const std::string& scene) { OnSceneLoaded(scene); });
}

/// A device that comes back loads the arena afresh too: the room then replays every object into it.
void SharedScene::LoadArena(const std::string& scene) {
    if (!protocol::IsArenaScene(scene)) {
        engine::LogWarning("the room names a scene that is no arena");
        return RoomClient::Get().Disconnect();
    }
    Arena = scene;
    Covers().SetBlind(true, 0);
    Sound::instance().StopBGM();
    Resmanager::UnloadAll();
    engine::Time::SetScale(1);
    engine::Scenes::Get().Load(scene);
}

void SharedScene::OnSceneLoaded(const std::string& scene) {
    if (scene != Arena || !RoomClient::Get().Room()) return Arena.clear();
    const engine::Handle<NetView> view = engine::FindComponent<SharedDirector>()->Owner().Get<NetView>();
    Objects[DirectorNumber] = {view, protocol::Kind::Director};
    view->Attach(DirectorNumber, false, {});
    RoomClient::Get().Resume();
}

engine::Handle<engine::Object> SharedScene::Create(std::string_view path, rooms::Values data) {
    const std::optional<int> number = RoomClient::Get().CreateObject(std::string(path), data);
    return number ? Make(*number, true, path, data) : nullptr;
}

engine::Handle<engine::Object> SharedScene::Make(int number, bool mine, std::string_view path,
                                                 const rooms::Values& data) {
    std::erase_if(Objects, [](const auto& entry) { return !entry.second.View; });
    const std::optional<protocol::Kind> kind = protocol::CheckCreation(path, data);
    if (!kind || !Objects.contains(DirectorNumber) || (kind == protocol::Kind::Player && HasPlayer(mine))) {
        engine::LogWarning("a creation that the protocol does not allow was dropped");
        return {};
    }
    const engine::Handle<engine::Object> object = engine::Instantiate(path);
    const engine::Handle<NetView> view = object->Get<NetView>();
    Objects[number] = {view, *kind};
    view->Attach(number, mine, data);
    return object;
}

bool SharedScene::HasPlayer(bool mine) const {
    return std::ranges::any_of(Objects, [mine](const auto& entry) {
        return entry.second.Kind == protocol::Kind::Player && entry.second.View->IsMine() == mine;
    });
}

/// The other device may remove only what it made, and never its player, whom the battle needs to its end.
void SharedScene::Remove(int number) {
    const auto entry = Objects.find(number);
    if (entry == Objects.end()) return;
    const auto [view, kind] = entry->second;
    if (!view || view->IsMine() || kind == protocol::Kind::Player || kind == protocol::Kind::Director) return;
    engine::Destroy(view->Owner());
    Objects.erase(entry);
}

void SharedScene::Deliver(const rooms::RemoteCall& call) {
    const auto entry = Objects.find(call.Object);
    if (entry == Objects.end() || !entry->second.View) return;  // It crossed the object's removal on the way.
    const auto [view, kind] = entry->second;
    if (!protocol::CheckCall(kind, call.Name, call.Arguments, !view->IsMine())) {
        engine::LogWarning("a remote call that the protocol does not allow was dropped");
    } else if (!protocol::OnlyShows(kind, call.Name)) {
        view->Receive(call.Name, call.Arguments);
    } else if (HasRoomForEffect() && Effects.Admits(kind, call.Name, engine::Time::RealNow())) {
        ShowEffect(*view, call);
    }
}

/// However fast they come, no more of his effects are up at once than the cap: it counts what is still there.
bool SharedScene::HasRoomForEffect() {
    std::erase_if(Shown, [](const engine::Handle<engine::Object>& effect) { return !effect; });
    return Shown.size() < protocol::EffectsAtOnce;
}

/// What the call makes is new at the top of the scene.
void SharedScene::ShowEffect(NetView& view, const rooms::RemoteCall& call) {
    const size_t before = engine::RootObjects().size();
    view.Receive(call.Name, call.Arguments);
    const std::vector<engine::Object*>& roots = engine::RootObjects();
    for (size_t i = before; i < roots.size(); ++i) Shown.emplace_back(*roots[i]);
}
