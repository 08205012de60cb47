/*
 * Shows the settings, the languages and the account, and applies each change as it is made.
 * Handlers write to the shared settings in memory and pass the value to the device, the sound or
 * the push service where one is concerned; the settings are saved when the popup closes. Changes
 * of language and cloud backups go through an OK popup first, and a cloud restore through a popup
 * of its own. Results of cloud calls arrive in callbacks.
 */
#include "lobby/popups/game_setting_popup.h"

#include "data/game_const.h"
#include "data/tables/game_option.h"
#include "data/text_key.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "foundation/app_data.h"
#include "foundation/app_settings.h"
#include "foundation/build_switches.h"
#include "foundation/game_setting.h"
#include "foundation/game_tools.h"
#include "foundation/localize.h"
#include "foundation/localizer.h"
#include "foundation/sound.h"
#include "game/device_settings.h"
#include "game/goods.h"
#include "game/lobby.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "lobby/main_ui_manager.h"
#include "lobby/popups/data_restore_popup.h"
#include "lobby/popups/links.h"
#include "lobby/popups/ok_popup.h"
#include "lobby/widgets/menu_tab_display.h"
#include "services/sdk_manager.h"

REGISTER_COMPONENT(GameSettingPopup, UIBase)

namespace {

TEXT_KEY(LanguageQuestion, "UI", 293);
TEXT_KEY(LanguageChangedText, "UI", 440);
TEXT_KEY(NoticeTitle, "UI", 402);
TEXT_KEY(BackupQuestion, "UI", 313);
TEXT_KEY(BackupText, "UI", 316);
TEXT_KEY(CancelText, "UI", 404);
TEXT_KEY(NothingToRestoreText, "UI", 564);

cGameSetting& Settings() {
    return Saving().GameSettingData;
}

}  // namespace

void GameSettingPopup::SetUI() {
    SettingToggle->SetOn(true);
    ShowOptions();
    ShowMutes();
    ShowLanguages();
    ShowAccount();
}

// The one place here that saves the settings, so dragging a slider does not write at every step.
void GameSettingPopup::CloseUI() {
    UIBase::CloseUI();
    Saving().SaveGameSetting();
}

// ---- Options

void GameSettingPopup::ShowOptions() {
    const cGameSetting& settings = Settings();
    const auto quality = static_cast<size_t>(settings.GraphicQuility);
    // A stored value past the end picks the last toggle: with three toggles, 7 gives index 2. A
    // negative one turns huge in the cast to size_t and ends there too. The silent setters in this
    // method keep the handlers from applying again what is only being shown.
    GraphicToggle[std::min(quality, GraphicToggle.size() - 1)]->SetOnSilently(true);
    // The flag serves as the index, so element 0 must be the toggle for off and element 1 the one
    // for on. The same holds for NotiToggle.
    FpsToggle[settings.FPS60]->SetOnSilently(true);
    NotiToggle[settings.Noti]->SetOnSilently(true);
    BGMSlider->SetValueSilently(settings.BGM);
    SESlider->SetValueSilently(settings.SE);
    SensiSlider->SetValueSilently(settings.Sensivity);
}

void GameSettingPopup::ShowMutes() {
    // False counts as 0 and shows OnBGM; true counts as 1 and shows OffBGM.
    engine::ShowOnly({OnBGM, OffBGM}, Settings().MuteBG);
    engine::ShowOnly({OnSE, OffSE}, Settings().MuteSE);
}

void GameSettingPopup::ChooseGraphics(bool chosen, int quality) {
    // The toggle that loses the choice reports too, with false, and must not overwrite the new
    // quality with its own.
    if (!chosen) return;
    Settings().GraphicQuility = quality;
    DeviceSettings().SetGraphicQuility();
}

void GameSettingPopup::OnValueChangeFps60(bool value) {
    Settings().FPS60 = value;
    DeviceSettings().SetFps();
}

void GameSettingPopup::OnValueChangeNoti(bool value) {
    Settings().Noti = value;
    SDKManager& services = SDKManager::instance();
    if (value) return services.SubscribePush();
    services.UnsubscribePush();
    services.UnregAllNoti();
}

void GameSettingPopup::OnValueChangeBGM(float value) {
    Settings().BGM = value;
    Sound::instance().SetVolumeBGM(value);
}

void GameSettingPopup::OnValueChangeSE(float value) {
    Settings().SE = value;
    Sound::instance().SetVolumeSE(value);
}

void GameSettingPopup::OnValueChangeSensitivity(float value) {
    // Only stored; nothing else is told from here.
    Settings().Sensivity = value;
}

void GameSettingPopup::OnClickMuteBGM() {
    Settings().MuteBG = !Settings().MuteBG;
    Sound::instance().SetMuteBGM(Settings().MuteBG);
    ShowMutes();
}

