#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

/// A text asked for each time it is shown, so that it reads in the language of the moment.
using ShownText = std::function<std::string()>;

struct ProductDefinition {
    std::string Id;
    bool NonConsumable = false;
    std::string MainStoreId;
    std::string AppStoreId;
    ShownText Title;          ///< Shown by a store that keeps no catalogue of its own.
    std::string ListPrice;    ///< Likewise; such as "$4.99".
    ShownText Description;    ///< Likewise: what the product holds, such as "x500".
    std::string Icon;         ///< Likewise: the name of a sprite that shows it.
};

struct Product {
    ProductDefinition Definition;
    std::string PriceText;  ///< In the player's currency, as the store writes it.
    std::string Price;      ///< A plain decimal number.
    std::string CurrencyCode;
};

enum class PurchaseProcessing {
    Complete,  ///< The game has taken the purchase; the store finishes the transaction.
    Pending,   ///< Not yet: the store keeps it and delivers it again.
};

class StoreListener {
public:
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    virtual PurchaseProcessing ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, const std::string& reason) = 0;
    virtual void OnInitialized(const std::vector<Product>& products) = 0;

protected:
    ~StoreListener() = default;
};

/// The in-app purchase store.
class Store {
public:
    virtual ~Store() = default;
    /// After OnInitialized come the purchases that were never confirmed, and those owned from another installation.
    virtual void Initialize(std::vector<ProductDefinition> products, StoreListener& listener) = 0;
    virtual void Purchase(const std::string& productId) = 0;
    /// Offers the purchases left pending once more.
    virtual void RedeliverPending() = 0;
};

}  // namespace platform
