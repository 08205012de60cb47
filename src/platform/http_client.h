#pragma once

#include <chrono>
#include <memory>

#include "platform/http.h"

namespace platform {

/// Real HTTP and HTTPS, on a thread of its own. An HTTPS server must show a certificate that the system trusts.
class HttpClient : public Http {
public:
    /// The limit runs from the moment a request is made, however slowly the server keeps answering.
    explicit HttpClient(std::chrono::milliseconds timeLimit);
    /// Gives the requests still under way a moment to go out; their answers are dropped.
    ~HttpClient() override;

    void Send(HttpRequest request, std::function<void(const HttpResponse&)> answer) override;

    /// Hands out the answers that have come, and fails the requests that are out of time.
    void Deliver();
    /// Blocks until Deliver has something for every request. For runs whose frames do not take real time.
    void WaitForAnswers();

private:
    struct Worker;
    std::unique_ptr<Worker> Work;
};

}  // namespace platform
