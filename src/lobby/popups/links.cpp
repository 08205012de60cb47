#include "lobby/popups/links.h"

#include "foundation/app_data.h"
#include "foundation/app_settings.h"
#include "lobby/ui_base.h"
#include "platform/services.h"

void OpenLink(const std::string& address) {
    if (!address.empty()) platform::Services::Get().Device->OpenUrl(address);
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
