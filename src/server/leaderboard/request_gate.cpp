#include "server/leaderboard/request_gate.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <charconv>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int Workers = 8;
constexpr int Backlog = 128;
constexpr milliseconds InnerTimeout(5000);   ///< The server behind is on this machine and has the whole request.
constexpr milliseconds AnswerDeadline(2000);  ///< For the client to take the answer.
constexpr int AnswerBuffer = 512 * 1024;      ///< Holds the longest answer, so a client that reads slowly holds no one.
constexpr size_t ReadChunk = 4096;
constexpr milliseconds RecheckFull(50);

constexpr std::string_view TooSlow = "HTTP/1.1 408 Request Timeout\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr std::string_view Unavailable =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

void SetTimeouts(int socket, milliseconds limit) {
    const timeval time{static_cast<time_t>(limit.count() / 1000), static_cast<suseconds_t>(limit.count() % 1000 * 1000)};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &time, sizeof time);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &time, sizeof time);
}

std::string AddressOf(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    } else {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    }
    return text;
}

int PortOf(int socket) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                                               : reinterpret_cast<sockaddr_in&>(address).sin_port);
}

/// Sends all of `bytes` to a socket that may not block, giving up at the deadline.
void SendBefore(int socket, std::string_view bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(sent);
            continue;
        }
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        if (sent < 0 && errno == EINTR) continue;
        if (sent == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || left <= 0) return;
        pollfd writable{socket, POLLOUT, 0};
        if (poll(&writable, 1, static_cast<int>(left)) <= 0) return;
    }
}

/// Whether the bytes so far hold a whole request, by its header's declared length. Whatever is malformed counts
/// as whole too: the server behind refuses it in its own words.
bool IsWhole(const std::string& bytes, size_t maxBytes) {
    if (bytes.size() >= maxBytes) return true;
    const size_t headerEnd = bytes.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return false;
    std::string header = bytes.substr(0, headerEnd + 2);
    for (char& c : header) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    constexpr std::string_view Name = "\r\ncontent-length:";
    const size_t field = header.find(Name);
    if (field == std::string::npos) return true;
    size_t start = field + Name.size();
    while (start < header.size() && header[start] == ' ') ++start;
    size_t length = 0;
    const auto parsed = std::from_chars(header.data() + start, header.data() + header.size(), length);
    if (parsed.ec != std::errc() || length >= maxBytes) return true;
    return bytes.size() >= headerEnd + 4 + length;
}

int Listen(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        throw std::runtime_error("the leaderboard cannot listen on " + host + ": no such address");
    }
    const int socket = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);  // For a quick restart; not SO_REUSEPORT.
    const bool listening = socket >= 0 && bind(socket, found->ai_addr, found->ai_addrlen) == 0 &&
                           listen(socket, Backlog) == 0;
    freeaddrinfo(found);
    if (!listening) {
        if (socket >= 0) close(socket);
        throw std::runtime_error("the leaderboard cannot listen on " + host + ":" + std::to_string(port));
    }
    return socket;
}

}  // namespace

struct RequestGate::Loop {
    struct Waiting {
        int Socket;
        std::string Address;
        Clock::time_point Deadline;
        std::string Bytes;
    };

    explicit Loop(const Options& options)
        : Settings(options), Listener(Listen(options.Host, options.Port)), Wake(eventfd(0, EFD_CLOEXEC)) {
        Settings.Port = PortOf(Listener);
        Thread = std::thread([this] { Run(); });
    }

    ~Loop() {
        Stopping = true;
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(Wake, &one, sizeof one);
        Thread.join();
        Pool.shutdown();
        for (const Waiting& waiting : Queue) close(waiting.Socket);
        close(Listener);
        close(Wake);
    }

    void Run() {
        std::vector<pollfd> watched;
        while (true) {
            // When full, new connections wait in the system's backlog, and no socket is spent on them.
            const bool accepting = std::ssize(Queue) + InFlight < Settings.MaxWaiting && Clock::now() >= AcceptAgain;
            watched.assign({{Wake, POLLIN, 0}, {Listener, static_cast<short>(accepting ? POLLIN : 0), 0}});
            for (const Waiting& waiting : Queue) watched.push_back({waiting.Socket, POLLIN, 0});
            const milliseconds wait = accepting ? TimeToNextDeadline() : std::min(TimeToNextDeadline(), RecheckFull);
            if (poll(watched.data(), watched.size(), static_cast<int>(wait.count())) < 0 && errno != EINTR) return;
            if (watched[0].revents || Stopping) return;
            // Backwards, so that removing one leaves the indices of the others.
            for (size_t i = Queue.size(); i-- > 0;) {
                if (watched[i + 2].revents) Read(i);
            }
            DropLate();
            if (watched[1].revents) Accept();
        }
    }

