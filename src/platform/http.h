#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
    enum class Verb { Get, Post };

    Verb Method = Verb::Get;
    std::string Url;
    std::string ContentType;
    std::string Body;
    std::vector<std::pair<std::string, std::string>> Headers;  ///< Besides the content type.
};

struct HttpResponse {
    int Status = 0;  ///< 0 when no answer came in time.
    std::string Body;

    bool Succeeded() const { return Status >= 200 && Status < 300; }
};

class Http {
public:
    virtual ~Http() = default;
    /// Returns at once. The answer always comes, between frames, and requests go out in the order they were made.
    virtual void Send(HttpRequest request, std::function<void(const HttpResponse&)> answer) = 0;
};

}  // namespace platform
