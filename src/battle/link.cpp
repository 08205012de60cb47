/*
 * Gives battle code one long-lived object through which it opens panels, finds the director and
 * HUD, formats numbers and sends analytics. The first call of i() creates it.
 * Canvas_Transform_Init has to run before a panel is opened, because both prefab loaders attach
 * their instance to the canvas handles it stores.
 */
#include "battle/link.h"

#include "battle/battle_hud.h"
#include "battle/battle_screens.h"
#include "battle/director/director.h"
#include "engine/scene/input.h"
#include "foundation/app_data.h"
#include "foundation/debug.h"
#include "foundation/game_tools.h"
#include "game/covers.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "services/sdk_manager.h"

REGISTER_COMPONENT(Link_Script)

namespace {

engine::Handle<engine::Object> FindCanvas(std::string_view name) {
    const auto canvas = engine::Find(name);
    if (!canvas) Debug::LogErrorFormat("{0}, 캔버스 오브젝트를 찾지 못했다", name);
    return canvas;
}

engine::Handle<engine::Object> LoadOnto(std::string_view path, engine::Handle<engine::Object> canvas) {
    const auto panel = Link_Script::Resources_Load(path);
    // A template that fails to load gives a null handle, and nothing is instantiated.
    return panel ? panel->Instantiate(canvas) : nullptr;
}

/// The lower end of the step that the trophies lie in. Steps are 30 wide up to 300, and 100 wide after.
int TrophyBand(int trophies) {
    constexpr int NarrowStep = 30, WideStep = 100, LastNarrow = 300, LastCounted = 10'000'300;
    // Both ends fall into band 0: 30 trophies or fewer, and anything above LastCounted.
    if (trophies <= NarrowStep || trophies > LastCounted) return 0;
    const int step = trophies <= LastNarrow ? NarrowStep : WideStep;
    // Taking 1 off first keeps a step's upper end inside that step: 60 gives 59 / 30 * 30 + 1 =
    // 31, while 61 gives 61. With wide steps, 301 and 400 both give 301.
    return (trophies - 1) / step * step + 1;
}

std::string EventName(ANALYTICS_SEND_TYPE type, int stage) {
    switch (type) {
        case ANALYTICS_SEND_TYPE::KD_PVP_Trophy_Score:
            // The trophy count comes from the save and `stage` is ignored. 45 trophies are
            // reported as KD_PVP_Trophy_00031.
            return engine::Format("KD_PVP_Trophy_{0:00000}", TrophyBand(Saving().GameData.PVPTrophy));
        case ANALYTICS_SEND_TYPE::KD_Tutorial_Ingame_Start_Stage_Idx:
            return engine::Format("KD_Tutorial_Ingame_Start_{0:00}", stage);
        case ANALYTICS_SEND_TYPE::KD_Tutorial_Ingame_End_Stage_Idx:
            return engine::Format("KD_Tutorial_Ingame_End_{0:00}", stage);
        default: return std::string(engine::EnumName(type));
    }
}

}  // namespace

Link_Script& Link_Script::i() {
    if (!s_Instance) {
        // The instance is stored before Define_Init runs, so a call to i() from in there gets this
        // object and does not make a second one.
        s_Instance = engine::NewObject("Link_Script").Add<Link_Script>();
        engine::KeepAcrossScenes(s_Instance->Owner());
        DEFINE_Script::Define_Init();
    }
    return *s_Instance;
}

engine::Handle<GAMEPLAY_Script> Link_Script::GamePlay_Script_Return() {
    // The scene is searched only while the cached handle is empty. A search that finds nothing is
    // therefore repeated on the next call, and the caller gets null until then.
    if (!GamePlay_Script) GamePlay_Script = engine::FindComponent<GAMEPLAY_Script>();
    return GamePlay_Script;
}

engine::Handle<BattleHud> Link_Script::GamePlay_UI_Script_Return() {
    if (!GamePlay_UI_Script) GamePlay_UI_Script = engine::FindComponent<BattleHud>();
    return GamePlay_UI_Script;
}

void Link_Script::Canvas_Transform_Init() {
    Canvas_Camera_Type = FindCanvas("Canvas_Camera_Type");
    Canvas_Overlay_Type = FindCanvas("Canvas_Overlay_Type");
}

engine::Handle<engine::Object> Link_Script::Prefab_Load(std::string_view path) const {
    return LoadOnto(path, Canvas_Camera_Type);
}

engine::Handle<engine::Object> Link_Script::Prefab_Load_Overlay(std::string_view path) const {
    return LoadOnto(path, Canvas_Overlay_Type);
}

engine::Handle<engine::Object> Link_Script::OpenPanel(std::string_view name) const {
    // The result is null when the template cannot be loaded. The templated overload dereferences
    // it at once, so the name passed there has to belong to an existing panel that carries the
    // requested component.
    return Prefab_Load(engine::Format("2_GamePlay_Prefab/{0}_UI_Panel", name));
}

// Calls are not counted: repeated calls with true keep the one panel, and a single false closes
// it.
void Link_Script::Loading_Rotate(bool view) {
    if (!view) {
        // The handle is emptied before the object is destroyed, so Loading_Rotate_Check reports
        // false straight away.
        engine::Destroy(std::exchange(Loading_Script, nullptr));
    } else if (!Loading_Script) {
        Loading_Script = Prefab_Load("90_Common_Prefab/Loading_Rotate_Panel");
    }
}

void Link_Script::Item_Info_UI_Panel(eItemType itemType, Delegate_Void closed) const {
    BattleScreens::Get().Item_Info(itemType, std::move(closed));
}

void Link_Script::Scene_Move(const std::string& sceneName) {
    Covers().ChangeScene(sceneName);
}

std::string Link_Script::String_Format(STRING_FORMAT kind, const engine::FormatArg& number) {
    // The entries stand in the order of STRING_FORMAT, whose value is used as the index. A new
    // kind needs its format at the same place here.
    constexpr std::array formats = {"N0", "D2", "D3", "0.0", "0.00", "00.00"};
    // The unsigned cast turns a negative value into a huge one, so the single size check below
    // covers both ends. A kind outside the table gives an empty string.
    const auto index = static_cast<std::size_t>(engine::ToInt(kind));
    return index < formats.size() ? engine::FormatNumber(number, formats[index]) : std::string();
}

void Link_Script::Analytics_Send_Mgs(ANALYTICS_SEND_TYPE type, int stage) {
    using enum ANALYTICS_SEND_TYPE;
    const std::string name = EventName(type, stage);
    if (name.empty()) return;
    if (type == KD_Tutorial_Ingame_Start_Stage_Idx || type == KD_Tutorial_Ingame_End_Stage_Idx) Debug::Log(name);
    SDKManager::instance().SendAnalytics(name);
}

bool Link_Script::Network_Connect_Check() {
    return GameTools::CheckNetworkReachability(false);
}

bool Link_Script::ESC_Key_Check() {
    return engine::Input::Get().BackPressed();
}
