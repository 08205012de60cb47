/*
 * Backs the saved game up to the cloud and restores it, and also handles sign-in and the review
 * prompt. CloudSave and CloudLoad both go through OpenSnapshot, which checks the network, raises
 * the input block, signs in if needed and opens the snapshot; the later steps run as callbacks.
 * Whichever step ends the request must lower the block, mostly through EndWith. The caller's
 * callback waits in a field meanwhile, one for saving and one for loading, so a new request
 * replaces it.
 */
#include "data/text_key.h"
#include "foundation/debug.h"
#include "foundation/game_tools.h"
#include "game/game_manager.h"
#include "game/save/encryption_tools.h"
#include "game/save/game_data.h"
#include "platform/services.h"
#include "services/sdk_manager.h"

using platform::Services;
using platform::SignInInteractivity;
using platform::SignInStatus;

namespace {

TEXT_KEY(BackupDoneText, "UI", 317);
TEXT_KEY(NoBackupText, "UI", 326);
TEXT_KEY(BackupFailedText, "UI", 426);
TEXT_KEY(RestoreFailedText, "UI", 427);

platform::CloudSaves& Cloud() {
    return *Services::Get().CloudSaves;
}

// Saving and loading share this name. It is made from the enumerator itself, so renaming
// eSaveKey::GameData would cut players off from the backups they have.
std::string SnapshotName() {
    return std::string(engine::EnumName(eSaveKey::GameData));
}

void EndWith(int toast) {
    GameManager::instance().SetBlock(false);
    GameManager::instance().OpenToast("UI", toast);
}

const char* StatusName(bool succeeded) {
    return succeeded ? "Success" : "Failure";
}

}  // namespace

// ---- Saved games

void SDKManager::InitCloud() {
    CloudLogin(SignInInteractivity::CanPromptOnce);
}

void SDKManager::CloudLogin(SignInInteractivity type, std::function<void(SignInStatus)> callback) {
    Cloud().SignIn(type, [callback](SignInStatus status) {
        if (callback) callback(status);
    });
}

// Offline, it returns before the block is raised, and `opened` does not run. A failed sign-in or
// open ends with the failure toast; once `opened` runs, lowering the block is its task.
void SDKManager::OpenSnapshot(int failureText, Action opened) {
    if (!GameTools::CheckNetworkReachability(true)) return;
    GameManager::instance().SetBlock(true);
    // Copies what it captures, because the answers may come after this function has returned.
    const auto open = [=] {
        Cloud().Open(SnapshotName(), [=](bool isOpen) { isOpen ? opened() : EndWith(failureText); });
    };
    if (Cloud().IsSignedIn()) return open();
    CloudLogin(SignInInteractivity::CanPromptAlways,
               [=](SignInStatus status) { status == SignInStatus::Success ? open() : EndWith(failureText); });
}

void SDKManager::CloudSave(BoolCallback callback) {
    CloudSaveCallback = std::move(callback);
    OpenSnapshot(BackupFailedText, [this] {
        GameManager& hub = GameManager::instance();
        std::string text = hub.SaveGameDataImmeadiate();
        if (text.empty()) return OnSavedGameWritten(false);
        const DateTime now = LocalNow();
        // The first field is the time since CreatedTime, cut to whole seconds: 90.7 seconds become
        // 90.
        const platform::SnapshotMetadata metadata{floor<std::chrono::seconds>(now - hub.GameData.CreatedTime),
                                                  "Saved game at " + FormatDateTime(now, "%m/%d/%Y %T")};
        Cloud().Commit(SnapshotName(), std::move(text), metadata,
                       [this](bool written) { OnSavedGameWritten(written); });
    });
}

void SDKManager::OnSavedGameWritten(bool written) {
    Debug::LogFormat("OnSavedGameWritten {0}", StatusName(written));
    if (written) {
        // Set after the commit, so the uploaded text was made while this still held its earlier
        // value.
        GameManager::instance().GameData.BackupTime = LocalNow();
        SendAnalytics("KD_Network_Save_ANDROID");
    }
    EndWith(written ? BackupDoneText : BackupFailedText);
    if (CloudSaveCallback) CloudSaveCallback(written);
}

