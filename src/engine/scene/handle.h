#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/read.h"

namespace engine {

struct EntityId {
    uint32_t Slot = 0;
    uint32_t Generation = 0;

    bool operator==(const EntityId&) const = default;
};

/// An object or a component: something that a Handle can refer to.
class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    EntityId Id() const { return Identity; }

    /// Null once it is destroyed.
    static Entity* Find(EntityId id) {
        return id.Generation != 0 && Slots[id.Slot].Generation == id.Generation ? Slots[id.Slot].Occupant : nullptr;
    }

protected:
    Entity();

private:
    struct Slot {
        Entity* Occupant;
        uint32_t Generation;
    };

    static std::vector<Slot> Slots;
    EntityId Identity;
};

/// Thrown when an empty handle is used. The engine logs it, with its place, and ends the callback that it came from.
class EmptyHandleError : public std::logic_error {
public:
    EmptyHandleError();
};

namespace detail {

using EntityPicker = Entity* (*)(Object&);

/// What a reference in a template names. A name with '*' gives every match when `several` is set.
std::vector<Entity*> ResolveReference(const Node& reference, const ReadContext& context, EntityPicker pick,
                                      bool several);

/// `Holder` is Object, which is not complete yet.
template <class T, class Holder>
Entity* Pick(Holder& object) {
    if constexpr (std::is_same_v<T, Holder>) {
        return &object;
    } else {
        return object.template Get<T>().Get();
    }
}

}  // namespace detail

/// Refers to an object or component without owning it, and reads as empty once that is destroyed. Keep handles, never
/// pointers, from one frame to the next. T may be incomplete wherever the handle is only stored or tested.
///
/// As a field it must be bound by its template, if only to `none`; OptionalHandle may be left out.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <class U>
    requires std::convertible_to<U*, T*> Handle(U* target) : Target(target), Id(target ? target->Id() : EntityId()) {}
    template <class U>
    requires std::derived_from<U, Entity> && std::convertible_to<U*, T*> Handle(U& target) : Handle(&target) {}
    template <class U>
    requires(!std::is_same_v<U, T> && std::convertible_to<U*, T*>) Handle(const Handle<U>& other)
        : Handle(other.Get()) {}

    /// Null when empty.
    T* Get() const { return Entity::Find(Id) ? Target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!Get()) throw EmptyHandleError();
        return *Target;
    }

    /// Empty unless the target is a U.
    template <class U>
    Handle<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    // As a field

    static constexpr bool Required = true;

    void Read(const Node& reference, const ReadContext& context) {
        *this = static_cast<T*>(detail::ResolveReference(reference, context, detail::Pick<T, Object>, false).front());
    }

    template <class H>
    static void ReadAll(const Node& reference, const ReadContext& context, std::vector<H>& handles) {
        for (Entity* found : detail::ResolveReference(reference, context, detail::Pick<T, Object>, true)) {
            handles.emplace_back(static_cast<T*>(found));
        }
    }

    void Remap(const CloneMap& copies) {
        if (const auto copy = copies.find(Get()); copy != copies.end()) *this = static_cast<T*>(copy->second);
    }

private:
    T* Target = nullptr;
    EntityId Id;
};

template <class T>
class OptionalHandle : public Handle<T> {
public:
    using Handle<T>::Handle;
    OptionalHandle(const Handle<T>& handle) : Handle<T>(handle) {}

    static constexpr bool Required = false;
};

}  // namespace engine
