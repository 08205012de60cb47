/*
 * Runs an offerwall with one offer and a balance of its own, kept in the preferences. Completing
 * the offer goes through Award, which credits the balance and then notifies the listener given to
 * Connect; Spend takes from the same balance. Answers about the balance are built by Report after
 * any change, so they carry the new amount.
 */
#include "engine/host/preferences.h"
#include "platform/services.h"
#include "platform/stand_in/sheet.h"
#include "platform/stand_in/stand_ins.h"

namespace platform {
namespace {

constexpr const char* BalanceKey = "StandIn.Offerwall.Balance";
constexpr const char* Currency = "Gold";
constexpr int OfferPay = 10;

int Balance() {
    return engine::Preferences::Get().GetInt(BalanceKey);
}

void ChangeBalance(int change) {
    engine::Preferences::Get().SetInt(BalanceKey, Balance() + change);
}

class StandInOfferwall : public Offerwall {
public:
    explicit StandInOfferwall(StandIns& shared) : Shared(shared) {}

    void Connect(std::function<void(bool)> answer, Earned earned) override {
        // The listener is set before the answer, so awards are reported even when connecting
        // fails.
        OnEarned = std::move(earned);
        Shared.Later([this, answer] { answer(Connected = !Shared.Fails(Fault::OfferwallConnect)); });
    }

    bool IsConnected() const override { return Connected; }

    void RequestContent(const std::string&, std::function<void(Content)> answer) override {
        Shared.Later([this, answer] {
            // Two faults give two outcomes: the request itself fails, or it works and finds no
            // offers.
            if (Shared.Fails(Fault::OfferwallRequest)) return answer(Content::RequestFailed);
            answer(Shared.Fails(Fault::OfferwallContent) ? Content::None : Content::Available);
        });
    }

    /// The page has one offer, which can be completed once a visit.
    void ShowContent(std::function<void()> closed) override {
        const auto page = StandInSheet::Open("offerwall_page");
        // A page that cannot be made counts as closed at once, or the caller would wait for it
        // forever.
        if (!page) return Shared.Later(closed);
        page->SetSubject(std::to_string(Balance()));
        page->Dismissed = [this, closed] { Shared.Later(closed); };
        // The flag lives inside the handler, which is why the lambda is mutable: each page opened
        // starts with a fresh one.
        page->Confirmed = [this, page, taken = false]() mutable {
            if (std::exchange(taken, true)) return;
            page->CountDown(OfferSeconds, [this, page] {
                // The award comes before the new subject, so a balance of 40 is shown as 50.
                Award(OfferPay);
                page->SetSubject(std::to_string(Balance()));
            });
        };
    }

    void GetBalance(Answer answer) override {
        Shared.Later([this, answer] { answer(Report(Connected && !Shared.Fails(Fault::OfferwallBalance))); });
    }

    void Spend(int amount, Answer answer) override {
        Shared.Later([this, amount, answer] {
            // Checked when the answer runs, so queued spends see each other: with 50 left, two of
            // 30 leave 20 and a refusal. A negative amount must be refused, as subtracting it
            // would add to the balance.
            const bool spent = Connected && !Shared.Fails(Fault::OfferwallSpend) && amount > 0 && amount <= Balance();
            if (spent) ChangeBalance(-amount);
            answer(Report(spent));
        });
    }

    void Award(int amount) override {
        // The balance changes at once and only the notice is delayed. Without a listener the
        // amount is still credited.
        ChangeBalance(amount);
        if (OnEarned) Shared.Later([this, amount] { OnEarned(Currency, amount); });
    }

private:
    static constexpr int OfferSeconds = 3;

    static OfferwallAnswer Report(bool succeeded) { return {succeeded ? "" : "refused", Currency, Balance()}; }

    StandIns& Shared;
    Earned OnEarned;
    bool Connected = false;
};

}  // namespace

void InstallOfferwall(Services& services, StandIns& shared) {
    services.Offerwall = std::make_unique<StandInOfferwall>(shared);
}

}  // namespace platform
