/*
 * Checks the life of objects and components by the order in which things happen. A Tracer
 * component writes a line to a shared list at each callback, and a test compares that list after
 * making, activating or destroying objects. Creating and enabling happen at once, while starting,
 * updating and the actual destruction wait for a step of the world, so where a test calls Step
 * matters as much as what it calls. Other tests cover handles, cloning, template errors, scene
 * loading, poses and touches.
 */
#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/scene/event.h"
#include "engine/scene/input.h"
#include "engine/scene/scenes.h"
#include "support/world_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Shared by all tracers, as the order between objects is what is tested. The fixture empties it
// before each test.
std::vector<std::string> trace;

// The gap in the values lets a test tell a conversion by value from one by position: 5 is Angry,
// though it is the second name.
ENUM(Mood, Calm, Angry = 5)

class Tracer : public Component {
public:
    void Note(std::string_view what) const { trace.push_back(fmt::format("{} {}", Owner().Name(), what)); }
    void Feel(Mood mood) { Note(EnumName(mood)); }
    void Vanish() { Destroy(Owner()); }

    // Waits inside a nested routine, so the outer one resumes only when the inner one has ended.
    Routine Steps(float wait) {
        Note("begins");
        co_await Inner(wait);
        Note("ends");
    }

    // Stopping and destroying take effect around the running code: it goes on to its next
    // co_await, so "stopped" is noted, and is not resumed after that.
    Routine StopsItself() {
        StopRoutines();
        Vanish();
        Note("stopped");
        co_await NextFrame();
        Note("never");
    }

    // Off by default, or each step would add a line to the trace.
    bool NotesUpdates = false;

private:
    Routine Inner(float wait) { co_await Seconds(wait); }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override {
        if (NotesUpdates) Note("update");
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    // Fields listed here can be set from a template. Methods listed here can be called by name,
    // from an event binding or a broadcast.
    FIELDS(NotesUpdates)
    METHODS(Feel, Vanish)
};
REGISTER_COMPONENT(Tracer)

class Panel : public Tracer {
public:
    // A plain handle must be set by the template, or making the object fails. An OptionalHandle or
    // a list may stay empty.
    Handle<Object> Title;
    OptionalHandle<Tracer> Extra;
    std::vector<Handle<Tracer>> Cells;
    Event<int> OnPick;
    FIELDS(Title, Extra, Cells, OnPick)

private:
    // Uses Title in each update only so that an empty handle is noticed. It replaces the tracer's
    // Update, so NotesUpdates has no effect on a Panel.
    void Update() override { Title->Name(); }
};
REGISTER_COMPONENT(Panel, Tracer)

class SceneTest : public WorldTest {
protected:
    SceneTest() { trace.clear(); }
    // Returns the notes and leaves the list empty, so each check sees only what happened since the
    // last one.
    static std::vector<std::string> Taken() { return std::exchange(trace, {}); }

