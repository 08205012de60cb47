/*
 * Drives a RequestGate through real loopback sockets and checks what clients get back when
 * requests come in pieces, in a row, malformed, too large, too slowly or over too many
 * connections. The Gated fixture runs the gate in front of a callback that echoes the client's
 * address and the request's body. A test calls Open first, because Connect and Post need the
 * gate's port, then writes raw bytes with Send and reads with Answer until the gate closes the
 * connection.
 */
#include "server/leaderboard/request_gate.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

namespace {

using namespace std::chrono_literals;

/// An answer as the server behind gives it, which closes the connection.
std::string Closing(const std::string& content) {
    // Clients are expected to see keep-alive where their request allows it, although this says
    // close, so the gate has to rewrite the header.
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(content.size()) +
           "\r\nConnection: close\r\n\r\n" + content;
}

/// Behind the gate: an answer that tells whom the gate says the request came from, and what it held after its header;
/// a request for /large gets 1 MB.
class Gated : public testing::Test {
protected:
    void Open(server::RequestGate::Options options) {
        options.Host = "127.0.0.1";
        options.Answer = [](const std::string& request, const std::string& client) {
            if (request.starts_with("GET /large ")) return Closing(std::string(1 << 20, 'x'));
            return Closing(client + " " + request.substr(request.find("\r\n\r\n") + 4));
        };
        Gate.emplace(options);
    }

