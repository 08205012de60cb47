#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/system.h"

namespace engine {

/// One started routine and what it waits for.
struct RoutineRun {
    RoutineRun(Component& owner, Routine routine);
    void Resume();

    Handle<Component> Owner;
    Routine Outermost;
    std::coroutine_handle<> Innermost;
    Delay Wait{};
    int WaitingSinceFrame = 0;
    bool Ended = false;
};

/// Keeps the running routines and resumes them in the order in which they started.
class Scheduler : public System {
public:
    RoutineHandle Start(Component& owner, Routine routine);
    void Step(Phase phase) override;

private:
    std::vector<std::shared_ptr<RoutineRun>> Runs;
};

}  // namespace engine