    // Steps once so that the tracer has started, then drops the notes of its creation. Tests begin
    // with an empty trace.
    Handle<Tracer> MakeTracer() {
        const Handle<Tracer> tracer = Make("{name: a, Tracer: }")->Get<Tracer>();
        World.Step();
        Taken();
        return tracer;
    }
};

TEST_F(SceneTest, CallbacksFollowActivation) {
    const auto a = Make("{name: a, Tracer: {NotesUpdates: true}, children: [{name: b, active: false, Tracer: }]}");
    EXPECT_THAT(Taken(), ElementsAre("a create", "a enable"));
    // An inactive object gets no callbacks, not even create, and a plain search does not find it.
    EXPECT_FALSE(Find("b"));
    World.Step();
    EXPECT_THAT(Taken(), ElementsAre("a start", "a update"));

    Find("a/b", Search::IncludeInactive)->SetActive(true);
    // Hidden again before any step, b was enabled but never reached its start. It starts in the
    // step below, once a is shown again.
    a->SetActive(false);
    World.Step();
    EXPECT_THAT(Taken(), ElementsAre("b create", "b enable", "a disable", "b disable"));

    a->SetActive(true);
    Destroy(a);
    // Destroy only marks the object. The handle stays valid through the step, in which a still
    // updates, and is empty after it.
    EXPECT_TRUE(a);
    World.Step();
    EXPECT_FALSE(a);
    EXPECT_THAT(Taken(), ElementsAre("a enable", "b enable", "b start", "a update", "a disable", "a destroy",
                                     "b disable", "b destroy"));
}

TEST_F(SceneTest, AHandleStaysEmptyWhenItsSlotIsReusedAndItsUseIsReportedWithItsPlace) {
    const auto panel = Make("{name: p, Panel: {Title: t}, children: [{name: t}]}")->Get<Panel>();
    Destroy(panel->Title);
    World.Step();
    // The new object may take the slot that t has left. The old handle must stay empty and not
    // refer to the newcomer.
    NewObject("successor");
    EXPECT_FALSE(panel->Title);

    LogCapture log;
    // This update uses the empty handle. The one error names the component and object, and also
    // the source file where the handle was used.
    World.Step();
    ASSERT_THAT(log.Errors, ElementsAre(HasSubstr("Panel on p: an empty handle")));
    EXPECT_THAT(log.Errors[0], HasSubstr("scene_test.cpp:"));
}

TEST_F(SceneTest, RoutinesWaitInScaledTimeAndEndWithTheirObject) {
    const auto tracer = MakeTracer();
    // At half speed, a wait of 0.5 takes a full second of stepping: it still holds after 0.98 and
    // ends with the next step.
    Time::SetScale(0.5f);
    const RoutineHandle routine = tracer->Run(tracer->Steps(0.5f));
    World.StepFor(0.98f);
    EXPECT_THAT(Taken(), ElementsAre("a begins"));
    World.Step();
    EXPECT_THAT(Taken(), ElementsAre("a ends"));
    EXPECT_FALSE(routine.IsRunning());

    tracer->Run(tracer->Steps(0.1f));
    // Disabling the object ends its routines for good. Showing it again does not resume them, so
    // no "ends" follows.
    tracer->Owner().SetActive(false);
    tracer->Owner().SetActive(true);
    World.StepFor(1);
    EXPECT_THAT(Taken(), ElementsAre("a begins", "a disable", "a enable"));
}

TEST_F(SceneTest, AnObjectCanBeDestroyedFromItsOwnRoutineOrMessage) {
    auto tracer = MakeTracer();
    tracer->Run(tracer->StopsItself());
    World.StepFor(0.1f);
    EXPECT_THAT(Taken(), ElementsAre("a stopped", "a disable", "a destroy"));

    tracer = MakeTracer();
    // The object is destroyed only in the next step, so a second broadcast can still be sent to
    // it. A name that no method answers to is ignored.
    tracer->Owner().Broadcast("Vanish");
    tracer->Owner().Broadcast("Unheard");
    World.Step();
    EXPECT_FALSE(tracer);
}

TEST_F(SceneTest, ACloneRefersIntoItselfAndKeepsTemplateBindings) {
    const auto root = Make(R"(
name: root
Tracer:
children:
  - name: p
    Panel: {Title: t, Extra: root, Cells: Cell_*, OnPick: [Cell_2.Feel, root.Feel(Calm), t.SetActive(false)]}
    children: [{name: t}, {repeat: 2, name: Cell_$n, Tracer: }]
)");
    const Handle<Panel> copy = Clone(*root->GetInChildren<Panel>(), root);
    ASSERT_EQ(copy->Cells.size(), 2u);
    EXPECT_TRUE(copy->Cells[1]->Owner().IsWithin(copy->Owner()));
    // Extra points outside the cloned part, so the copy keeps the same target. Title and Cells
    // point inside it and are turned to the copy's own objects.
    EXPECT_EQ(copy->Extra, root->Get<Tracer>());

    Taken();
    // Cell_2.Feel receives the event's 5, which becomes Angry. The call on root has its own
    // argument, so the 5 is not used there.
    copy->OnPick(5);
    EXPECT_THAT(Taken(), ElementsAre("Cell_2 Angry", "root Calm"));
    EXPECT_FALSE(copy->Title->IsActive());
    // The search skips inactive objects, so the t it finds is the original's, which the copy's
    // event did not hide.
    EXPECT_TRUE(root->Find("t"));
}

TEST_F(SceneTest, ABrokenTemplateGivesOneErrorWithFileLineAndField) {
    const std::pair<const char*, const char*> cases[] = {
        {"name: a\nTracr: {}", "test:2: unknown component 'Tracr'"},
        {"name: a\nTracer:\n  Notes: 1", "test:3: unknown field 'Notes'"},
        {"name: a\nTracer: {NotesUpdates: often}",
         "test:2: expected true or false, not 'often', in field 'NotesUpdates'"},
        {"name: a\nPanel: {}", "test:2: required but not set: Title"},
        {"name: a\nPanel: {Title: gone}", "test:2: there is no object 'gone'"},
        {"name: a\nPanel: {Title: self, OnPick: Fly}", "test:2: no component above lists the method 'Fly'"},
    };
    for (const auto& [yaml, message] : cases) {
        LogCapture log;
        EXPECT_FALSE(Make(yaml));
        EXPECT_THAT(log.Errors, ElementsAre(HasSubstr(message)));
    }
    // A broken template leaves nothing behind: no half-made objects, and no callback has run.
    EXPECT_TRUE(RootObjects().empty());
    EXPECT_TRUE(trace.empty());
}

TEST_F(SceneTest, AnAsynchronousLoadHoldsUntilAllowedAndSparesKeptObjects) {
    TestContent content;
    content.Write("scenes/Next.yaml", "children: [{name: fresh}]");
    const Handle<Object> old = NewObject("old"), kept = NewObject("kept");
    KeepAcrossScenes(*kept);
    Scenes::Get().Loaded.Subscribe(kept, [](const std::string& name) { trace.push_back(name); });

    const auto load = Scenes::Get().LoadAsync("Next");
    load->AllowActivation = false;
    World.StepFor(1);
    // Loading halts at 0.9 until activation is allowed, however long it waits, and the old scene
    // stays alive meanwhile.
    EXPECT_EQ(load->Progress, 0.9f);
    EXPECT_TRUE(old);

    load->AllowActivation = true;
    World.Step();
    EXPECT_TRUE(load->Done && kept && Find("fresh"));
    EXPECT_FALSE(old);
    EXPECT_THAT(Taken(), ElementsAre("Next"));
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPose) {
    const auto parent =
        Make("{position: [1, 2, 3], rotation: [0, 90, 0], scale: 2, children: [{position: [0, 0, 1]}]}");
    const auto child = parent->Child(0);
    // The local offset of 1 along z doubles by the scale and turns to x, so the child stands at 1
    // + 2 = 3.
    EXPECT_LT(glm::distance(child->Position(), Vec3(3, 2, 3)), 1e-5f);
    child->SetParent(Make("{position: [5, 0, 0], rotation: [30, 10, 0]}"));
    EXPECT_LT(glm::distance(child->Position(), Vec3(3, 2, 3)), 1e-5f);
    EXPECT_LT(glm::distance(child->Forward(), AxisRight), 1e-5f);
}

TEST_F(SceneTest, ShowOnlyLeavesOneOfASetShownAndAnIndexOutsideHidesThemAll) {
    const auto row = Make("{children: [{name: a}, {name: b}, {name: c}]}");
    const std::vector<Handle<Object>> cells{row->Child(0), row->Child(1), row->Child(2)};
    const auto shown = [&] {
        std::string names;
        for (const Handle<Object>& cell : cells) names += cell->IsActiveSelf() ? cell->Name() : "-";
        return names;
    };
    ShowOnly(cells, 1);
    EXPECT_EQ(shown(), "-b-");
    ShowOnly(cells, 2);
    EXPECT_EQ(shown(), "--c");
    for (const int outside : {-1, 3}) {
        // Shows one first, so that the call with an index outside has something to hide.
        ShowOnly(cells, 0);
        ShowOnly(cells, outside);
        EXPECT_EQ(shown(), "---");
    }
}

TEST_F(SceneTest, AQuickTapStillHasAFrameForEachPhase) {
    Input& input = Input::Get();
    // All three arrive before a single step. They are handed out one phase per frame, so none is
    // lost, and the touch is gone in the fourth.
    input.Press(1, {10, 10});
    input.Move(1, {15, 10});
    input.Release(1);
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}) {
        World.Step();
        ASSERT_EQ(input.Touches().size(), 1u);
        EXPECT_EQ(input.Touches()[0].Phase, phase);
    }
    World.Step();
    EXPECT_TRUE(input.Touches().empty());
}

}  // namespace
}  // namespace engine
