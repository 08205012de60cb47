/*
 * Carries requests from the main thread to one worker thread and brings the answers back. Send
 * wraps a request in a shared Exchange and puts it in two queues: Open, which the main thread
 * keeps until delivery, and Unsent, which the worker empties in order, one request at a time. The
 * worker stores the result in the exchange under the mutex, and Deliver hands it to the callback
 * on the main thread. A request that gets no answer ends as a default HttpResponse with status 0.
 * Deliver has to be called regularly, since it also cuts off a transfer that has outlived its
 * deadline.
 */
#include "platform/http_client.h"

#include <httplib.h>

#include <charconv>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <optional>
#include <thread>
#include <utility>

namespace platform {

std::pair<std::string, std::string> SplitUrl(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (path == std::string::npos) return {url, "/"};
    return {url.substr(0, path), url.substr(path)};
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t MaxAnswerBytes = 1 << 20;
constexpr std::chrono::milliseconds ShutdownGrace(500);

// Shared by both threads, because Deliver may give up on it while the worker is still busy with
// it. Request and Deadline do not change once it is queued, so the worker reads them without the
// lock.
struct Exchange {
    HttpRequest Request;
    Clock::time_point Deadline;
    std::function<void(const HttpResponse&)> Answer;  ///< Touched by the main thread only.
    std::optional<HttpResponse> Response;
};

HttpResponse Transfer(httplib::Client& client, const std::string& path, const Exchange& exchange) {
    const auto timeLeft = exchange.Deadline - Clock::now();
    // Time spent in the queue counts too, so a request can run out before it is sent.
    if (timeLeft <= Clock::duration::zero()) return {};
    client.set_connection_timeout(timeLeft);
    client.set_read_timeout(timeLeft);
    client.set_write_timeout(timeLeft);
    client.enable_server_certificate_verification(true);

    HttpResponse response;
    httplib::Request request;
    request.method = exchange.Request.Method == HttpRequest::Verb::Post ? "POST" : "GET";
    request.path = path;
    request.body = exchange.Request.Body;
    request.set_header("Content-Type", exchange.Request.ContentType);
    for (const auto& [name, value] : exchange.Request.Headers) request.set_header(name, value);
    // Returning false makes the library give up the request, so an answer that grows beyond
    // 1,048,576 bytes or its deadline ends with status 0, without the part that had come.
    request.content_receiver = [&](const char* data, size_t size, uint64_t, uint64_t) {
        response.Body.append(data, size);
        return response.Body.size() <= MaxAnswerBytes && Clock::now() < exchange.Deadline;
    };
    const httplib::Result result = client.send(request);
    if (!result) return {};
    response.Status = result->status;
    const std::string wait = result->get_header_value("Retry-After");
    int seconds = 0;
    const auto parsed = std::from_chars(wait.data(), wait.data() + wait.size(), seconds);
    // The whole header must be a positive number: "120" gives 120, while "120s", a date or no
    // header at all leaves 0.
    if (parsed.ec == std::errc() && parsed.ptr == wait.data() + wait.size() && seconds > 0) {
        response.RetryAfterSeconds = seconds;
    }
    return response;
}

/// A peer that hangs up in mid-request must not end the process.
void BlockBrokenPipeSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace

struct HttpClient::Worker {
    void Run() {
        BlockBrokenPipeSignal();
        std::unique_lock lock(Mutex);
        while (true) {
            Changed.wait(lock, [this] { return Stopping || !Unsent.empty(); });
            // Stopping comes before waiting requests: those still in Unsent are not sent any more.
            if (Stopping) return;
            const std::shared_ptr<Exchange> exchange = Unsent.front();
            Unsent.pop_front();
            Current = exchange;
            // The transfer runs unlocked, or Send and Deliver would hold up the main thread until
            // it ended.
            lock.unlock();
            HttpResponse response = Perform(*exchange);
            lock.lock();
            exchange->Response = std::move(response);
            Connection.reset();
            Current.reset();
            Changed.notify_all();
        }
    }

    HttpResponse Perform(const Exchange& exchange) {
        try {
            const auto [origin, path] = SplitUrl(exchange.Request.Url);
            const auto client = std::make_shared<httplib::Client>(origin);
            if (!client->is_valid()) return {};
            {
                const std::lock_guard lock(Mutex);
                Connection = client;
            }
            return Transfer(*client, path, exchange);
        } catch (const std::logic_error&) {  // An address with an unknown scheme or an impossible port.
            return {};
        }
    }

    /// The read timeout holds for each read only, so a server that keeps sending header lines, or drips them, would
    /// hold the request, and every one behind it, for as long as it liked. Asked again until the request ends, since
    /// a stop that comes before the connection is made has nothing to stop.
    void HangUpWhenOutOfTime() {
        const std::lock_guard lock(Mutex);
        if (Current && Connection && Clock::now() >= Current->Deadline) Connection->stop();
    }

    /// Requests are served in order, so the last one's answer means that all have theirs.
    void WaitForAll(Clock::time_point limit) {
        if (Open.empty()) return;
        std::unique_lock lock(Mutex);
        // All requests get the same time limit, so the last one's deadline is also the latest.
        Changed.wait_until(lock, std::min(limit, Open.back()->Deadline),
                           [this] { return Open.back()->Response.has_value(); });
    }

    std::chrono::milliseconds TimeLimit;
    std::deque<std::shared_ptr<Exchange>> Open;  ///< Not yet delivered; main thread only.
    std::thread Thread;

    std::mutex Mutex;  ///< Guards what follows, and every exchange's Response.
    std::condition_variable Changed;
    std::deque<std::shared_ptr<Exchange>> Unsent;
    std::shared_ptr<httplib::Client> Connection;
    std::shared_ptr<Exchange> Current;  ///< The one under way.
    bool Stopping = false;
};

HttpClient::HttpClient(std::chrono::milliseconds timeLimit) : Work(std::make_unique<Worker>()) {
    Work->TimeLimit = timeLimit;
    Work->Thread = std::thread([this] { Work->Run(); });
}

HttpClient::~HttpClient() {
    Work->WaitForAll(Clock::now() + ShutdownGrace);
    std::unique_lock lock(Work->Mutex);
    Work->Stopping = true;
    // The copy keeps the client alive if the worker lets go of it meanwhile. The mutex must be
    // free again before the join, since the worker needs it to finish.
    const auto connection = Work->Connection;
    lock.unlock();
    Work->Changed.notify_all();
    if (connection) connection->stop();
    Work->Thread.join();
}

void HttpClient::Send(HttpRequest request, std::function<void(const HttpResponse&)> answer) {
    const auto exchange = std::make_shared<Exchange>(
        Exchange{std::move(request), Clock::now() + Work->TimeLimit, std::move(answer), std::nullopt});
    Work->Open.push_back(exchange);
    const std::lock_guard lock(Work->Mutex);
    Work->Unsent.push_back(exchange);
    Work->Changed.notify_all();
}

void HttpClient::Deliver() {
    Work->HangUpWhenOutOfTime();
    // The count is taken beforehand, so a request that a callback makes waits for the next call.
    for (size_t waiting = Work->Open.size(); waiting > 0; --waiting) {
        const std::shared_ptr<Exchange> exchange = Work->Open.front();
        std::unique_lock lock(Work->Mutex);
        const std::optional<HttpResponse> response = exchange->Response;
        lock.unlock();
        // Stopping at the first request that is still open keeps the answers in order; those
        // behind it have no earlier deadline.
        if (!response && Clock::now() < exchange->Deadline) return;

        Work->Open.pop_front();
        // The callback is moved out so that it is destroyed on this thread, even if the worker
        // holds the exchange for longer. It runs unlocked, so it may call Send.
        if (const auto answer = std::exchange(exchange->Answer, nullptr)) answer(response.value_or(HttpResponse{}));
    }
}

void HttpClient::WaitForAnswers() {
    Work->WaitForAll(Clock::time_point::max());
}

}  // namespace platform
