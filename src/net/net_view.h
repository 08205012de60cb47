#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/scene/event.h"
#include "server/rooms/value.h"

/// The values as those types; nothing unless their number and each type fit.
template <class... Types>
std::optional<std::tuple<Types...>> Unpack(const rooms::Values& values) {
    if (values.size() != sizeof...(Types)) return std::nullopt;
    [[maybe_unused]] auto check = values.begin(), take = values.begin();
    if (!(std::holds_alternative<Types>(*check++) && ...)) return std::nullopt;
    return std::tuple<Types...>{std::get<Types>(*take++)...};
}

/// Ties an object to its twin on the other device. On an object that was made locally it does nothing.
class NetView : public engine::Component {
public:
    /// Raised on both devices with the creation data, after the object's OnCreate.
    engine::Event<const rooms::Values&> Instantiated;

    bool IsShared() const { return Number.has_value(); }
    /// This device made it.
    bool IsMine() const { return Mine; }

    /// Calls the twin's receiver of that name.
    void Call(std::string name, rooms::Values arguments = {}) const;
    /// Sets a receiver: `On<Vec3, int>("Name", [](Vec3, int) {...})`. A call with other arguments is dropped.
    template <class... Types, class Receiver>
    void On(std::string name, Receiver receiver) {
        Receivers[std::move(name)] = [receiver](const rooms::Values& values) {
            if (const auto arguments = Unpack<Types...>(values)) std::apply(receiver, *arguments);
        };
    }
    /// Destroys the object on both devices. Only for its maker.
    void NetworkDestroy();
    /// Destroys it wherever it was made: at once when local, through the room when this device made it, and
    /// otherwise by asking the maker with a "Network_Destroy" call, so that the object goes when the room says so.
    void DestroyEverywhere();

    // For the room

    void Attach(int number, bool mine, const rooms::Values& data) {
        Number = number;
        Mine = mine;
        Instantiated(data);
    }
    void Receive(const std::string& name, const rooms::Values& arguments) const {
        if (const auto receiver = Receivers.find(name); receiver != Receivers.end()) receiver->second(arguments);
    }

private:
    std::optional<int> Number;
    bool Mine = false;
    std::map<std::string, std::function<void(const rooms::Values&)>> Receivers;
};

/// How many active objects with a T are twins of objects that the other device made: what it has in play here.
template <class T>
int CountMirrored() {
    int count = 0;
    for (engine::Object* root : engine::RootObjects()) {
        if (!root->IsActive() || !root->Get<T>()) continue;
        const engine::Handle<NetView> view = root->Get<NetView>();
        count += view && view->IsShared() && !view->IsMine();
    }
    return count;
}

/// The room that this device is in.
namespace CurrentRoom {

bool IsConnected();
/// 0 outside a room. An opponent whom the server has not heard from for a while does not count until he is heard again.
int PlayerCount();
/// Empty outside a room.
std::string Name();
const rooms::Properties& Properties();
/// In one update, which takes effect when the server has confirmed it.
void SetProperties(rooms::Properties changes);
/// The first value written stands.
void SetOnce(const std::string& key, rooms::Value value);

/// Nothing when the key is absent or holds another type.
template <class T>
std::optional<T> Get(const std::string& key) {
    const auto entry = Properties().find(key);
    const T* value = entry == Properties().end() ? nullptr : std::get_if<T>(&entry->second);
    return value ? std::optional(*value) : std::nullopt;
}

}  // namespace CurrentRoom
