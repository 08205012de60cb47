/*
 * Turns the source text of field lists and enumerations into names. The names are views into that
 * text, which must outlive an EnumTable.
 */
#include "engine/core/reflect.h"

#include "engine/core/strings.h"

namespace engine {

std::vector<std::string_view> SplitNames(std::string_view list) {
    std::vector<std::string_view> names;
    for (const std::string_view piece : Split(list, ',')) {
        if (!Trim(piece).empty()) names.push_back(Trim(piece));
    }
    return names;
}

EnumTable::EnumTable(std::string_view source) {
    int next = 0;
    for (const std::string_view member : SplitNames(source)) {
        const size_t equals = member.find('=');
        // An explicit value restarts the count, so "A, B = 5, C" gives 0, 5 and 6. Anything but a
        // plain decimal integer makes value() throw.
        if (equals != member.npos) next = ParseNumber<int>(Trim(member.substr(equals + 1))).value();
        All.push_back({Trim(member.substr(0, equals)), next++});
    }
}

std::string_view EnumTable::NameOf(int value) const {
    for (const Member& member : All) {
        if (member.Value == value) return member.Name;
    }
    return {};
}

std::optional<int> EnumTable::ValueOf(std::string_view name) const {
    for (const Member& member : All) {
        if (member.Name == name) return member.Value;
    }
    return {};
}

}  // namespace engine
