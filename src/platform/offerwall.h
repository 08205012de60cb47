#pragma once

#include <functional>
#include <string>

namespace platform {

struct OfferwallAnswer {
    std::string Error;  ///< Empty on success.
    std::string CurrencyName;
    int Balance = 0;
};

/// A page of offers that pay in the service's own currency, which it keeps until the game spends it.
class Offerwall {
public:
    using Answer = std::function<void(const OfferwallAnswer&)>;
    using Earned = std::function<void(const std::string& currencyName, int amount)>;
    enum class Content { Available, None, RequestFailed };

    virtual ~Offerwall() = default;
    virtual void Connect(std::function<void(bool connected)> answer, Earned earned) = 0;
    virtual bool IsConnected() const = 0;

    virtual void RequestContent(const std::string& placement, std::function<void(Content)> answer) = 0;
    virtual void ShowContent(std::function<void()> closed) = 0;

    virtual void GetBalance(Answer answer) = 0;
    virtual void Spend(int amount, Answer answer) = 0;
    virtual void Award(int amount) = 0;
};

}  // namespace platform