void GameSettingPopup::OnClickMuteSE() {
    Settings().MuteSE = !Settings().MuteSE;
    Sound::instance().SetMuteSE(Settings().MuteSE);
    ShowMutes();
}

void GameSettingPopup::ShowLanguages() {
    // SetUI runs at each opening, so without this the language tabs would pile up.
    GameTools::DestroyChildren(*LangToggleGroup);
    for (const cUsableLanguageList& row : GameOptionTable().UsableLanguageList) {
        const auto tab = GameTools::AddChild<MenuTabDisplay>(*LangToggleGroup, LangObj.Path);
        tab->SetData(row.LanguageName);
        // Set before the callback is attached, so that marking the current language cannot raise
        // the question.
        tab->toggle->SetOn(row.UsableLanguage == Settings().Language);
        tab->SetOnClickCallback([this, toggle = tab->toggle, language = row.UsableLanguage] {
            // Compares with the language at the time of the click, not the one in force when the
            // tab was built, so choosing the current one asks nothing.
            if (language != Settings().Language) ChangeLanguage(toggle, language);
        });
    }
}

void GameSettingPopup::ChangeLanguage(engine::Handle<ui::Toggle> toggle, eLanguageType lang) {
    // Captures by value, because it runs after this method has returned. The language changes
    // before the toast, whose text is thus fetched in the new one, and the setting is already
    // equal to lang when the toggle is switched on, so the tab's callback would ask nothing again.
    const auto change = [toggle, lang] {
        Settings().Language = lang;
        UIManager().ChangeLanguage(lang);
        UIManager().OpenToast("UI", LanguageChangedText);
        toggle->SetOn(true);
    };
    UIManager().OpenPopup<OKPopup>(eUIType::OK)->SetData(Localize::Format("UI", LanguageQuestion), change, [] {});
}

// ---- The account

void GameSettingPopup::ShowAccount() {
    const cPlayerData& player = GameData().PlayerData;
    PlayerLvText->SetLocalizeParam(player.Level);
    // At the highest level the bar is simply full, whatever the share of experience.
    PlayerExpSlider->SetValue(player.IsMaxLevel() ? 1 : player.ExpShare());
    OnChangePlayerName();
    UserIDText->SetText(GameData().UserId);
    const std::string& version = AppData::GameVersion;
    // A QA build adds its number to the version: 1.2 with QA version 3 reads 1.2 (QA3).
    GameVerText->SetLocalizeParam(Switches().isQAMode
                                      ? engine::Format("{0} (QA{1})", version, AppSettings::Get().BuildData.QA_Version)
                                      : version);
    OnSaveBackup();
}

void GameSettingPopup::OnClickChangePlayerName() {
    UIManager().OpenPopup(eUIType::ChangeName);
}

void GameSettingPopup::OnChangePlayerName() {
    PlayerNameText->SetText(GameData().PlayerData.Name);
}

void GameSettingPopup::OnClickSaveBackup() {
    // The callback ignores its bool and reads the date from the saved game again, so the text
    // matches BackupTime however the call ended.
    const auto backUp = [this] { SDKManager::instance().CloudSave(Bound([this](bool) { OnSaveBackup(); })); };
    UIManager()
        .OpenPopup<OKPopup>(eUIType::OK)
        ->SetData(Localize::Format("UI", NoticeTitle), Localize::Format("UI", BackupQuestion),
                  Localize::Format("UI", BackupText), backUp, Localize::Format("UI", CancelText), [] {});
}

void GameSettingPopup::OnSaveBackup() {
    const DateTime time = GameData().BackupTime;
    // StandardTime marks a game without a backup date, for which dashes are shown.
    BackupDateText->SetLocalizeParam(time == GameConst::StandardTime ? "----.--.--" : FormatDateTime(time, "%Y.%m.%d"));
}

void GameSettingPopup::OnClickSaveRestore() {
    // Nothing is replaced yet: the loaded game is only handed to the popup, where the player
    // compares and decides.
    SDKManager::instance().CloudLoad(Bound([](const cGameData& backup) {
        UIManager().OpenPopup<DataRestorePopup>(eUIType::DataRestore)->SetData(backup);
    }));
}

void GameSettingPopup::OnClickPurchaseRestore() {
    SDKManager::instance().RestorePurchase([](int goodsIdx) {
        // Indices of goods start above zero; zero or less means that there was nothing to restore
        // and only brings up the toast.
        goodsIdx > 0 ? Goods().RestoreGoods(goodsIdx) : HubLobby().OpenToast("UI", NothingToRestoreText);
    });
}

void GameSettingPopup::OnClickCS() {
    OpenLink(AppSettings::Get().Links.Support);
}
