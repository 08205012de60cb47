#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

namespace kdtool {

/// The subcommands, script commands, script values or checks. Each registers itself from its own file:
///     const Register<Check> sheets{{"sheets", CheckSheets}};
template <class Entry>
struct Register {
    Register(std::initializer_list<Entry> entries) {
        All().insert(All().end(), entries);
        std::ranges::sort(All(), {}, &Entry::Name);
    }

    static std::vector<Entry>& All() {
        static std::vector<Entry> entries;
        return entries;
    }

    static const Entry* Find(std::string_view name) {
        const auto found = std::ranges::find(All(), name, &Entry::Name);
        return found == All().end() ? nullptr : &*found;
    }
};

}  // namespace kdtool
