#pragma once

#include "data/enums/quests.h"
#include "data/enums/shop.h"

namespace nDataTables {
struct cPackage_Attribute;
}

/// The rules of the lobby's badges: whether something of a kind waits to be claimed, used or seen.
namespace attention {

bool QuestsOf(eQuestCategoryType category);
bool MainQuests();
bool DailyQuests();
/// Also brings the saved achievements' counts up to date.
bool Achievements();
bool Attendance();
bool Events();
bool StepsOf(const nDataTables::cPackage_Attribute& package);
bool Packages();
bool Characters();
bool Weapons();
bool IsGiftDrawReady(eDrawSystemType type);
bool Draws();
bool Shop();

/// The main chapter in progress, or the last one when all are finished.
int ShownChapter();

}  // namespace attention
