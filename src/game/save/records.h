#pragma once

// The parts of a saved game. What FIELDS lists is saved under that name and in that order, so neither ever changes.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/reflect.h"

// The records hold these values and save them by name; code that names a member includes the enum's header.
namespace nDataTables {
ENUM_DECLARATION(eCharacterType)
ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(eRecordDataType)
ENUM_DECLARATION(eWeaponType)
struct cRewardData;
struct cCharacter_Attribute;
struct cShop_Goods;
struct cWeapon_Attribute;
}  // namespace nDataTables

using namespace nDataTables;
using RewardList = std::vector<cRewardData>;  ///< As data/reward_data.h, which holds the reward itself, has it.

/// Adds to the list's entry of the same item, or appends one.
void MergeReward(RewardList& list, const cRewardData& reward);
void MergeRewards(RewardList& list, const RewardList& rewards);

// ---- The player, characters and weapons. CalcStatus derives from the tables whatever is not saved.

struct cPlayerData {
    using LevelUpCallback = std::function<void(int levelsGained, int previousMaxEnergy, const RewardList& rewards)>;

    void CalcStatus();
    /// Granting the rewards of the new levels is the caller's.
    void AddExp(int addExp, const LevelUpCallback& callback = {});
    bool IsMaxLevel() const { return NeedExp <= 0; }
    /// How far the level has come, from 0 to 1; 0 at the top level.
    float ExpShare() const { return IsMaxLevel() ? 0 : static_cast<float>(Exp) / static_cast<float>(NeedExp); }

    std::string Name = "Player";
    int Level = 1;
    int Exp = 0;  ///< Within the level.
    FIELDS(Name, Level, Exp)

    int MaxEnergy = 0;
    int NeedExp = 0;
};

struct cCharData {
    cCharData() = default;
    explicit cCharData(eCharacterType type) : CharType(type) {}

    void CalcStatus();
    bool IsMaxLevel() const { return Level >= MaxLevel; }
    bool IsMaxGrade() const { return GradeUpItemValue <= 0 && GradeUpMoneyValue <= 0; }
    void GradeUp();
    /// Does nothing for a grade that the character's rarity lacks.
    void ChangeGrade(int grade);
    /// Experience beyond the grade's level limit is lost.
    void AddExp(int addExp, const std::function<void(int levelsGained)>& callback = {});

    eCharacterType CharType{};
    int Grade = 1;
    int Level = 1;
    int Exp = 0;
    FIELDS(CharType, Grade, Level, Exp)

    const cCharacter_Attribute* Attribute = nullptr;
    int GradeUpItemValue = 0;
    int GradeUpMoneyValue = 0;
    int MaxGrade = 0;
    int NeedExp = 0;
    int MaxLevel = 0;
    int MaxHP = 0;
    int Power = 0;
};

struct cWeaponData {
    static constexpr int DefenseMaxLevel = 30;

    cWeaponData() = default;
    explicit cWeaponData(eWeaponType type) : WeaponType(type) {}

    void CalcStatus();
    bool IsMaxLevel() const { return Level >= MaxLevel || (LevelUpItemValue <= 0 && LevelUpMoneyValue <= 0); }
    bool IsMaxGrade() const { return GradeUpItemValue <= 0 && GradeUpMoneyValue <= 0; }
    void LevelUp();
    void GradeUp();

    eWeaponType WeaponType{};
    int Grade = 1;
    int Level = 1;
    FIELDS(WeaponType, Grade, Level)

    bool isUsable = false;                         ///< The tables know this weapon.
    const cWeapon_Attribute* Attribute = nullptr;  ///< Null unless usable.
    int GradeUpItemValue = 0;
    int GradeUpMoneyValue = 0;
    eItemType LevelUpItem{};
    int LevelUpItemValue = 0;
    int LevelUpMoneyValue = 0;
    int MaxGrade = 0;
    int MaxLevel = 0;
    int PVEPower = 0;
    int PVPPower = 0;
    int DEFPower = 0;

private:
    void CalcMainStatus();
    void CalcDefenseStatus();
};

// ---- Progress towards a reward

struct cPurposeData {
    bool isClear() const { return Count >= MaxCount; }
    /// The reward waits to be claimed.
    bool IsAvailable() const { return isClear() && !isReceived; }
    void MarkReceived() {
        Count = MaxCount;
        isReceived = true;
    }

    int Count = 0;
    int MaxCount = 0;
    bool isReceived = false;
    FIELDS(Count, MaxCount, isReceived)
};

struct cQuestRecord : cPurposeData {
    int QuestIdx = 0;
    FIELDS(QuestIdx, Count, MaxCount, isReceived)
};

struct cAchievementRecord : cPurposeData {
    int Step = 0;
    int AchieveIdx = 0;
    eRecordDataType RecordDataType{};
    FIELDS(Step, AchieveIdx, RecordDataType, Count, MaxCount, isReceived)
};

// ---- The rest

struct cAreaRewardRecord {
    static constexpr int SlotCount = 3;

    int AreaIdx = 0;
    std::vector<bool> Receive;
    FIELDS(AreaIdx, Receive)
};

/// The online match under way; there is none while RoomName is empty.
struct cPVPMatch {
    std::string RoomName;
    std::string EnermyNation;
    std::string EnermyNickName;
    int EnermyTrophy = 0;
    FIELDS(RoomName, EnermyNation, EnermyNickName, EnermyTrophy)
};

/// A signed post of the player's trophies to the leaderboard that has not been taken yet, kept to be sent again.
struct cRankingPost {
    struct Header {
        std::string Name;
        std::string Value;
        FIELDS(Name, Value)
    };
    std::string Path;  ///< Of the address, from the leaderboard's root on, which the signature covers.
    std::string Body;
    std::vector<Header> Headers;  ///< The signature's.
    FIELDS(Path, Body, Headers)
};

struct cPVPRecord {
    std::string Nation;
    std::string NickName;
    bool isWin = false;
    int Trophy = 0;  ///< The player's own change.
    FIELDS(Nation, NickName, isWin, Trophy)
};
