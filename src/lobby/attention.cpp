/*
 * Works out from the player's save and the data tables whether something in the lobby deserves a
 * badge. Nothing is kept between calls, so an answer is as fresh as the save it reads. The scans
 * stop at their first hit, except in Achievements, which visits its records to the end because it
 * also writes new counts into the save. Daily quests, events and step packages all go through
 * QuestsOf. Rules with a waiting time compare it with LocalNow, and an equal time already counts
 * as ready.
 */
#include "lobby/attention.h"

#include "data/enums/items.h"
#include "data/enums/quests.h"
#include "data/enums/shop.h"
#include "data/enums/weapons.h"
#include "data/game_const.h"
#include "data/tables/character.h"
#include "data/tables/draw.h"
#include "data/tables/quest.h"
#include "data/tables/shop.h"
#include "data/tables/weapon.h"
#include "game/economy.h"
#include "game/lobby.h"
#include "game/reports.h"
#include "game/save/game_data.h"
#include "game/save/save_script.h"
#include "lobby/ui_base.h"

namespace attention {
namespace {

/// The free goods of the shop.
constexpr int ShopGiftGoods = 100;

cGameData& Saved() {
    return LobbyAccess::GameData();
}

// A quest without a record counts as not available, so table rows that the save does not know are
// harmless here.
bool IsAvailable(int questIdx) {
    const auto record = Saved().QuestRecord.find(questIdx);
    return record != Saved().QuestRecord.end() && record->second.IsAvailable();
}

// Null when the goods have no purchase record. The pointer leads into the save's own list, so use
// it before that list changes.
const cGoodsRecord* FindPurchases(int goodsIdx) {
    const auto record = std::ranges::find(Saved().GoodsBuyRecord, goodsIdx, &cGoodsRecord::Idx);
    return record != Saved().GoodsBuyRecord.end() ? &*record : nullptr;
}

bool IsGiftReady() {
    const cShop_Goods* gift = ShopTable().Shop_Goods.FindBy(&cShop_Goods::GoodsType, eGoodsType::GT_Gift);
    if (!gift) return false;
    const cGoodsRecord* record = FindPurchases(gift->GoodsIDX);
    // A gift with no record was never taken and is ready at once; otherwise its waiting time must
    // have run out.
    return !record || record->RePurchaseTime <= LocalNow();
}

bool IsUnseen(const cPackage_Category& category) {
    return SAVE_Script::LoadData_Get_Int(engine::Format("Package_{0}", category.PackageCategoryIDX)) == 0;
}

}  // namespace

bool QuestsOf(eQuestCategoryType category) {
    return std::ranges::any_of(QuestTable().Quest_Attribute, [&](const cQuest_Attribute& quest) {
        return quest.QuestCategoryType == category && IsAvailable(quest.QuestIDX);
    });
}

int ShownChapter() {
    const int chapter = Saved().MainQuestChapterIdx;
    // When the saved chapter has no table row, the one before it is shown. With chapters 1 to 5
    // and a saved 6, this gives 5.
    return QuestTable().MainQuest_Chapter.Find(chapter) ? chapter : chapter - 1;
}

bool MainQuests() {
    const int chapter = ShownChapter();
    // Either a single quest of the chapter or the chapter's own completion reward is enough.
    return std::ranges::any_of(QuestTable().MainQuest_Quest.All(chapter), IsAvailable, &cMainQuest_Quest::QuestIDX) ||
           Saved().ChapterRecordOf(chapter).IsAvailable();
}

bool DailyQuests() {
    return QuestsOf(eQuestCategoryType::QCT_DailyQuest) || Saved().DailyQuestCompleteRecord.IsAvailable();
}

bool Achievements() {
    bool available = false;
    // The record is taken by reference so that the new count lands in the save. Returning at the
    // first hit would leave the later groups with old counts.
    for (auto& [group, record] : Saved().AchievementRecord) {
        const auto* step = QuestTable().Achievement_Attribute.Find(group, record.Step);
        // A group whose step has no table row keeps its old count and does not light the badge.
        if (!step) continue;
        record.Count = Reports().GetRecordData(step->RecordDataType);
        available |= record.IsAvailable();
    }
    return available;
}

bool Attendance() {
    return std::ranges::any_of(Saved().AttendanceRecord, [](const cAttendanceRecord& calendar) {
        return std::ranges::any_of(calendar.AttList, &cPurposeData::IsAvailable);
    });
}

bool Events() {
    return std::ranges::any_of(QuestTable().EventQuest_Attribute, [](const cEventQuest_Attribute& event) {
        // An event stays dark until its opening condition is reached. From then on it is lit until
        // it has been seen, even with no quest to claim, and afterwards only for its quests.
        if (Reports().GetRecordData(event.OpenCondition) < event.PurposeCount) return false;
        const bool seen = SAVE_Script::LoadData_Get_Int(engine::EnumName(event.QuestCategoryType)) == 1;
        return !seen || QuestsOf(event.QuestCategoryType);
    });
}

bool StepsOf(const cPackage_Attribute& package) {
    if (package.PackageRewardType != ePackageRewardType::PRT_Step) return false;
    const cGoodsRecord* record = FindPurchases(package.GoodsIDX);
    // The steps count only once the package has been bought.
    return record && record->BuyCount > 0 && QuestsOf(package.QuestCategoryType);
}

bool Packages() {
    const cShopTable& shop = ShopTable();
    return IsGiftReady() || std::ranges::any_of(shop.Package_Category, IsUnseen) ||
           std::ranges::any_of(shop.Package_Attribute, StepsOf);
}

bool Characters() {
    return std::ranges::any_of(CharacterTable().Character_Attribute, [](const cCharacter_Attribute& row) {
        if (!Saved().CharDic.contains(row.CharacterType)) {
            // For a character not yet owned, the pieces needed to obtain it are what matters; for
            // an owned one, the pieces for its next grade.
            return Economy().CheckItem(row.PieceItemType, row.NeedPieceItemTypeValue);
        }
        const cCharData& owned = Saved().CharDic.at(row.CharacterType);
        return !owned.IsMaxGrade() && Economy().CheckItem(row.PieceItemType, owned.GradeUpItemValue);
    });
}

bool Weapons() {
    return std::ranges::any_of(WeaponTable().Weapon_Attribute, [](const cWeapon_Attribute& row) {
        if (!IsMainGroup(row.WeaponGroupType)) return false;
        if (!Saved().WeaponDic.contains(row.WeaponType)) {
            return Economy().CheckItem(row.PieceItemType, row.NeedPieceItemTypeValue);
        }
        const cWeaponData& owned = Saved().WeaponDic.at(row.WeaponType);
        return owned.Grade < owned.MaxGrade && Economy().CheckItem(row.PieceItemType, owned.GradeUpItemValue);
    });
}

bool IsGiftDrawReady(eDrawSystemType type) {
    const cDrawSystem* draw = DrawTable().DrawSystem.Find(type);
    const cDrawRecord& record = Saved().DrawRecordOf(type);
    // The null test must come first, as the limit is read from the row. With a limit of 3 and a
    // count of 3 the draw is not ready, even when its time has come.
    return draw && record.Count < draw->DrawLimitCount && record.ReDrawTime <= LocalNow();
}

bool Draws() {
    // While the gate is closed, tickets in hand do not light the badge.
    if (!HubLobby().IsGateOpen(GameConst::DRAW_OPENSTAGEIDX, true)) return false;
    return Economy().CheckItem(eItemType::IT_Weapon_Ticket, 1) ||
           Economy().CheckItem(eItemType::IT_Character_Ticket, 1) ||
           IsGiftDrawReady(eDrawSystemType::DST_DailyGift_Draw) || IsGiftDrawReady(eDrawSystemType::DST_FreeGift_Draw);
}

bool Shop() {
    const cShop_Goods* goods = ShopTable().Shop_Goods.Find(ShopGiftGoods);
    if (!goods) return false;
    const cGoodsRecord& record = Saved().GoodsRecordOf(*goods);
    // Both must hold: the wait is over and the purchase limit is not used up.
    return record.RePurchaseTime <= LocalNow() && record.BuyCount < goods->BuyLimitCount;
}

}  // namespace attention
