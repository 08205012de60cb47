#include <gmock/gmock.h>

#include "engine/audio/clip.h"
#include "engine/core/log.h"
#include "engine/scene/scenes.h"
#include "foundation/delegates.h"
#include "foundation/mono_singleton.h"
#include "foundation/resmanager.h"
#include "support/wav.h"
#include "support/world_test.h"

namespace {

using testing::ElementsAre;

class Manager : public MonoSingleton<Manager> {
public:
    int SetUps = 0;

private:
    void Initialize() override { ++Manager::instance().SetUps; }
};
REGISTER_COMPONENT(Manager)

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
    EXPECT_EQ(Manager::instance().SetUps, 1);
}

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

    Content.Write("sounds/SE/Tone.wav", ToneWav(0.1f));
    const auto clip = Resmanager::Load<audio::Clip>("Sounds/SE/Tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(Resmanager::Load<audio::Clip>("Sounds/SE/Tone"), clip);
    EXPECT_FALSE(Resmanager::Load("Sounds/SE/Tone"));
    Resmanager::UnloadAll();
    EXPECT_NE(Resmanager::Load<audio::Clip>("Sounds/SE/Tone"), clip);
}

}  // namespace