    /// From a loopback address of its own, such as 127.0.0.2.
    int Connect(const char* from = "127.0.0.1") {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        inet_pton(AF_INET, from, &address.sin_addr);
        // Binding before connecting picks the source address, and port 0 from the zeroed struct
        // lets the system choose a free one. The struct is then reused as the destination.
        EXPECT_EQ(bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        address.sin_port = htons(static_cast<uint16_t>(Gate->Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        const timeval wait{5, 0};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        Sockets.push_back(socket);
        return socket;
    }

    // A write to a connection that the gate has closed may raise SIGPIPE, which would end the test
    // process; MSG_NOSIGNAL turns it into a plain error.
    static void Send(int socket, std::string_view bytes) { send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    // Reads until the gate closes the connection, or a read fails or meets the 5 s timeout set in
    // Connect, and returns what came by then, perhaps nothing. A connection kept alive therefore
    // costs the whole timeout.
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

    std::optional<server::RequestGate> Gate;
    std::vector<int> Sockets;

    void TearDown() override {
        Gate.reset();
        for (const int socket : Sockets) close(socket);
    }
};

TEST_F(Gated, HandsOnARequestOnlyOnceItIsWholeAndTellsWhoSentIt) {
    Open({});
    const int socket = Connect("127.0.0.7");
    // The cuts fall inside a header's name and inside the body. The gate must join the pieces and
    // count 11 bytes of body, "hello world", before it hands the request on.
    Send(socket, "POST /echo HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Le");
    std::this_thread::sleep_for(100ms);
    Send(socket, "ngth: 11\r\n\r\nhello");
    std::this_thread::sleep_for(100ms);
    Send(socket, " world");
    const std::string answer = Answer(socket);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    EXPECT_TRUE(answer.ends_with("127.0.0.7 hello world")) << answer;

    EXPECT_EQ(Post(5s)->body, "127.0.0.1 hello");
}

TEST_F(Gated, AnswersPipelinedRequestsInOrderAndTheNextOnesAsTheyCome) {
    Open({});
    const int socket = Connect();
    Send(socket,
         "POST /echo HTTP/1.1\r\nContent-Length: 3\r\n\r\none"
         "GET /echo HTTP/1.1\r\n\r\n"
         "POST /echo HTTP/1.1\r\ncontent-length:3\r\n\r\ntwoPOST /echo HTTP/1.1\r\n");
    std::string answers;
    const std::string third = "HTTP/1.1 200 OK\r\nContent-Length: 13\r\nConnection: keep-alive\r\n\r\n127.0.0.1 two";
    char buffer[1024];
    // The connection stays open, so Answer would wait for its timeout; this loop stops at the end
    // of the third answer.
    for (ssize_t got; !answers.ends_with(third) && (got = recv(socket, buffer, sizeof buffer, 0)) > 0;) {
        answers.append(buffer, got);
    }
    EXPECT_EQ(answers, "HTTP/1.1 200 OK\r\nContent-Length: 13\r\nConnection: keep-alive\r\n\r\n127.0.0.1 one"
                       "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: keep-alive\r\n\r\n127.0.0.1 " +
                           third);
    // The rest of the fourth, which was cut, and then a last one that closes.
    Send(socket, "Content-Length: 4\r\n\r\nfourGET /echo HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(Answer(socket), "HTTP/1.1 200 OK\r\nContent-Length: 14\r\nConnection: keep-alive\r\n\r\n127.0.0.1 four"
                              "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n127.0.0.1 ");
}

TEST_F(Gated, AnswersWhatIsNoRequestWith400AndTooMuchWith413) {
    Open({});
    // The first and the last case both send at least 16 KB without an end of the header: what
    // cannot be a request gets 400, what began as one gets 413. The length of 99999 is refused on
    // the header alone, as no body follows.
    const struct {
        std::string Bytes;
        std::string_view Status;
    } cases[] = {
        {std::string(16 * 1024, '\x07'), "400"},
        {"\x16\x03\x01\x02\x01\x01\xfc\x03\x03", "400"},  // Such as TLS spoken to plain HTTP.
        {"get / HTTP/1.1\r\n\r\n", "400"},
        {"GET / HTTP/2\r\n\r\n", "400"},
        {"GET  HTTP/1.1\r\n\r\n", "400"},
        {"POST / HTTP/1.1\r\nContent-Length: 5x\r\n\r\nhello", "400"},
        {"POST / HTTP/1.1\r\nContent-Length: 99999\r\n\r\n", "413"},
        {"GET / HTTP/1.1\r\nX: " + std::string(16 * 1024, 'y'), "413"},
    };
    for (const auto& [bytes, status] : cases) {
        const int socket = Connect();
        Send(socket, bytes);
        const std::string answer = Answer(socket);
        EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 " + std::string(status)) << bytes.substr(0, 40);
    }
    // After whole requests, what is no request is answered in its turn, and the connection closes.
    const int socket = Connect();
    Send(socket, "GET / HTTP/1.1\r\n\r\nnonsense\r\n\r\n");
    const std::string answer = Answer(socket);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: keep-alive")) << answer;
    EXPECT_TRUE(answer.ends_with("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"))
        << answer;
}

TEST_F(Gated, CutsOffARequestThatIsNotWholeByTheDeadline) {
    Open({.Deadline = 300ms});
    const int socket = Connect();
    const auto start = std::chrono::steady_clock::now();
    Send(socket, "POST /echo HTTP/1.1\r\nContent-Length: 5\r\n\r\nhel");
    // Two bytes of the body are missing, so it is the deadline that ends this. The check below
    // allows 50 ms less than the 300, since the gate's clock may have started at the connection,
    // before start was read.
    const std::string answer = Answer(socket);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 408")) << answer;
    EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
}

TEST_F(Gated, RefusesMoreWaitingConnectionsFromOneAddressThanItsShare) {
    // The two silent connections use up the share of 127.0.0.1. The deadline lies far beyond the
    // clients' 5 s timeout, so neither gives up its place meanwhile.
    Open({.Deadline = 30s, .MaxWaitingPerAddress = 2});
    Connect();
    Connect();
    EXPECT_TRUE(Answer(Connect()).starts_with("HTTP/1.1 503"));
    EXPECT_TRUE(Answer(Connect()).starts_with("HTTP/1.1 503")) << "that address is still full";
    const int other = Connect("127.0.0.2");
    Send(other, "GET / HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(Answer(other).starts_with("HTTP/1.1 200")) << "another address has its own share";
}

/// When every place is taken, a newcomer takes that of the oldest idler from the address that holds the most.
TEST_F(Gated, ANewcomerTakesThePlaceOfAnIdlerWhenFull) {
    Open({.Deadline = 10s, .MaxWaiting = 3});
    const int oldest = Connect("127.0.0.2");
    const int younger = Connect("127.0.0.2");
    const int alone = Connect("127.0.0.3");
    const auto answer = Post(5s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "127.0.0.1 hello");
    EXPECT_TRUE(Answer(oldest).starts_with("HTTP/1.1 503"));
    // The two others still have their places.
    Send(younger, "GET / HTTP/1.1\r\nConnection: close\r\n\r\n");
    Send(alone, "GET / HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(Answer(younger).starts_with("HTTP/1.1 200"));
    EXPECT_TRUE(Answer(alone).starts_with("HTTP/1.1 200"));
}

/// Answers go out as fast as each client takes them, from the gate's own thread, so clients that never read hold no
/// worker.
TEST_F(Gated, ClientsThatNeverReadTheirAnswersHoldNoWorker) {
    Open({});
    for (int reader = 0; reader < 32; ++reader) {
        const int socket = Connect("127.0.0.4");
        // A small receive buffer keeps the client's side from taking in much of the 1 MB, so that
        // these answers stay unfinished while the posts below run.
        const int small = 4096;
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        Send(socket, "GET /large HTTP/1.1\r\n\r\n");
    }
    for (int honest = 0; honest < 5; ++honest) {
        const auto answer = Post(5s);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, "127.0.0.1 hello");
    }
}

}  // namespace
