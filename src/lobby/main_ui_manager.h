#pragma once

#include <string>

#include "data/enums.h"
#include "lobby/ui_base.h"
#include "lobby/ui_type.h"

class ItemInfoDisplay;
class TutorialUI;

/// The lobby's screen manager: one stack of screens and one of popups.
class MainUIManager : public engine::Component {
public:
    engine::Handle<UIBase> OpenUI(eUIType type);
    engine::Handle<UIBase> OpenPopup(eUIType type);
    template <class T>
    engine::Handle<T> OpenUI(eUIType type) {
        return OpenUI(type).As<T>();
    }
    template <class T>
    engine::Handle<T> OpenPopup(eUIType type) {
        return OpenPopup(type).As<T>();
    }
    void CloseAllUI();
    void CloseAllPopup();

    void OpenToast(const std::string& text);
    engine::Handle<ItemInfoDisplay> OpenItemInfo(eItemType type);
    engine::Handle<ItemInfoDisplay> OpenItemInfo(const std::string& imgName, int titleKey, int expKey);
    void OpenChooseShopPopup(eItemType type);
    engine::Handle<TutorialUI> OpenTutoUI();

    void SetLockScreen(bool locked) { isLockScreen = locked; }

private:
    bool isLockScreen = false;
};
