/*
 * Steps a simulated world through covered scene changes and checks which scene is current and
 * whether the cover is still up. ChangeSceneAsync raises isSceneBlinded at once, the new scene
 * arrives after the fade in, and the flag drops after the fade out. Steps add up within a test, so
 * changing one moves the later checks.
 */
#include "engine/scene/scenes.h"
#include "engine/ui/group.h"
#include "engine/scene/object.h"
#include "game/covers.h"
#include "support/game_test.h"

namespace {

class SceneChange : public GameTest {
protected:
    static const std::string& Scene() { return engine::Scenes::Get().Current(); }
};

TEST_F(SceneChange, TheCoverFadesInForASecondStaysForTheLoadAndFadesOutForASecond) {
    Covers().ChangeSceneAsync("MainMenu_Scene");
    EXPECT_TRUE(Covers().isSceneBlinded);
    // The stops at 0.9 s and 1.1 s lie either side of the one-second fade in; those at 1.9 s and
    // 2.2 s bracket the end of the fade out.
    World().StepFor(0.9f);
    EXPECT_NE(Scene(), "MainMenu_Scene");
    World().StepFor(0.2f);
    EXPECT_EQ(Scene(), "MainMenu_Scene");
    World().StepFor(0.8f);
    EXPECT_TRUE(Covers().isSceneBlinded);
    World().StepFor(0.3f);
    EXPECT_FALSE(Covers().isSceneBlinded);

    // A scene that someone else loads leaves the cover alone.
    engine::Scenes::Get().Load("First_Scene");
    World().StepFor(0.1f);
    EXPECT_EQ(Scene(), "First_Scene");
    EXPECT_FALSE(Covers().isSceneBlinded);
}

TEST_F(SceneChange, TheCoversWordsShowOnlyWhileNothingShowsThroughTheCover) {
    const auto cover = HubObject().Find("LoadingGroup", engine::Search::IncludeInactive)->Get<ui::Group>();
    const auto words = HubObject().Find("LoadingGroup/Band", engine::Search::IncludeInactive)->Get<ui::Group>();
    Covers().ChangeSceneAsync("MainMenu_Scene");
    float wordsWhileSeeThrough = 0;
    // The limit of 200 steps ends the loop even if the cover stays up, and the check after it then
    // fails.
    for (int frame = 0; frame < 200 && Covers().isSceneBlinded; ++frame) {
        World().Step();
        if (cover->Alpha < 0.9f) wordsWhileSeeThrough = std::max(wordsWhileSeeThrough, words->Alpha);
        if (cover->Alpha == 1) {
            EXPECT_EQ(words->Alpha, 1);
        }
    }
    EXPECT_FALSE(Covers().isSceneBlinded);
    EXPECT_EQ(wordsWhileSeeThrough, 0);
}

TEST_F(SceneChange, AChangeStartedDuringAnotherEndsOnItsOwnSceneWithTheCoverDown) {
    Covers().ChangeSceneAsync("First_Scene");
    // Just past the one-second fade in, so the second change starts around the first one's load.
    World().StepFor(1.02f);
    Covers().ChangeSceneAsync("MainMenu_Scene");
    World().StepFor(3);
    EXPECT_EQ(Scene(), "MainMenu_Scene");
    EXPECT_FALSE(Covers().isSceneBlinded);
}

}  // namespace
