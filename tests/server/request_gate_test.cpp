#include "server/leaderboard/request_gate.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

namespace {

using namespace std::chrono_literals;

/// A server behind the gate that echoes the body and tells whom the gate says it came from.
class Gated : public testing::Test {
protected:
    void Open(server::RequestGate::Options options) {
        Inner.Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            const auto client = Gate->ClientBehind(request.remote_port);
            response.set_content(client.value_or("nobody") + " " + request.body, "text/plain");
        });
        Inner.set_keep_alive_max_count(1);
        options.InnerPort = Inner.bind_to_any_port("127.0.0.1");
        Listener = std::thread([this] { Inner.listen_after_bind(); });
        while (!Inner.is_running()) std::this_thread::yield();
        options.Host = "127.0.0.1";
        Gate.emplace(options);
    }

    ~Gated() override {
        Gate.reset();
        Inner.stop();
        Listener.join();
    }

    int Connect() {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(Gate->Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        const timeval wait{3, 0};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        Sockets.push_back(socket);
        return socket;
    }

    static void Send(int socket, std::string_view bytes) { send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    static std::string Answer(int socket) {
        std::string answer;
        char buffer[1024];
        for (ssize_t got; (got = recv(socket, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, got);
        return answer;
    }

    httplib::Result Post(std::chrono::milliseconds limit) {
        httplib::Client client("127.0.0.1", Gate->Port());
        client.set_read_timeout(limit);
        client.set_connection_timeout(limit);
        return client.Post("/echo", "hello", "text/plain");
    }

    httplib::Server Inner;
    std::thread Listener;
    std::optional<server::RequestGate> Gate;
    std::vector<int> Sockets;

    void TearDown() override {
        for (const int socket : Sockets) close(socket);
    }
};

TEST_F(Gated, HandsOnARequestOnlyOnceItIsWholeAndTellsWhoSentIt) {
    Open({});
    const int socket = Connect();
    Send(socket, "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Le");
    std::this_thread::sleep_for(100ms);
    Send(socket, "ngth: 11\r\n\r\nhello");
    std::this_thread::sleep_for(100ms);
    Send(socket, " world");
    const std::string answer = Answer(socket);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    EXPECT_TRUE(answer.ends_with("127.0.0.1 hello world")) << answer;

    EXPECT_EQ(Post(1s)->body, "127.0.0.1 hello");
}

TEST_F(Gated, CutsOffARequestThatIsNotWholeByTheDeadline) {
    Open({.Deadline = 300ms});
    const int socket = Connect();
    const auto start = std::chrono::steady_clock::now();
    Send(socket, "POST /echo HTTP/1.1\r\nContent-Length: 5\r\n\r\nhel");
    const std::string answer = Answer(socket);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 408")) << answer;
    EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
}

TEST_F(Gated, RefusesMoreWaitingConnectionsFromOneAddressThanItsShare) {
    Open({.MaxWaitingPerAddress = 2});
    Connect();
    Connect();
    EXPECT_TRUE(Answer(Connect()).starts_with("HTTP/1.1 503"));
}

/// When every place is taken, a newcomer waits for one, rather than being turned away.
TEST_F(Gated, KeepsNewConnectionsWaitingWhileFull) {
    Open({.Deadline = 300ms, .MaxWaiting = 2});
    Connect();
    Connect();
    const auto answer = Post(3s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "127.0.0.1 hello");
}

}  // namespace
