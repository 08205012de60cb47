/*
 * Declares the settings popup: show methods for the options, mutes, languages and account,
 * handlers for the widgets, and handles to the widgets themselves. The handlers for graphics
 * quality share one method, while the frame rate, notice, volume and sensitivity handlers each
 * take their new value directly. The FIELDS and METHODS lists tie the handles and handlers to the
 * engine by name, so a renamed member must be renamed there too.
 */
#pragma once

#include <array>

#include "data/enums/languages.h"
#include "engine/scene/template.h"
#include "lobby/ui_base.h"

namespace ui {
// Handles to these types are only declared here, so their full definitions are left to the sources
// that use the widgets.
class Gauge;
class Text;
class Toggle;
}  // namespace ui
class Localizer;

/// The settings and the account. A change takes effect at once, and is stored when the popup closes.
class GameSettingPopup : public UIBase {
public:
    void SetUI() override;
    void CloseUI() override;

private:
    void ShowOptions();
    void ShowMutes();
    void ShowLanguages();
    void ShowAccount();

    // A toggle that goes off arrives here as well, with `chosen` false and its own quality, so
    // `quality` counts only when `chosen` is true.
    void ChooseGraphics(bool chosen, int quality);
    void OnValueChangeGraphicLow(bool value) { ChooseGraphics(value, 0); }
    void OnValueChangeGraphicMid(bool value) { ChooseGraphics(value, 1); }
    void OnValueChangeGraphicHigh(bool value) { ChooseGraphics(value, 2); }
    void OnValueChangeFps60(bool value);
    void OnValueChangeNoti(bool value);
    void OnValueChangeBGM(float value);
    void OnValueChangeSE(float value);
    void OnValueChangeSensitivity(float value);
    void OnClickMuteBGM();
    void OnClickMuteSE();
    void ChangeLanguage(engine::Handle<ui::Toggle> toggle, eLanguageType lang);

    void OnClickChangePlayerName();
    void OnChangePlayerName();
    void OnClickSaveBackup();
    void OnSaveBackup();
    void OnClickSaveRestore();
    void OnClickPurchaseRestore();
    void OnClickCS();

    engine::Handle<ui::Toggle> SettingToggle;
    std::array<engine::Handle<ui::Toggle>, 3> GraphicToggle;
    // The order lets a bool serve as the index: false picks element 0, off, and true picks element
    // 1, on.
    std::array<engine::Handle<ui::Toggle>, 2> FpsToggle, NotiToggle;  ///< Off, on.
    engine::Handle<engine::Object> OnBGM, OffBGM, OnSE, OffSE, LangToggleGroup;
    engine::Handle<ui::Gauge> BGMSlider, SESlider, SensiSlider, PlayerExpSlider;
    engine::TemplatePath LangObj;
    engine::Handle<Localizer> PlayerLvText, GameVerText, BackupDateText;
    engine::Handle<ui::Text> PlayerNameText, UserIDText;
    FIELDS(SettingToggle, GraphicToggle, FpsToggle, NotiToggle, OnBGM, OffBGM, BGMSlider, OnSE, OffSE, SESlider,
           SensiSlider, LangToggleGroup, LangObj, PlayerLvText, PlayerExpSlider, PlayerNameText, UserIDText,
           GameVerText, BackupDateText)
    METHODS(OnValueChangeGraphicLow, OnValueChangeGraphicMid, OnValueChangeGraphicHigh, OnValueChangeFps60,
            OnValueChangeNoti, OnValueChangeBGM, OnValueChangeSE, OnValueChangeSensitivity, OnClickMuteBGM,
            OnClickMuteSE, OnClickChangePlayerName, OnChangePlayerName, OnClickSaveBackup, OnClickSaveRestore,
            OnClickPurchaseRestore, OnClickCS)
};
