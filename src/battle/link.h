#pragma once

#include <string>
#include <string_view>

#include "engine/core/reflect.h"
#include "engine/core/text_format.h"
#include "engine/scene/component.h"
#include "foundation/delegates.h"
#include "foundation/resmanager.h"

namespace nDataTables {
ENUM_DECLARATION(eItemType)
}  // namespace nDataTables
using namespace nDataTables;

class GAMEPLAY_Script;
class BattleHud;

/// "1,234", "05", "005", "1.5", "1.50" and "01.50".
ENUM(STRING_FORMAT, INTEGER_COMMA, INTEGER_ZERO_1, INTEGER_ZERO_2, FLOAT_1, FLOAT_2, FLOAT_3)

ENUM(ANALYTICS_SEND_TYPE, KD_PVP_Play_Start_Count, KD_PVP_Trophy_Score, KD_AD_PVP_Defeat, KD_AD_PVP_Win,
     KD_Tutorial_Ingame_Start_Stage_Idx, KD_Tutorial_Ingame_End_Stage_Idx, KD_Defense_Reward_AD)

/// The battle's service object: panels, scene moves, number formats, analytics, and the look-up of director and HUD.
class Link_Script : public engine::Component {
public:
    using ObjectHandle = engine::Handle<engine::Object>;

    /// Made on first use and kept across scenes.
    static Link_Script& i();

    engine::Handle<GAMEPLAY_Script> GamePlay_Script_Return();
    engine::Handle<BattleHud> GamePlay_UI_Script_Return();

    // ---- Resources and panels

    static Resmanager::Asset<ObjectTemplate> Resources_Load(std::string_view path) { return Resmanager::Load(path); }
    /// Finds the two canvases of a battle scene.
    void Canvas_Transform_Init();
    /// Puts a template on the camera canvas, or on the overlay canvas above it.
    ObjectHandle Prefab_Load(std::string_view path) const;
    ObjectHandle Prefab_Load_Overlay(std::string_view path) const;
    /// Opens "2_GamePlay_Prefab/<name>_UI_Panel" on the camera canvas.
    ObjectHandle OpenPanel(std::string_view name) const;
    template <class Panel>
    Panel& OpenPanel(std::string_view name) const {
        return *OpenPanel(name)->Get<Panel>();
    }

    void Loading_Rotate(bool view);
    bool Loading_Rotate_Check() const { return static_cast<bool>(Loading_Script); }
    void Network_Error_Panel() const { Prefab_Load("90_Common_Prefab/Network_Error_Panel"); }
    void Item_Info_UI_Panel(eItemType itemType, Delegate_Void closed) const;
    static void Scene_Move(const std::string& sceneName);

    ObjectHandle Canvas_Camera_Type;
    ObjectHandle Canvas_Overlay_Type;

    // ---- Other services

    static std::string String_Format(STRING_FORMAT kind, const engine::FormatArg& number);
    /// `stage` is for the two tutorial events.
    static void Analytics_Send_Mgs(ANALYTICS_SEND_TYPE type, int stage = 0);
    static bool Network_Connect_Check();
    /// The back key went down in this frame.
    static bool ESC_Key_Check();

private:
    ObjectHandle Loading_Script;
    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
    engine::Handle<BattleHud> GamePlay_UI_Script;

    static inline engine::Handle<Link_Script> s_Instance;
};
