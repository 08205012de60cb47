#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class SignInInteractivity { NoPrompt, CanPromptAlways, CanPromptOnce };
enum class SignInStatus { Success, Canceled, Failed };

struct UserProfile {
    std::string Id;
    std::string DisplayName;

    bool operator==(const UserProfile&) const = default;
};

struct SnapshotMetadata {
    std::chrono::seconds PlayedTime{};
    std::string Description;
};

/// The game service's sign-in and its saved games. Of two versions of a snapshot the more recently saved one counts.
class CloudSaves {
public:
    using Done = std::function<void(bool succeeded)>;

    virtual ~CloudSaves() = default;
    virtual void SignIn(SignInInteractivity interactivity, std::function<void(SignInStatus)> answer) = 0;
    virtual bool IsSignedIn() const = 0;

    /// A snapshot that does not exist yet opens empty.
    virtual void Open(const std::string& name, Done done) = 0;
    virtual void Commit(const std::string& name, std::string content, SnapshotMetadata metadata, Done done) = 0;
    /// Answers nothing when the read fails.
    virtual void Read(const std::string& name, std::function<void(const std::optional<std::string>&)> answer) = 0;
    virtual void Delete(const std::string& name) = 0;
};

/// Anonymous accounts.
class Accounts {
public:
    virtual ~Accounts() = default;
    virtual std::optional<UserProfile> CurrentUser() const = 0;
    virtual void WatchState(std::function<void()> changed) = 0;
    /// On success the user is the current one.
    virtual void SignInAnonymously(std::function<void(SignInStatus)> answer) = 0;
};

}  // namespace platform
