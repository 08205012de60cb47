/*
 * Carries out small jobs for screens and panels: placing child objects, rarity pictures and
 * colours, the network check, reset times, countdown and cost texts, and preferences. Both
 * AddChild overloads end in Adopt, and both reset times in FirstResetFrom, so a change there
 * reaches both callers. Toasts and held amounts come through HubLinks; while those links are
 * unfilled, no toast appears and the player counts as holding 0.
 */
#include "foundation/game_tools.h"

#include <fmt/format.h>

#include "data/enums/items.h"
#include "data/enums/weapons.h"
#include "data/game_const.h"
#include "data/tables/weapon.h"
#include "data/text_key.h"
#include "engine/core/text_format.h"
#include "engine/host/preferences.h"
#include "engine/scene/template.h"
#include "foundation/game_times.h"
#include "foundation/hub_links.h"
#include "platform/services.h"

namespace {

using engine::Color;

TEXT_KEY(NoNetworkText, "Error", 8);

// An empty handle passes straight through. Without `init` the child keeps the position, rotation
// and scale it came with; the layer is set either way.
engine::Handle<engine::Object> Adopt(const engine::Object& parent, engine::Handle<engine::Object> child, bool init) {
    if (!child) return child;
    child->SetLayer(parent.Layer());
    for (engine::Object* part : child->Children()) part->SetLayer(parent.Layer());
    if (init) {
        child->SetLocalPosition({});
        child->SetLocalRotation({});
        child->SetLocalScale(engine::Vec3(1));
    }
    return child;
}

// Starts at the reset hour on the date of `day` and steps by `interval` until the time is no
// longer past. The comparison is strict, so a reset falling exactly now is returned. `interval`
// must be positive, or the loop would not end.
DateTime FirstResetFrom(DateTime day, std::chrono::days interval) {
    DateTime reset = DateOf(day) + std::chrono::hours(GameConst::ResetTime);
    for (const DateTime now = LocalNow(); reset < now;) reset += interval;
    return reset;
}

}  // namespace

engine::Handle<engine::Object> GameTools::AddChild(engine::Object& parent, std::string_view path, bool init) {
    return Adopt(parent, engine::Instantiate(path, parent), init);
}

engine::Handle<engine::Object> GameTools::AddChild(engine::Object& parent, engine::Object& original, bool init) {
    return Adopt(parent, engine::Clone(original, parent), init);
}

void GameTools::DestroyChildren(engine::Object& parent) {
    // Going from the last child down keeps the indices still to visit valid, even if a child
    // leaves the list at once.
    for (int index = parent.ChildCount() - 1; index >= 0; --index) engine::Destroy(parent.Child(index));
}

std::string GameTools::GetRarityImg(eWeaponRarityType type) {
    const cWeapon_Rarity* row = WeaponTable().Weapon_Rarity.Find(type);
    return row ? row->WeaponRarityNameImg : "icon_D";
}

Color GameTools::GetRarityColor(eWeaponRarityType type) {
    const cWeapon_Rarity& row = WeaponTable().Weapon_Rarity.Get(type);
    // The fallback colour covers a text that does not parse, not a missing row.
    return Color::Parse(row.WeaponRarityBackGoundColor).value_or(Color::FromBytes(84, 60, 18));
}

Color GameTools::GetRarityGaugeColor(eWeaponRarityType type) {
    const cWeapon_Rarity& row = WeaponTable().Weapon_Rarity.Get(type);
    return Color::Parse(row.WeaponRarityGaugeColor).value_or(Color::FromBytes(164, 115, 28));
}

bool GameTools::CheckNetworkReachability(bool openToast) {
    if (platform::Services::Get().Device->IsNetworkReachable()) return true;
    if (openToast) HubLinks().Toast("Error", NoNetworkText);
    return false;
}

DateTime GameTools::GetResetTime() {
    return FirstResetFrom(LocalNow(), std::chrono::days(1));
}

DateTime GameTools::GetFakeResetTime(DateTime standard, int intervalDay) {
    // At least one day, since a step of 0 would keep FirstResetFrom looping.
    const std::chrono::days interval(std::max(intervalDay, 1));
    // The first candidate is one whole interval after the start day. With a start on the 1st and 7
    // days, the candidates are the 8th, 15th and 22nd, so on the 10th the answer is the 15th.
    return FirstResetFrom(standard + interval, interval);
}

// The parts come from the absolute value, but the form is chosen by the signed span, so a negative
// one takes the last form: -65 seconds gives "01:05". From a day up the seconds are dropped: 90061
// seconds gives "1d 01:01".
std::string GameTools::GetTimeStr(TimeSpan span) {
    const auto days = std::chrono::floor<std::chrono::days>(abs(span));
    const std::chrono::hh_mm_ss time(abs(span) - days);
    const auto hours = time.hours().count();
    const auto minutes = time.minutes().count();
    const auto seconds = time.seconds().count();
    if (span >= std::chrono::days(1)) return fmt::format("{}d {:02}:{:02}", days.count(), hours, minutes);
    if (span >= std::chrono::hours(1)) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

std::string GameTools::GetTimeStr(float seconds) {
    return GetTimeStr(std::chrono::round<TimeSpan>(std::chrono::duration<double>(seconds)));
}

// Holding 3 of 5, `compare` gives a coloured 3 followed by "/5", and without it the 5 itself is
// coloured. Holding exactly 5 leaves the number plain.
std::string GameTools::CheckItemStr(eItemType type, int need, bool compare) {
    const int held = HubLinks().HeldAmount(type);
    const int first = compare ? held : need;
    const std::string amount = engine::Format(held >= need ? "{0}" : "<color=#f93b05>{0}</color>", first);
    return compare ? engine::Format("{0}/{1}", amount, need) : amount;
}

// The enumerator's name is the stored key, so renaming an enumerator loses what was saved under
// it.
void GameTools::SaveData(eSaveKey key, int value) {
    engine::Preferences::Get().SetInt(engine::EnumName(key), value);
}

void GameTools::SaveData(eSaveKey key, float value) {
    engine::Preferences::Get().SetFloat(engine::EnumName(key), value);
}

void GameTools::SaveData(eSaveKey key, const std::string& value) {
    engine::Preferences::Get().SetString(engine::EnumName(key), value);
}

void GameTools::LoadData(eSaveKey key, int& value) {
    value = engine::Preferences::Get().GetInt(engine::EnumName(key));
}

void GameTools::LoadData(eSaveKey key, float& value) {
    value = engine::Preferences::Get().GetFloat(engine::EnumName(key));
}

void GameTools::LoadData(eSaveKey key, std::string& value) {
    value = engine::Preferences::Get().GetString(engine::EnumName(key));
}

void GameTools::LoadData(eSaveKey key, bool& value) {
    // Matches the bool overload of SaveData, which stores 1 or 0; a stored number other than 1
    // reads as false.
    value = engine::Preferences::Get().GetInt(engine::EnumName(key)) == 1;
}
