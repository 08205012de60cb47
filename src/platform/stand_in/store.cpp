/*
 * Plays an in-app purchase store on the player's own machine: it offers the products it is given,
 * opens a sheet for a purchase and tells the game's listener how it ended. Requests and the
 * sheet's buttons are answered through StandIns::Later, not from within the call. A charge first
 * puts the product in a pending list in the preferences, and it leaves that list only when the
 * listener has taken it. Lasting products also go into an account file, from which another profile
 * gets them at its next initialization.
 */
#include <fmt/format.h>

#include "engine/core/strings.h"
#include "engine/host/preferences.h"
#include "platform/services.h"
#include "platform/stand_in/sheet.h"
#include "platform/stand_in/stand_ins.h"

namespace platform {
namespace {

using Ids = std::vector<std::string>;

constexpr const char* PendingKey = "StandIn.Store.Pending";  ///< Paid for, not yet taken by this profile's game.
constexpr const char* KnownKey = "StandIn.Store.Known";      ///< Lasting products that this profile has been offered.
constexpr const char* OwnedFile = "owned-products";          ///< Lasting products of the account.

// Empty pieces are skipped, so an empty text gives no ids instead of one empty id. Ids are parted
// by spaces and so must not contain one.
Ids ParseIds(const std::string& text) {
    Ids ids;
    for (const std::string_view id : engine::Split(text, ' ')) {
        if (!id.empty()) ids.emplace_back(id);
    }
    return ids;
}

std::string JoinIds(const Ids& ids) {
    return fmt::to_string(fmt::join(ids, " "));
}

Ids ProfileIds(const char* key) {
    return ParseIds(engine::Preferences::Get().GetString(key));
}

// Keeps duplicates: a consumable bought twice before delivery stands twice in the pending list. It
// leaves saving the preferences to the caller.
void AddProfileId(const char* key, const std::string& id) {
    Ids ids = ProfileIds(key);
    ids.push_back(id);
    engine::Preferences::Get().SetString(key, JoinIds(ids));
}

bool Contains(const Ids& ids, const std::string& id) {
    return std::ranges::find(ids, id) != ids.end();
}

std::string Shown(const ShownText& text) {
    return text ? text() : "";
}

/// Sells everything at its list price, in dollars.
Product Describe(const ProductDefinition& definition) {
    // "$4.99" becomes "4.99", shown as "US$4.99". A list price without digits or points leaves
    // both texts empty, but the currency is still set.
    std::string amount = definition.ListPrice;
    std::erase_if(amount, [](unsigned char c) { return !std::isdigit(c) && c != '.'; });
    return {definition, amount.empty() ? "" : "US$" + amount, amount, "USD"};
}

class StandInStore : public Store {
public:
    explicit StandInStore(StandIns& shared) : Shared(shared) {}

    void Initialize(std::vector<ProductDefinition> products, StoreListener& listener) override {
        Listener = &listener;
        Catalogue.clear();
        std::ranges::transform(products, std::back_inserter(Catalogue), Describe);
        // The game hears of the catalogue before any purchase reaches it. RestoreOwned only adds
        // to the pending list, so it must run before DeliverPending hands that list over.
        Shared.Later([this] {
            if (Shared.Fails(Fault::StoreInit)) return Listener->OnInitializeFailed("PurchasingUnavailable");
            Listener->OnInitialized(Catalogue);
            RestoreOwned();
            DeliverPending();
        });
    }

    void Purchase(const std::string& productId) override {
        Shared.Later([this, productId] { Offer(productId); });
    }

    void RedeliverPending() override {
        Shared.Later([this] { DeliverPending(); });
    }

private:
    Product Find(const std::string& id) const {
        const auto listed =
            std::ranges::find(Catalogue, id, [](const Product& product) { return product.Definition.Id; });
        // A product that is not listed has its id alone. Its empty currency code tells Offer not
        // to sell it, while Deliver can still hand over a pending one that has left the catalogue.
        return listed != Catalogue.end() ? *listed : Product{{.Id = id}};
    }

    Ids Owned() const { return ParseIds(Shared.ReadAccountFile(OwnedFile).value_or("")); }

    void Offer(const std::string& id) {
        const Product product = Find(id);
        const auto sheet = product.CurrencyCode.empty() ? nullptr : StandInSheet::Open("store_sheet");
        if (!sheet) return Listener->OnPurchaseFailed(id, "ProductUnavailable");
        sheet->SetSubject(Shown(product.Definition.Title));
        sheet->SetDetail(Shown(product.Definition.Description));
        sheet->SetPicture(product.Definition.Icon);
        sheet->SetFigure(product.PriceText);
        sheet->Dismissed = [this, id] {
            Shared.Later([this, id] { Listener->OnPurchaseFailed(id, "UserCancelled"); });
        };
        sheet->Confirmed = [this, sheet, product] {
            sheet->Close();
            Shared.Later([this, product] { Charge(product.Definition); });
        };
    }

    // The purchase is in the saved pending list before the listener hears of it, so one that the
    // game does not take comes again with the next delivery. StoreLate stops just after that: the
    // game is told of a failure, yet the id waits in the list.
    void Charge(const ProductDefinition& product) {
        if (Shared.Fails(Fault::StorePurchase)) return Listener->OnPurchaseFailed(product.Id, "PaymentDeclined");
        Shared.Record("store charged " + product.Id);
        AddProfileId(PendingKey, product.Id);
        if (product.NonConsumable) Remember(product.Id);
        engine::Preferences::Get().Save();
        if (Shared.Fails(Fault::StoreLate)) return Listener->OnPurchaseFailed(product.Id, "PaymentDeferred");
        Deliver(product.Id);
    }

    // The product becomes known to this profile at once, or RestoreOwned would deliver it a second
    // time at the next initialization.
    void Remember(const std::string& id) {
        AddProfileId(KnownKey, id);
        Ids owned = Owned();
        if (Contains(owned, id)) return;
        owned.push_back(id);
        Shared.WriteAccountFile(OwnedFile, JoinIds(owned));
    }

    // With "a b" owned and "a" known, only "b" becomes known and pending, so each lasting product
    // is restored once to a profile.
    void RestoreOwned() {
        for (const std::string& id : Owned()) {
            if (Contains(ProfileIds(KnownKey), id)) continue;
            AddProfileId(KnownKey, id);
            AddProfileId(PendingKey, id);
        }
    }

    void DeliverPending() {
        // The loop runs over its own copy of the list, which lets Deliver rewrite the stored one
        // meanwhile.
        for (const std::string& id : ProfileIds(PendingKey)) Deliver(id);
    }

    void Deliver(const std::string& id) {
        if (Listener->ProcessPurchase(Find(id)) == PurchaseProcessing::Pending) return;
        Ids pending = ProfileIds(PendingKey);
        // Takes out one entry, so a product bought twice needs two deliveries. The id must be in
        // the list, as erasing the end is undefined; both callers see to that.
        pending.erase(std::ranges::find(pending, id));
        engine::Preferences::Get().SetString(PendingKey, JoinIds(pending));
        engine::Preferences::Get().Save();
    }

    StandIns& Shared;
    // Null until Initialize, and used without a check, so Initialize must come before a purchase.
    StoreListener* Listener = nullptr;
    std::vector<Product> Catalogue;
};

}  // namespace

void InstallStore(Services& services, StandIns& shared) {
    services.Store = std::make_unique<StandInStore>(shared);
}

}  // namespace platform
