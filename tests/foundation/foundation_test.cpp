/*
 * Exercises the shared helpers: singletons, delegates, the debug log, the resource cache and the
 * events that clips send. Many checks read the captured log, which keeps errors apart from other
 * messages. The debug flag and the resource cache are static, so the fixture sets the flag before
 * each test and clears both afterwards.
 */
#include <gmock/gmock.h>

#include "engine/audio/clip.h"
#include "engine/render/particles.h"
#include "engine/core/log.h"
#include "engine/scene/scenes.h"
#include "foundation/debug.h"
#include "foundation/delegates.h"
#include "foundation/mono_singleton.h"
#include "foundation/resmanager.h"
#include "foundation/sound_relays.h"
#include "support/wav.h"
#include "support/world_test.h"

namespace {

using testing::ElementsAre;

class Manager : public MonoSingleton<Manager> {
public:
    int SetUps = 0;

private:
    // Asks for the instance from within its own set-up, so the singleton has to be known before
    // Initialize runs; otherwise the call would start another set-up. The count shows how often
    // that happened.
    void Initialize() override { ++Manager::instance().SetUps; }
};
REGISTER_COMPONENT(Manager)

/// Asks for the manager while the scene that holds one is still being made.
class EarlyAsker : public engine::Component {
    void OnCreate() override { Manager::instance(); }
};
REGISTER_COMPONENT(EarlyAsker)

class FoundationTest : public WorldTest {
protected:
    FoundationTest() { Debug::bShowDebug = true; }
    ~FoundationTest() override {
        Debug::bShowDebug = false;
        Resmanager::UnloadAll();
    }

