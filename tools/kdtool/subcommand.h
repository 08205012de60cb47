#pragma once

#include <map>
#include <string>

#include "kdtool/registry.h"
#include "kdtool/session.h"

namespace kdtool {

struct Invocation {
    SessionOptions Session;                     ///< From the options that every subcommand has.
    std::map<std::string, std::string> Values;  ///< The subcommand's own, by name.
};

/// A subcommand fails by throwing or by logging an error.
struct Subcommand {
    struct Option {
        std::string Name;  ///< "--stages", or "SCRIPT" for one that is required and given by position.
        std::string Help;
        std::string Default;
    };

    std::string_view Name;
    std::string_view Help;
    std::vector<Option> Options;
    void (*Run)(const Invocation&);
};

}  // namespace kdtool
