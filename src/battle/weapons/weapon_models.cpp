#include "battle/weapons/weapon_models.h"

#include "foundation/debug.h"

namespace {

struct ModelRange {
    std::string_view Name;
    int First;
    int Count;
};

ModelRange RangeOf(eWeaponGroupType group) {
    switch (group) {
        case eWeaponGroupType::WGT_AR: return {"AR", 1000, 12};
        case eWeaponGroupType::WGT_SG: return {"SG", 2000, 12};
        case eWeaponGroupType::WGT_MG: return {"MG", 3000, 12};
        default: return {"Defence", 4000, 4};
    }
}

}  // namespace

std::map<int, engine::Handle<engine::Object>> FindWeaponModels(const engine::Object& holder, std::string_view prefix,
                                                               std::initializer_list<eWeaponGroupType> groups) {
    std::map<int, engine::Handle<engine::Object>> models;
    for (const eWeaponGroupType group : groups) {
        const ModelRange range = RangeOf(group);
        for (int number = range.First; number < range.First + range.Count; ++number) {
            const auto model = holder.Find(engine::Format("{0}{1}", prefix, number), engine::Search::IncludeInactive);
            if (model) {
                models.emplace(number, model);
            } else {
                Debug::LogErrorFormat("{0} 무기 빠졌다 : {1}", range.Name, number);
            }
        }
    }
    return models;
}