    milliseconds TimeToNextDeadline() const {
        if (Queue.empty()) return milliseconds(1000);
        auto next = Queue.front().Deadline;
        for (const Waiting& waiting : Queue) next = std::min(next, waiting.Deadline);
        return std::max(milliseconds(0), std::chrono::ceil<milliseconds>(next - Clock::now()));
    }

    void Accept() {
        while (true) {
            sockaddr_storage address{};
            socklen_t size = sizeof address;
            if (std::ssize(Queue) + InFlight >= Settings.MaxWaiting) return;
            const int socket = accept4(Listener, reinterpret_cast<sockaddr*>(&address), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket < 0) {
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    AcceptAgain = Clock::now() + RecheckFull;  // Rather than a loop that finds the same each time.
                }
                return;
            }
            const std::string from = AddressOf(address);
            if (PerAddress[from] >= Settings.MaxWaitingPerAddress) {
                SendBefore(socket, Unavailable, Clock::now());
                close(socket);
                continue;
            }
            ++PerAddress[from];
            Queue.push_back({socket, from, Clock::now() + Settings.Deadline, {}});
        }
    }

    void Read(size_t index) {
        Waiting& waiting = Queue[index];
        char chunk[ReadChunk];
        const ssize_t got = recv(waiting.Socket, chunk, sizeof chunk, 0);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        if (got <= 0) {
            close(waiting.Socket);
            Remove(index);
            return;
        }
        waiting.Bytes.append(chunk, got);
        if (!IsWhole(waiting.Bytes, Settings.MaxRequestBytes)) return;
        ++InFlight;
        Pool.enqueue([this, socket = waiting.Socket, address = waiting.Address, bytes = std::move(waiting.Bytes)] {
            Forward(socket, address, bytes);
            --InFlight;
        });
        Remove(index);
    }

    void DropLate() {
        const auto now = Clock::now();
        for (size_t i = Queue.size(); i-- > 0;) {
            if (Queue[i].Deadline > now) continue;
            SendBefore(Queue[i].Socket, TooSlow, now);
            close(Queue[i].Socket);
            Remove(i);
        }
    }

    void Remove(size_t index) {
        if (--PerAddress[Queue[index].Address] == 0) PerAddress.erase(Queue[index].Address);
        Queue.erase(Queue.begin() + static_cast<std::ptrdiff_t>(index));
    }

    /// On a worker: the whole request to the server behind, and its answer back to the client.
    void Forward(int client, const std::string& address, const std::string& request) {
        const std::string answer = AskInner(address, request);
        setsockopt(client, SOL_SOCKET, SO_SNDBUF, &AnswerBuffer, sizeof AnswerBuffer);
        SendBefore(client, answer.empty() ? Unavailable : answer, Clock::now() + AnswerDeadline);
        shutdown(client, SHUT_WR);
        close(client);
    }

    std::string AskInner(const std::string& address, const std::string& request) {
        const int inner = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (inner < 0) return {};
        SetTimeouts(inner, InnerTimeout);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(Settings.InnerPort));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string answer;
        if (connect(inner, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
            const int port = PortOf(inner);
            {
                const std::lock_guard lock(Mutex);
                Clients[port] = address;
            }
            if (send(inner, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
                char chunk[ReadChunk];
                for (ssize_t got; (got = recv(inner, chunk, sizeof chunk, 0)) > 0;) answer.append(chunk, got);
            }
            const std::lock_guard lock(Mutex);
            Clients.erase(port);
        }
        close(inner);
        return answer;
    }

    Options Settings;
    int Listener;
    int Wake;
    std::vector<Waiting> Queue;  ///< The loop's thread only, as are PerAddress and AcceptAgain.
    std::map<std::string, int> PerAddress;
    Clock::time_point AcceptAgain;
    std::atomic<int> InFlight = 0;  ///< Requests handed on and not yet answered; they hold sockets too.
    std::atomic<bool> Stopping = false;  ///< Told by Wake too, which makes it quick.
    httplib::ThreadPool Pool{Workers};
    std::thread Thread;

    mutable std::mutex Mutex;
    std::map<int, std::string> Clients;  ///< By the local port of the connection to the server behind.
};

RequestGate::RequestGate(const Options& options) : Running(std::make_unique<Loop>(options)) {}

RequestGate::~RequestGate() = default;

int RequestGate::Port() const {
    return Running->Settings.Port;
}

std::optional<std::string> RequestGate::ClientBehind(int innerConnectionPort) const {
    const std::lock_guard lock(Running->Mutex);
    const auto found = Running->Clients.find(innerConnectionPort);
    if (found == Running->Clients.end()) return std::nullopt;
    return found->second;
}

}  // namespace server
