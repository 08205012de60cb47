/*
 * Gives each live entity a slot and a generation, so that a handle kept after its target is
 * destroyed no longer matches and reads as empty.
 */
#include "engine/scene/handle.h"

#include "engine/core/log.h"

namespace engine {
namespace {

std::vector<uint32_t> freeSlots;

}  // namespace

std::vector<Entity::Slot> Entity::Slots;

Entity::Entity() {
    if (freeSlots.empty()) {
        freeSlots.push_back(static_cast<uint32_t>(Slots.size()));
        // Generations start at 1, because Find takes 0 to mean no entity.
        Slots.push_back({nullptr, 1});
    }
    Identity = {freeSlots.back(), Slots[freeSlots.back()].Generation};
    freeSlots.pop_back();
    Slots[Identity.Slot].Occupant = this;
}

Entity::~Entity() {
    Slots[Identity.Slot] = {nullptr, Identity.Generation + 1};
    freeSlots.push_back(Identity.Slot);
}

EmptyHandleError::EmptyHandleError() : std::logic_error("an empty handle was used" + CallTrail()) {}

}  // namespace engine
