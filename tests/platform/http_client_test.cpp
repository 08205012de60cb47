/*
 * Runs the HTTP client against real servers on the loopback address: an ordinary one, one that
 * accepts connections but says nothing, one whose header has no end, and one with a self-signed
 * certificate. A request goes through three steps in order: Send queues it, WaitForAnswers blocks
 * until it is finished, and Deliver runs the callback on the calling thread. A request that got no
 * usable answer still reaches its callback, with status 0. The servers run on threads of their
 * own, so their helpers also take care of the order in which they start and stop.
 */
#include "platform/http_client.h"

#include <arpa/inet.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <future>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Makes one request with a client of its own and returns the answer. If the callback has not run
// by the end of Deliver, value() throws and the test fails.
platform::HttpResponse Fetch(const std::string& url, std::chrono::milliseconds limit = 10s) {
    platform::HttpClient client(limit);
    std::optional<platform::HttpResponse> answer;
    client.Send({.Url = url}, [&](const platform::HttpResponse& response) { answer = response; });
    EXPECT_FALSE(answer) << "answered inside Send";
    client.WaitForAnswers();
    client.Deliver();
    return answer.value();
}

/// Serves "hello" at / while it lives.
class Serving {
public:
    // The port is bound before the thread starts, so it is known at once. The constructor returns
    // only when the server is running, so a request made right after it finds it listening.
    explicit Serving(httplib::Server& server) : Port(server.bind_to_any_port("127.0.0.1")), Server(server) {
        server.Get("/", [](const auto&, auto& response) { response.set_content("hello", "text/plain"); });
        Thread = std::jthread([&server] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    // The thread member joins when it is destroyed, after this body. Without the stop,
    // listen_after_bind would not return and the join would hang.
    ~Serving() { Server.stop(); }

    const int Port;

private:
    httplib::Server& Server;
    std::jthread Thread;
};

TEST(HttpClient, BringsTheStatusAndTheBody) {
    httplib::Server server;
    const Serving serving(server);
    const std::string origin = "http://127.0.0.1:" + std::to_string(serving.Port);
    EXPECT_EQ(Fetch(origin).Body, "hello");
    // A 404 is an answer like any other and keeps its status; 0 is left for requests that brought
    // none, such as one with a scheme the client does not speak.
    EXPECT_EQ(Fetch(origin + "/missing").Status, 404);
    EXPECT_EQ(Fetch("gopher://127.0.0.1/").Status, 0);
}

TEST(HttpClient, GivesUpOnAServerThatNeverAnswers) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, so the system picks a free one, which getsockname reads back
    // below.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    // Nothing calls accept: the system completes the connection from the backlog, so the client
    // gets through and then waits for an answer until its 100 ms are over.
    ASSERT_EQ(listen(listener, 1), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);

    EXPECT_EQ(Fetch("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), 100ms).Status, 0);
    close(listener);
}

/// A server that answers with header lines that never end, fast or a byte at a time, until it has been hung up on
/// or its time is up. Tells whether it was hung up on.
class EndlessHeaders {
public:
    explicit EndlessHeaders(bool dripping) : Listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(Listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(listen(Listener, 1), 0);
        getsockname(Listener, reinterpret_cast<sockaddr*>(&address), &size);
        Port = ntohs(address.sin_port);
        // Started last, because Serve reads Listener on another thread.
        HungUp = std::async(std::launch::async, [this, dripping] { return Serve(dripping); });
    }
    // The future comes from std::async, so its destructor, which runs after this body, waits for
    // Serve to return.
    ~EndlessHeaders() { close(Listener); }

    int Port = 0;
    std::future<bool> HungUp;

private:
    bool Serve(bool dripping) {
        const int client = accept(Listener, nullptr, nullptr);
        char request[4096];
        [[maybe_unused]] const ssize_t got = recv(client, request, sizeof request, 0);
        // The dripped "a" has no line end, so that header line is never complete. The fast form
        // sends whole lines of 4010 bytes each, 8 for the name, 4000 of value and 2 for the line
        // end.
        const std::string line = dripping ? "a" : "X-More: " + std::string(4000, 'a') + "\r\n";
        std::string unsent = "HTTP/1.1 200 OK\r\n";
        bool hungUp = false;
        // The 4 seconds are far beyond the client's limit of 300 ms, and they end the thread even
        // if the client stays on.
        for (const auto end = std::chrono::steady_clock::now() + 4s; !hungUp && std::chrono::steady_clock::now() < end;) {
            // Asks only whether the peer has closed its side; errors and a full hang-up are
            // reported without asking. Unread request data does not count.
            pollfd state{client, POLLRDHUP, 0};
            hungUp = poll(&state, 1, 0) > 0;
            // Not waiting keeps a full socket buffer from blocking the loop, which has to go on
            // polling. Without MSG_NOSIGNAL, writing to a closed connection could end the whole
            // test program with SIGPIPE.
            const ssize_t sent = send(client, unsent.data(), unsent.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            // A send may take only part of the bytes; the rest goes first next time, so the lines
            // stay whole.
            if (sent > 0) unsent.erase(0, sent);
            if (unsent.empty()) unsent = line;
            // A byte every 20 ms keeps the connection busy, so a limit that started afresh with
            // each byte would not run out.
            if (dripping || sent <= 0) std::this_thread::sleep_for(dripping ? 20ms : 1ms);
        }
        close(client);
        return hungUp;
    }

    int Listener;
};

TEST(HttpClient, HangsUpOnAnAnswerWhoseHeaderOutlastsTheTimeLimitAndAsksTheNextInTime) {
    httplib::Server honest;
    const Serving serving(honest);
    for (const bool dripping : {false, true}) {
        EndlessHeaders hostile(dripping);
        platform::HttpClient client(300ms);
        std::vector<platform::HttpResponse> answers;
        const auto keep = [&](const platform::HttpResponse& response) { answers.push_back(response); };
        client.Send({.Url = "http://127.0.0.1:" + std::to_string(hostile.Port)}, keep);
        client.WaitForAnswers();
        client.Deliver();
        // The same client is used again, so a first transfer still running could hold this one up.
        client.Send({.Url = "http://127.0.0.1:" + std::to_string(serving.Port)}, keep);
        client.WaitForAnswers();
        client.Deliver();
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[0].Status, 0) << dripping;
        EXPECT_EQ(answers[1].Body, "hello") << "the next request waited behind the endless one; dripping " << dripping;
        // One second is well short of the server's four, so a result that is ready by now came
        // from a hang-up.
        ASSERT_EQ(hostile.HungUp.wait_for(1s), std::future_status::ready) << dripping;
        EXPECT_TRUE(hostile.HungUp.get()) << dripping;
    }
}

TEST(HttpClient, RefusesACertificateThatNobodyVouchesFor) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const uint8_t*>("127.0.0.1"), -1, -1, 0);
    // Subject and issuer are the same and the key signs its own certificate, so no authority
    // stands behind it.
    X509_set_issuer_name(certificate.get(), name);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    httplib::SSLServer server(certificate.get(), key.get());
    const Serving serving(server);
    const std::string origin = "https://127.0.0.1:" + std::to_string(serving.Port);

    // A client that skips verification does get an answer, so the status 0 below comes from the
    // certificate and not from a server that failed to start.
    httplib::Client credulous(origin);
    credulous.enable_server_certificate_verification(false);
    ASSERT_TRUE(credulous.Get("/"));
    EXPECT_EQ(Fetch(origin).Status, 0);
}

}  // namespace
