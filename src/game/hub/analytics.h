#pragma once

#include "engine/core/text_format.h"
#include "game/service_links.h"

/// Sends the analytics event that `name` gives when formatted with the arguments.
template <class... Args>
void Report(std::string_view name, const Args&... arguments) {
    HubServices().Analytics(engine::Format(name, arguments...));
}

// Early levels and stages are all reported, later ones only now and then.

constexpr bool IsReportedLevel(int level) {
    return level <= 10 || level % 5 == 0;
}

constexpr bool IsReportedStage(int stageIdx) {
    return stageIdx <= 50 || stageIdx % 10 == 0;
}

/// By its number within the defense mode, from 1.
constexpr bool IsReportedDefenseStage(int number) {
    return number <= 30 || number % 10 == 0;
}
