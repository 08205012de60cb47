#include "lobby/popups/links.h"

#include "data/text_key.h"
#include "foundation/app_data.h"
#include "foundation/app_settings.h"
#include "game/lobby.h"
#include "lobby/ui_base.h"
#include "platform/services.h"

namespace {
TEXT_KEY(NoPageText, "UI", 1106);
TEXT_KEY(PageAddressText, "UI", 1107);
}

void OpenLink(const std::string& address) {
    // A browser may not open, or open behind the game: either way the player sees what became of the tap.
    if (address.empty()) return HubLobby().OpenToast("UI", NoPageText);
    platform::Services::Get().Device->OpenUrl(address);
    HubLobby().OpenToast("UI", PageAddressText, {address});
}

/// Asks for a rating in the store.
class ReviewPopup : public UIBase {
    void OnStarButtonClick() {
        OpenLink(AppSettings::Get().Links.MarketAndroidURL);
        OnClickCloseBtn();
    }

    METHODS(OnStarButtonClick)
};

/// Promotes the maker's two other games.
class CrossBannerPopup : public UIBase {
    void OnClickTessmireRandom() { OpenLink(AppSettings::Get().Links.Tessmire); }

    void OnClickBrannock() {
        if (DEFINE_Script::Define_OS == DEFINE_OS::OS_IOS) OpenLink(AppSettings::Get().Links.BrannockIOS);
        if (DEFINE_Script::Define_OS == DEFINE_OS::OS_ANDROID) OpenLink(AppSettings::Get().Links.BrannockAndroid);
    }

    METHODS(OnClickTessmireRandom, OnClickBrannock)
};

REGISTER_COMPONENT(ReviewPopup, UIBase)
REGISTER_COMPONENT(CrossBannerPopup, UIBase)
