#pragma once

#include <functional>

#include "kdtool/registry.h"

namespace kdtool {

/// One part of `kdtool check`. It runs in an empty world, and logs an error, with file and line, for each fault.
struct Check {
    std::string_view Name;
    void (*Run)();
};

/// Logs what `inspect` throws, so that a check can go on to its next file.
void Inspect(const std::function<void()>& inspect);

/// One more than the highest key of the texts in that folder of content/texts, such as "ui".
int NextFreeTextKey(std::string_view folder);

}  // namespace kdtool
