#pragma once

#include <string_view>

#include "data/enums/items.h"
#include "foundation/link.h"

struct cGameSetting;

/// What the foundation's tools ask of the game above them. The hub answers them when it starts.
struct FoundationLinks {
    /// A lobby toast with the text `key` of the text file `file`.
    Link<void(std::string_view file, int key)> Toast;
    Link<int(eItemType type)> HeldAmount;
    /// The saved progress of a quest: how far it is, and how far it must go.
    struct Progress {
        int Count = 0;
        int MaxCount = 0;
    };
    Link<Progress(int questIdx)> QuestProgress;
    /// The player's options in force; null before the hub has them, when the defaults hold.
    Link<const cGameSetting*()> Settings;
};

FoundationLinks& HubLinks();
