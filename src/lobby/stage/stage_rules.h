#pragma once

#include <optional>
#include <string>
#include <vector>

struct cAreaRewardRecord;

namespace nDataTables {
struct cScenario_Stage;
}  // namespace nDataTables

/// What the screens that show scenario stages agree on.
namespace stages {

inline constexpr int StarsInArea = 30;
inline constexpr int FirstClearQuestOrder = 3;

int HighestCleared();
bool IsCleared(int stageIdx);
/// The last scenario stage stands in for an index that has no row.
const nDataTables::cScenario_Stage& ScenarioRow(int stageIdx);
std::vector<const nDataTables::cScenario_Stage*> RowsOfArea(int area);

/// The area's saved reward record, made and marked for saving when it is missing.
const cAreaRewardRecord& AreaRecord(int area);
/// The area's stars, as in "50.00%".
std::string StarPercent(int area);
/// The first area up to `lastArea` with a star reward that waits to be taken.
std::optional<int> AreaWithReward(int lastArea);
bool IsAreaRewardDue(int area, size_t tier);

/// The first stage of the area before or after. When there is none, or it is not open yet, a toast says so.
const nDataTables::cScenario_Stage* PageBack(int area);
const nDataTables::cScenario_Stage* PageOn(int area, bool isAreaClear);

/// Leaves the lobby for the battle of that stage.
void StartScenario(int stageIdx);

/// The scenario survivor's power plus that of the better of the stage's two weapons.
int PlayerPower(const nDataTables::cScenario_Stage& stage);

}  // namespace stages
