/*
 * Keeps cloud snapshots in account files and hands out guest users. Both services answer through
 * Shared.Later and check their faults at that moment. Snapshot contents go through the account
 * file calls of StandIns, while the sign-in state and the guest live only in memory and start
 * afresh with each run.
 */
#include <fmt/format.h>

#include "platform/services.h"
#include "platform/stand_in/stand_ins.h"

namespace platform {
namespace {

/// A snapshot is a file of the account, so every profile of this user sees the same one.
class StandInCloudSaves : public CloudSaves {
public:
    explicit StandInCloudSaves(StandIns& shared) : Shared(shared) {}

    void SignIn(SignInInteractivity, std::function<void(SignInStatus)> answer) override {
        Shared.Later([this, answer] {
            SignedIn = !Shared.Fails(Fault::CloudSignIn);
            answer(SignedIn ? SignInStatus::Success : SignInStatus::Failed);
        });
    }

    // The fault is asked again on each call, so switching it on signs the player out at once, and
    // switching it off restores an earlier sign-in.
    bool IsSignedIn() const override { return SignedIn && !Shared.Fails(Fault::CloudSignIn); }

    // The name is not looked up: opening succeeds for a snapshot that was never written.
    void Open(const std::string&, Done done) override {
        Shared.Later([this, done] { done(IsSignedIn() && !Shared.Fails(Fault::CloudOpen)); });
    }

    void Commit(const std::string& name, std::string content, SnapshotMetadata metadata, Done done) override {
        // Name, content and metadata are captured by value, because the caller's reference to the
        // name may be gone when this runs.
        Shared.Later([=, this] {
            // The fault is tested first, so a simulated failure leaves the old snapshot untouched.
            const bool written = !Shared.Fails(Fault::CloudWrite) && Shared.WriteAccountFile(FileOf(name), content);
            if (written) {
                Shared.Record(
                    fmt::format("cloud {}: {}, played {} s", name, metadata.Description, metadata.PlayedTime.count()));
            }
            done(written);
        });
    }

    void Read(const std::string& name, std::function<void(const std::optional<std::string>&)> answer) override {
        Shared.Later([=, this] {
            // A nullopt means that reading failed. A snapshot that does not exist is no failure
            // and still comes back as a string.
            answer(Shared.Fails(Fault::CloudRead) ? std::nullopt : Shared.ReadAccountFile(FileOf(name)));
        });
    }

    // Overwrites the file instead of removing it. This happens at once, without a fault check, and
    // the result is not reported.
    void Delete(const std::string& name) override { Shared.WriteAccountFile(FileOf(name), ""); }

private:
    static std::string FileOf(std::string name) {
        // A slash would point into a subfolder, so "slot/1" becomes "slot_1.snapshot".
        std::ranges::replace(name, '/', '_');
        return name + ".snapshot";
    }

    StandIns& Shared;
    bool SignedIn = false;
};

class StandInAccounts : public Accounts {
public:
    explicit StandInAccounts(StandIns& shared) : Shared(shared) {}

    std::optional<UserProfile> CurrentUser() const override { return User; }
    void WatchState(std::function<void()> changed) override { Changed = std::move(changed); }

    void SignInAnonymously(std::function<void(SignInStatus)> answer) override {
        Shared.Later([this, answer] {
            if (Shared.Fails(Fault::CloudSignIn)) return answer(SignInStatus::Failed);
            // A repeated sign-in keeps the first guest. The id is padded to 16 hex digits: bits of
            // 255 give "guest00000000000000ff".
            if (!User) User = {fmt::format("guest{:016x}", engine::Random().Bits()), "Guest"};
            // The watcher hears of it before the caller does, and also when the user was already
            // there.
            if (Changed) Changed();
            answer(SignInStatus::Success);
        });
    }

private:
    StandIns& Shared;
    std::optional<UserProfile> User;
    std::function<void()> Changed;
};

}  // namespace

void InstallCloud(Services& services, StandIns& shared) {
    services.CloudSaves = std::make_unique<StandInCloudSaves>(shared);
    services.Accounts = std::make_unique<StandInAccounts>(shared);
}

}  // namespace platform
