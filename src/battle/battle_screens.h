#pragma once

#include "data/enums/items.h"
#include "enemies/director_types.h"
#include "engine/scene/handle.h"
#include "foundation/delegates.h"

class GAMEPLAY_Script;

/// The panels that the director opens, which are drawn a layer above it. Each reports its closing through the
/// delegate that it is given, with its exit code if it has one. A loss panel opens at its first step, and the answer is
/// the way to its second.
class BattleScreens {
public:
    using Director = engine::Handle<GAMEPLAY_Script>;

    /// The panels' layer gives itself when the program starts.
    static BattleScreens& Get();
    static void Use(BattleScreens& screens) { s_Screens = &screens; }

    // ---- Pausing

    virtual void Option(Director director, Delegate_Object exit) = 0;
    virtual void Defence_Option(Director director, Delegate_Object exit) = 0;
    virtual void Experience_GiveUp(Director director, Delegate_Object exit) = 0;

    // ---- Results

    virtual void GameClear_Scenario(Director director, Delegate_Object exit) = 0;
    virtual void Defence_GameClear(Director director, Delegate_Object exit) = 0;
    virtual Delegate_Void Experience_Result(Delegate_Object exit) = 0;
    virtual Delegate_Void Defence_GameOver(Delegate_Object exit) = 0;
    virtual Delegate_Void GameOver(GAMEOVER_TYPE type, Delegate_Object exit) = 0;

    // ---- On the way

    /// `index` is the stage's, or one of the director's two defense tutorials.
    virtual void Tutorial_Scenario(Director director, int index, Delegate_Void closed) = 0;
    /// The lines of the stage's speech `eventScene`.
    virtual void Player_Speech(int eventScene, Delegate_Void closed) = 0;
    virtual void Item_Info(eItemType itemType, Delegate_Void closed) = 0;

protected:
    ~BattleScreens() = default;

private:
    static inline BattleScreens* s_Screens = nullptr;
};
