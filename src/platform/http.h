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
    int RetryAfterSeconds = 0;  ///< The answer's Retry-After, when it gives a number of seconds.

    bool Succeeded() const { return Status >= 200 && Status < 300; }
};

/// Splits "https://host:443/path?query" into "https://host:443" and "/path?query".
std::pair<std::string, std::string> SplitUrl(const std::string& url);

class Http {
public:
    virtual ~Http() = default;
    /// Returns at once. The answer always comes, between frames, and requests go out in the order they were made.
    virtual void Send(HttpRequest request, std::function<void(const HttpResponse&)> answer) = 0;
};

}  // namespace platform
