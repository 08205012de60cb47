#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/reflect.h"

/// The lobby itself, then its full screens up to DefenseMainWeaponDetail, then its popups.
ENUM(eUIType, Lobby, PlayerInfo, Scenario, PVP, WeaponList, WeaponDetail, WeaponGradeUp, CharacterDetail,
     CharacterGradeUp, MainShop, Quest, DrawMenu, Defense, DefenseMainWeaponDetail, OK, Choose, GetReward,
     ScenarioWarning, ZombieSlaughter, EnergyShop, ScenarioAreaReward, WeaponGradeUpSuccess, WeaponGet, EquipChoose,
     CharacterGradeUpSuccess, CharacterGet, DrawResult, DrawProbabilities, PointShop, PointShopBuy, PlayerLevelUp,
     AttendanceCheck, Attendance14D, Attendance7D, AttendanceReward, EventMenu, PackageMenu, GameSetting, ChangeName,
     DataRestore, RecommendPackage, MatchingSearch, PvpTicketShop, PvpInfo, PvpRankingRecord, PvpBattlePass,
     PlayerPowerInfo, BuyItem, PvpTip, DrawConfirm, FirstClearReward, Review, CustomItemSelect, FirstBuyGift,
     WeaponInfo, LessItem, StageMissionInfo, PvpMatching, FriendMatching, CreateFriendMatching, AttendFriendMatching,
     CrossBanner, DefenseMissionInfo, DefenseWeaponinfo, DefenseWeaponBuy, DefenseOpenEvent, NoWar)

/// The screen or popup that an object of the lobby is, by its name: its type's name with `kind` ("UI" or "Popup") in
/// it, in any case, such as "OKPopup". None for a name that names no type.
std::optional<eUIType> UITypeNamed(std::string name, std::string_view kind);