    TestContent Content;
    engine::LogCapture Log;
};

// The manager made on demand survives the loading of a scene. The one that the scene brings
// removes its own object and says so, without being set up in place of the first.
TEST_F(FoundationTest, ASingletonIsMadeOnceAndOutlivesScenesAndDuplicates) {
    const engine::Handle<Manager> first = Manager::instance();
    EXPECT_EQ(first->Owner().Name(), "Manager");

    Content.Write("scenes/Next.yaml", "children: [{name: Second, Manager: {}}]");
    engine::Scenes::Get().Load("Next");
    World.StepFor(0.1f);
    EXPECT_EQ(&Manager::instance(), first.Get());
    EXPECT_EQ(first->SetUps, 1);
    EXPECT_FALSE(engine::Find("Second"));
    EXPECT_THAT(Log.Others, ElementsAre("Another instance of Manager is already exist! Destroying self..."));

    engine::Destroy(first->Owner());
    World.Step();
    // A count of 1 here belongs to a new manager, made because the first was destroyed.
    EXPECT_EQ(Manager::instance().SetUps, 1);
}

// Asker is listed before Placed and asks for the manager during creation. The placed one must be
// found and set up then, and not a second time at its own creation. As part of the scene it ends
// with it, and the next request makes a fresh one.
TEST_F(FoundationTest, ASingletonFoundBeforeItsOwnCreationIsSetUpOnceAndEndsWithItsScene) {
    Content.Write("scenes/Early.yaml", "children: [{name: Asker, EarlyAsker: {}}, {name: Placed, Manager: {}}]");
    Content.Write("scenes/Later.yaml", "children: []");
    engine::Scenes::Get().Load("Early");
    World.Step();
    const engine::Handle<Manager> placed = Manager::instance();
    EXPECT_EQ(placed->Owner().Name(), "Placed");
    EXPECT_EQ(placed->SetUps, 1);

    engine::Scenes::Get().Load("Later");
    World.StepFor(0.1f);
    EXPECT_FALSE(placed);
    EXPECT_EQ(Manager::instance().Owner().Name(), "Manager");
    EXPECT_TRUE(Log.Others.empty());
}

// The first target empties the delegate while it is being invoked. The second must still run, so
// Invoke cannot depend on the list that the target has just cleared.
TEST_F(FoundationTest, ADelegateCallsItsTargetsInOrderEvenIfOneClearsIt) {
    std::string calls;
    Delegate_Bool done = [&](bool success) {
        calls += success ? "a" : "-";
        done = nullptr;
    };
    done += [&](bool) { calls += "b"; };
    done.Invoke(true);
    EXPECT_EQ(calls, "ab");
    EXPECT_FALSE(done);
}

// The 1001 characters come out as pieces of 500, 500 and 1. Each takes three bytes in UTF-8, so a
// cut at an arbitrary byte could break one. An empty text logs nothing.
TEST_F(FoundationTest, TheLogSplitsLongTextsBetweenCharactersAndIsSilentWhenOff) {
    std::string korean;
    for (int count = 0; count < 500; ++count) korean += "좀";
    Debug::Log(korean + korean + "비");
    Debug::Log("");
    Debug::Log(7);
    Debug::bShowDebug = false;
    Debug::LogError("unseen");
    EXPECT_THAT(Log.Others, ElementsAre(korean, korean, "비", "7"));
    EXPECT_TRUE(Log.Errors.empty());
}

TEST_F(FoundationTest, ResourcesAreKeptUntilUnloadedAndMissesAreNot) {
    EXPECT_FALSE(Resmanager::Load("Sounds/SE/Tone"));
    EXPECT_FALSE(Resmanager::Load<audio::Clip>("Sounds/SE/Tone"));
    EXPECT_THAT(Log.Errors, ElementsAre("Not Exist : Sounds/SE/Tone"));
    EXPECT_THAT(Log.Others, ElementsAre("<color=red>Not Exist : Sounds/SE/Tone</color>"));

    // The same path failed above, so this load succeeds only because a miss is not remembered.
    Content.Write("sounds/SE/Tone.wav", ToneWav(0.1f));
    const auto clip = Resmanager::Load<audio::Clip>("Sounds/SE/Tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(Resmanager::Load<audio::Clip>("Sounds/SE/Tone"), clip);
    // A clip kept under this path is not returned by the load that names no type.
    EXPECT_FALSE(Resmanager::Load("Sounds/SE/Tone"));
    Resmanager::UnloadAll();
    EXPECT_NE(Resmanager::Load<audio::Clip>("Sounds/SE/Tone"), clip);
}

TEST_F(FoundationTest, ClipEventsStartParticlesAndAClipThatIsNotThereIsReported) {
    // The animator is off, so the events go to the clip player beside it.
    const auto gun = Make(R"({name: Gun, Animator: {enabled: false, Clips: {start: Fire, clips: {Fire: {length: 1}}}},
        ClipPlayer: {AutoPlay: Fire, Clips: {clips: {Fire: {length: 1, loop: true}}}},
        ANIMATOR_EVENT_Script: {Ani_Play_Event: [{Animation_Name: Fire, Event_Time: 0.5, Particle_OJ: Flash},
                                                 {Animation_Name: Reload, Event_Time: 0.1, Particle_OJ: Flash}]},
        children: [{name: Flash, Particles: {AutoPlay: false, Burst: 3}}]})");
    // There is no clip named Reload, so its event is reported as soon as the object is made.
    EXPECT_THAT(Log.Errors, ElementsAre("[Gun] = Reload, Audio_Source = "));
    const auto flash = gun->Find("Flash")->Get<render::Particles>();
    World.StepFor(0.25f);
    EXPECT_FALSE(flash->IsPlaying());
    // The clip has now run for 0.75 in all, past the event at 0.5.
    World.StepFor(0.5f);
    EXPECT_TRUE(flash->IsPlaying());

    // Two events have the indices 0 and 1, so 2 is just past the end: it is reported and starts
    // nothing.
    gun->Get<ANIMATOR_EVENT_Script>()->Event_Function(2);
    EXPECT_EQ(Log.Errors.back(), "[Gun] Ani_Play_Event_Index 인덱스 없다.2, Ani_Play_Event.Length = 2");
}

}  // namespace