// The callback must not be empty, as it is called unchecked once the backup has been read. It gets
// a reference to a local object and has to copy what it keeps.
void SDKManager::CloudLoad(std::function<void(const cGameData&)> callback) {
    CloudLoadCallback = std::move(callback);
    OpenSnapshot(RestoreFailedText, [this] {
        Cloud().Read(SnapshotName(), [this](const auto& content) { OnSavedGameDataRead(content); });
    });
}

void SDKManager::OnSavedGameDataRead(const std::optional<std::string>& content) {
    Debug::LogFormat("OnSavedGameDataRead {0}", StatusName(content.has_value()));
    if (!content) return EndWith(RestoreFailedText);
    // A snapshot that was read but holds nothing gets a toast of its own, apart from a failed read
    // above and an unreadable backup below. A backup turned down here never reaches the callback.
    if (content->empty()) return EndWith(NoBackupText);
    std::optional<cGameData> backup = EncryptionTools::Decrypt<cGameData>(*content);
    if (!backup || !backup->IsInventoryReadable()) return EndWith(RestoreFailedText);

    backup->Repair();
    backup->CalcStatus();
    GameManager::instance().SetBlock(false);
    CloudLoadCallback(*backup);
    Debug::Log(WriteTimestamp(backup->LastSavedTime, true));
    SendAnalytics("KD_Network_Load_ANDROID");
}

void SDKManager::DeleteGameData(const std::string& filename) {
    Cloud().Open(filename, [filename](bool isOpen) {
        Debug::LogFormat("DeleteSavedGame {0}", StatusName(isOpen));
        if (isOpen) Cloud().Delete(filename);
    });
}

// ---- Accounts

const platform::UserProfile* SDKManager::FindUser(const std::vector<platform::UserProfile>& users,
                                                  const std::string& userid) {
    // The result points into `users`, so it lasts only while that vector is alive and unchanged;
    // it is null if no id matches.
    const auto user = std::ranges::find(users, userid, &platform::UserProfile::Id);
    return user == users.end() ? nullptr : &*user;
}

void SDKManager::InitAuth() {
    Services::Get().Accounts->WatchState([this] { AuthStateChanged(); });
    // Called once directly, so a player who is already signed in is picked up without waiting for
    // a change to be reported.
    AuthStateChanged();
}

void SDKManager::AuthStateChanged() {
    const std::optional<platform::UserProfile> current = Services::Get().Accounts->CurrentUser();
    // Past this line the two differ, so when `current` is empty, account_user still holds the one
    // who left.
    if (current == account_user) return;
    Debug::Log(current ? "Signed in " + current->Id : "Signed out " + account_user->Id);
    account_user = current;
}

void SDKManager::GuestLogin() {
    Services::Get().Accounts->SignInAnonymously([](SignInStatus status) {
        if (status == SignInStatus::Canceled) return Debug::LogWarning("SignInAnonymouslyAsync was canceled.");
        if (status == SignInStatus::Failed)
            return Debug::LogWarning("SignInAnonymouslyAsync encountered an error: refused");
        const platform::UserProfile user = Services::Get().Accounts->CurrentUser().value();
        GameManager::instance().GameData.UserId = user.Id;
        Debug::LogFormat("User signed in successfully: {0} ({1})", user.DisplayName, user.Id);
    });
}

// ---- The review

void SDKManager::OpenReview() {
    if (!GameTools::CheckNetworkReachability(false)) return;
    Services::Get().Review->RequestFlow([](const std::string& requestError) {
        // An empty error means success, here and in the launch below, which has to wait for the
        // request to succeed.
        if (!requestError.empty()) return Debug::LogFormat("requestFlowOperation.Error {0}", requestError);
        Services::Get().Review->LaunchFlow([](const std::string& error) {
            Debug::LogFormat(error.empty() ? "ReviewFlow Finish" : "launchFlowOperation.Error {0}", error);
        });
    });
}
