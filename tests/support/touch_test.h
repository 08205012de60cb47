/*
 * Builds a canvas from template text and plays one finger on it. Show must come first, as it makes
 * the Root in which Part and Centre look up names. A world step follows each press, move and
 * release, so that each is met by a frame of its own.
 */
#pragma once

#include "engine/scene/device.h"
#include "engine/scene/input.h"
#include "engine/ui/queries.h"
#include "support/world_test.h"

/// A test that touches a canvas whose units are screen pixels.
class TouchTest : public WorldTest {
protected:
    void Show(const std::string& children) {
        engine::Device::Get().ScreenSize = {1920, 1080};
        Root = Make("{Canvas: , children: [" + children + "]}");
        World.StepFor(0.05f);
    }

    template <class T>
    T& Part(std::string_view name) const {
        // Finds inactive parts too, so that a test can ask about what is hidden.
        return *Root->Find(name, engine::Search::IncludeInactive)->Get<T>();
    }

    engine::Vec2 Centre(std::string_view name) const { return ui::ScreenBounds(*Root->Find(name)).Centre(); }

    void Press(engine::Vec2 point) {
        engine::Input::Get().Press(0, point);
        World.Step();
    }

    void Release() {
        engine::Input::Get().Release(0);
        World.Step();
    }

    void Tap(engine::Vec2 point) {
        Press(point);
        Release();
    }

    void Drag(engine::Vec2 from, engine::Vec2 by) {
        constexpr int Steps = 10;
        Press(from);
        for (int step = 1; step <= Steps; ++step) {
            // Reckoned from the start and not from the last point: a drag by 100 goes to 10, 20
            // and so on, and ends at exactly 100.
            engine::Input::Get().Move(0, from + by * (static_cast<float>(step) / Steps));
            World.Step();
        }
        Release();
    }

    engine::Handle<engine::Object> Root;
};
