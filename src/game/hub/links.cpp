// The hub's answers to what the foundation's tools ask of it.

#include "foundation/game_setting.h"
#include "foundation/hub_links.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"

namespace {

// Initializing this constant fills the links as a side effect, during static initialization. The
// lambdas look up GameManager when they are called, not here.
const bool Answered = [] {
    FoundationLinks& links = HubLinks();
    links.Toast.Fill([](std::string_view file, int key) { GameManager::instance().OpenToast(file, key); });
    links.HeldAmount.Fill([](eItemType type) { return GameManager::instance().GetItemAmount(type); });
    links.QuestProgress.Fill([](int questIdx) {
        // at() needs an existing record, so a quest index that InitQuestList has not entered
        // throws.
        const cQuestRecord& record = GameManager::instance().GameData.QuestRecord.at(questIdx);
        return FoundationLinks::Progress{record.Count, record.MaxCount};
    });
    // Hands out the address of the live settings, not a copy.
    links.Settings.Fill([] { return &GameManager::instance().GameSettingData; });
    return true;
}();

}  // namespace
