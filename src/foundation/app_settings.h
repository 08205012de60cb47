#pragma once

#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "foundation/build_switches.h"

struct BuildConfig {
    int QA_Version = 0;  ///< Shown beside the version in QA mode.
    FIELDS(QA_Version)
};

/// The keys, addresses and switches of content/settings.yaml, which explains each. Keys are never logged.
struct AppSettings {
    /// Read on first use. The command line may change them before the title scene loads.
    static AppSettings& Get();
    /// As the file has them.
    static AppSettings Load();

    struct CipherSettings {
        std::string key;
        std::string vec;
        FIELDS(key, vec)
    };

    struct LeaderboardSettings {
        std::string Address;
        int Port = 0;
        std::string AppKey;
        FIELDS(Address, Port, AppKey)
    };

    struct LinkSettings {
        std::string GDPRTerms;
        std::string CCPATerms;
        std::string MarketAndroidURL;
        std::string MarketIOSURL;
        std::string Support;
        std::string Tessmire;
        std::string BrannockAndroid;
        std::string BrannockIOS;
        FIELDS(GDPRTerms, CCPATerms, MarketAndroidURL, MarketIOSURL, Support, Tessmire, BrannockAndroid, BrannockIOS)
    };

    struct ServiceSettings {
        std::string PackageId;
        std::string AttributionKey;
        std::string AdPlatform;
        std::string AdSdkKey;
        std::string RewardedAdUnitId;
        std::string InterstitialAdUnitId;
        engine::OrderedMap<std::string, std::string> RemoteConfig;
        FIELDS(PackageId, AttributionKey, AdPlatform, AdSdkKey, RewardedAdUnitId, InterstitialAdUnitId, RemoteConfig)
    };

    BuildSwitches Build;
    CipherSettings Cipher;
    CipherSettings ScriptCipher;  ///< EncryptionScript's defaults, which nothing else shares.
    LeaderboardSettings Leaderboard;
    LinkSettings Links;
    ServiceSettings Services;
    BuildConfig BuildData;
    FIELDS(Build, BuildData, Cipher, ScriptCipher, Leaderboard, Links, Services)
};
