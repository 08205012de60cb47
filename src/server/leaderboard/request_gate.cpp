#include "server/leaderboard/request_gate.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <charconv>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int Workers = 8;
constexpr int Backlog = 4096;  ///< So that idlers cut off together and connecting again drop no newcomer.
constexpr milliseconds AnswerDeadline(2000);  ///< For the client to take the answers.
constexpr int AnswerBuffer = 512 * 1024;
constexpr size_t ReadChunk = 4096;
constexpr size_t MaxRequestLine = 8192;
constexpr size_t MostPipelined = 16;  ///< Requests answered on one connection; the rest are not read.
constexpr milliseconds RecheckFull(50);
constexpr int AcceptsAtOnce = 32;

constexpr std::string_view TooSlow = "HTTP/1.1 408 Request Timeout\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr std::string_view Unavailable =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr std::string_view Malformed = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr std::string_view TooLarge = "HTTP/1.1 413 Content Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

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

/// Whether the bytes may still become a request line: they begin with a method, or with the start of one.
bool MayBeRequestLine(std::string_view start) {
    const std::string_view method = start.substr(0, start.find(' '));
    return method.size() <= 16 && std::ranges::all_of(method, [](char c) { return c >= 'A' && c <= 'Z'; });
}

/// Such as "GET /path?query HTTP/1.1".
bool IsRequestLine(std::string_view line) {
    const size_t method = line.find(' ');
    const size_t target = method == std::string_view::npos ? method : line.find(' ', method + 1);
    if (method == 0 || method > 16 || target == std::string_view::npos || target == method + 1) return false;
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto isVisible = [](char c) { return c > ' ' && c < 127; };
    const std::string_view version = line.substr(target + 1);
    return std::all_of(line.begin(), line.begin() + method, isUpper) &&
           std::all_of(line.begin() + method + 1, line.begin() + target, isVisible) &&
           (version == "HTTP/1.1" || version == "HTTP/1.0");
}

/// The value of a header field in a header whose names are in lower case, or nothing.
std::optional<std::string_view> FieldOf(std::string_view header, std::string_view name) {
    const std::string wanted = "\r\n" + std::string(name) + ":";
    const size_t at = header.find(wanted);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view value = header.substr(at + wanted.size());
    value = value.substr(0, value.find("\r\n"));
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    return value;
}

}  // namespace

RequestGate::Reading RequestGate::ReadRequests(const std::string& bytes, size_t maxBytes) {
    Reading reading;
    for (size_t start = 0; start < bytes.size() && reading.Requests.size() < MostPipelined;) {
        const std::string_view rest = std::string_view(bytes).substr(start);
        const size_t lineEnd = rest.find("\r\n");
        const bool lineCut = lineEnd == std::string_view::npos;
        if ((lineCut && (rest.size() >= MaxRequestLine || bytes.size() >= maxBytes || !MayBeRequestLine(rest))) ||
            (!lineCut && !IsRequestLine(rest.substr(0, lineEnd)))) {
            reading.Refusal = Malformed;
            break;
        }
        const size_t headerEnd = lineCut ? std::string_view::npos : rest.find("\r\n\r\n");
        if (headerEnd == std::string_view::npos) {
            if (bytes.size() >= maxBytes) reading.Refusal = TooLarge;
            break;
        }
        std::string header(rest.substr(0, headerEnd + 2));
        std::ranges::transform(header, header.begin(), [](unsigned char c) { return std::tolower(c); });
        size_t length = 0;
        if (const auto declared = FieldOf(header, "content-length")) {
            const auto parsed = std::from_chars(declared->data(), declared->data() + declared->size(), length);
            if (parsed.ec != std::errc() || parsed.ptr != declared->data() + declared->size()) {
                reading.Refusal = Malformed;
                break;
            }
        }
        const bool lastOne = FieldOf(header, "transfer-encoding").has_value();  // The server behind refuses it.
        if (length > maxBytes || start + headerEnd + 4 + length > maxBytes) {
            reading.Refusal = TooLarge;
            break;
        }
        const size_t end = headerEnd + 4 + (lastOne ? 0 : length);
        if (end > rest.size()) break;
        reading.Requests.emplace_back(rest.substr(0, end));
        start += end;
        reading.Used = start;
        const std::string_view line = std::string_view(header).substr(0, header.find("\r\n"));
        reading.GoesOn = !lastOne && line.ends_with("http/1.1") && FieldOf(header, "connection") != "close";
        if (lastOne) break;
    }
    if (!reading.Refusal.empty() || reading.Requests.size() == MostPipelined) reading.GoesOn = false;
    return reading;
}

namespace {

/// An answer that says that the connection closes, changed to say that it goes on, for one that another follows.
void KeepOpen(std::string& answer) {
    constexpr std::string_view Closes = "\r\nConnection: close\r\n", GoesOn = "\r\nConnection: keep-alive\r\n";
    const size_t at = answer.find(Closes);
    if (at != std::string::npos && at < answer.find("\r\n\r\n")) answer.replace(at, Closes.size(), GoesOn);
}

/// Closes a connection once what it was sent has gone, after reading what it still sent, so that its end is not
/// torn down before the answers are read.
void Close(int socket) {
    shutdown(socket, SHUT_WR);
    char chunk[ReadChunk];
    for (int reads = 0; reads < 16 && recv(socket, chunk, sizeof chunk, MSG_DONTWAIT) > 0; ++reads) {
    }
    close(socket);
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
        bool Answered = false;  ///< Waiting for another request, after answers.
    };

    struct Sending {
        int Socket;
        std::string Bytes;
        Clock::time_point Deadline;
        size_t Sent = 0;
        std::string Address;
        std::string Next;  ///< What came of the next request, which is awaited once these are sent.
        bool GoesOn = false;
    };

    struct Task {
        int Socket;
        std::string Address;
        RequestGate::Reading Requests;
        std::string Next;
    };

    explicit Loop(Options options)
        : Settings(std::move(options)),
          Listener(Listen(Settings.Host, Settings.Port)),
          Wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        Settings.Port = PortOf(Listener);
        for (int worker = 0; worker < Workers; ++worker) Pool.emplace_back([this] { Work(); });
        Thread = std::thread([this] { Run(); });
    }

    ~Loop() {
        {
            const std::lock_guard lock(TaskMutex);
            Stopping = true;
        }
        Signal();
        TaskAdded.notify_all();
        Thread.join();
        for (std::thread& worker : Pool) worker.join();
        TakeAnswered();
        for (const auto& [address, tasks] : Tasks) {
            for (const Task& task : tasks) close(task.Socket);
        }
        for (const Waiting& waiting : Queue) close(waiting.Socket);
        for (const Sending& sending : Outgoing) close(sending.Socket);
        close(Listener);
        close(Wake);
    }

    void Signal() {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(Wake, &one, sizeof one);
    }

    /// Connections that hold a place: coming in, with a worker, or being sent their answers.
    int Held() const { return static_cast<int>(Queue.size() + Outgoing.size()) + InFlight; }

    void Run() {
        std::vector<pollfd> watched;
        while (!Stopping) {
            TakeAnswered();
            // A newcomer can always have the place of one still sending its request; when none is, it waits in the
            // system's backlog, and no socket is spent on it.
            const bool accepting = Clock::now() >= AcceptAgain && (Held() < Settings.MaxWaiting || !Queue.empty());
            watched.assign({{Wake, POLLIN, 0}, {Listener, static_cast<short>(accepting ? POLLIN : 0), 0}});
            for (const Sending& sending : Outgoing) watched.push_back({sending.Socket, POLLOUT, 0});
            for (const Waiting& waiting : Queue) watched.push_back({waiting.Socket, POLLIN, 0});
            const milliseconds wait = accepting ? TimeToNextDeadline() : std::min(TimeToNextDeadline(), RecheckFull);
            if (poll(watched.data(), watched.size(), static_cast<int>(wait.count())) < 0 && errno != EINTR) return;
            if (watched[0].revents) {
                uint64_t count = 0;
                [[maybe_unused]] const ssize_t got = read(Wake, &count, sizeof count);
            }
            if (Stopping) return;
            // Backwards, so that removing one leaves the indices of the others; what is added meanwhile comes last.
            const size_t sending = Outgoing.size(), queued = Queue.size();
            for (size_t i = sending; i-- > 0;) {
                if (watched[2 + i].revents) Write(i);
            }
            for (size_t i = queued; i-- > 0;) {
                if (watched[2 + sending + i].revents) Read(i);
            }
            DropLate();
            if (watched[1].revents) Accept();
        }
    }

    milliseconds TimeToNextDeadline() const {
        auto next = Clock::now() + milliseconds(1000);
        for (const Waiting& waiting : Queue) next = std::min(next, waiting.Deadline);
        for (const Sending& sending : Outgoing) next = std::min(next, sending.Deadline);
        return std::max(milliseconds(0), std::chrono::ceil<milliseconds>(next - Clock::now()));
    }

    /// A few at a time, so that clients who connect again as fast as they are cut off do not keep the loop from
    /// reading the others.
    void Accept() {
        for (int taken = 0; taken < AcceptsAtOnce && (Held() < Settings.MaxWaiting || !Queue.empty()); ++taken) {
            sockaddr_storage address{};
            socklen_t size = sizeof address;
            const int socket = accept4(Listener, reinterpret_cast<sockaddr*>(&address), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket < 0) {
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    AcceptAgain = Clock::now() + RecheckFull;  // Rather than a loop that finds the same each time.
                }
                return;
            }
            const std::string from = AddressOf(address);
            if (PerAddress[from] >= Settings.MaxWaitingPerAddress) {
                if (PerAddress[from] == 0) PerAddress.erase(from);
                Refuse(socket, Unavailable);
                continue;
            }
            if (Held() >= Settings.MaxWaiting) Evict();
            ++PerAddress[from];
            Queue.push_back({socket, from, Clock::now() + Settings.Deadline, {}});
        }
    }

    /// Gives up the oldest connection still sending its request from the address that holds the most, so that many
    /// idle connections from a few addresses cannot keep out a client who sends his request at once.
    void Evict() {
        const auto most = std::ranges::max_element(PerAddress, {}, [](const auto& entry) { return entry.second; });
        for (size_t i = 0; i < Queue.size(); ++i) {
            if (Queue[i].Address != most->first) continue;
            const int socket = Queue[i].Socket;
            Remove(i);
            return Refuse(socket, Unavailable);
        }
    }

    /// A short answer, sent if it fits at once, and the end of the connection.
    static void Refuse(int socket, std::string_view answer) {
        [[maybe_unused]] const ssize_t sent = send(socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        Close(socket);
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
        RequestGate::Reading reading = RequestGate::ReadRequests(waiting.Bytes, Settings.MaxRequestBytes);
        if (reading.Requests.empty() && reading.Refusal.empty()) return;
        const int socket = waiting.Socket;
        const std::string address = waiting.Address;
        std::string next = waiting.Bytes.substr(reading.Used);
        Remove(index);
        if (reading.Requests.empty()) {
            Outgoing.push_back({socket, std::string(reading.Refusal), Clock::now() + AnswerDeadline});
            return;
        }
        ++InFlight;
        {
            const std::lock_guard lock(TaskMutex);
            Tasks[address].push_back({socket, address, std::move(reading), std::move(next)});
        }
        TaskAdded.notify_one();
    }

    /// On a worker, until the gate stops: the next request in turn, one address after another, so that an address
    /// with many costly requests waiting delays the others by one of them at most.
    void Work() {
        std::unique_lock lock(TaskMutex);
        while (true) {
            TaskAdded.wait(lock, [this] { return Stopping || !Tasks.empty(); });
            if (Stopping) return;
            auto next = Tasks.upper_bound(LastServed);
            if (next == Tasks.end()) next = Tasks.begin();
            LastServed = next->first;
            Task task = std::move(next->second.front());
            next->second.pop_front();
            if (next->second.empty()) Tasks.erase(next);
            lock.unlock();
            Answer(task);
            lock.lock();
        }
    }

    /// On a worker: the answers to all the requests, in order, handed back to the loop to send.
    void Answer(Task& task) {
        const Reading& reading = task.Requests;
        std::string answers;
        for (size_t i = 0; i < reading.Requests.size(); ++i) {
            std::string answer = Settings.Answer(reading.Requests[i], task.Address);
            if (i + 1 < reading.Requests.size() || !reading.Refusal.empty() || reading.GoesOn) KeepOpen(answer);
            answers += answer;
        }
        answers += reading.Refusal;
        {
            const std::lock_guard lock(Mutex);
            Answered.push_back({task.Socket, std::move(answers), Clock::now() + AnswerDeadline, 0, task.Address,
                                std::move(task.Next), reading.GoesOn});
        }
        Signal();
    }

    void TakeAnswered() {
        std::vector<Sending> taken;
        {
            const std::lock_guard lock(Mutex);
            taken.swap(Answered);
        }
        for (Sending& sending : taken) {
            setsockopt(sending.Socket, SOL_SOCKET, SO_SNDBUF, &AnswerBuffer, sizeof AnswerBuffer);
            Outgoing.push_back(std::move(sending));
            --InFlight;
        }
    }

    void Write(size_t index) {
        Sending& sending = Outgoing[index];
        const ssize_t sent =
            send(sending.Socket, sending.Bytes.data() + sending.Sent, sending.Bytes.size() - sending.Sent, MSG_NOSIGNAL);
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        if (sent > 0) sending.Sent += static_cast<size_t>(sent);
        if (sent > 0 && sending.Sent < sending.Bytes.size()) return;
        const bool awaitsMore = sent > 0 && sending.GoesOn && PerAddress[sending.Address] < Settings.MaxWaitingPerAddress;
        if (awaitsMore) {
            ++PerAddress[sending.Address];
            Queue.push_back({sending.Socket, sending.Address, Clock::now() + Settings.Deadline, std::move(sending.Next),
                             true});
        } else {
            if (PerAddress[sending.Address] == 0) PerAddress.erase(sending.Address);
            Close(sending.Socket);
        }
        Outgoing.erase(Outgoing.begin() + static_cast<std::ptrdiff_t>(index));
    }

    void DropLate() {
        const auto now = Clock::now();
        for (size_t i = Queue.size(); i-- > 0;) {
            if (Queue[i].Deadline > now) continue;
            const int socket = Queue[i].Socket;
            const bool quiet = Queue[i].Answered && Queue[i].Bytes.empty();  // Only idle after its answers.
            Remove(i);
            if (quiet) {
                Close(socket);
            } else {
                Refuse(socket, TooSlow);
            }
        }
        for (size_t i = Outgoing.size(); i-- > 0;) {
            if (Outgoing[i].Deadline > now) continue;
            close(Outgoing[i].Socket);
            Outgoing.erase(Outgoing.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    void Remove(size_t index) {
        if (--PerAddress[Queue[index].Address] == 0) PerAddress.erase(Queue[index].Address);
        Queue.erase(Queue.begin() + static_cast<std::ptrdiff_t>(index));
    }

    Options Settings;
    int Listener;
    int Wake;
    std::vector<Waiting> Queue;  ///< The loop's thread only, as are Outgoing, PerAddress and AcceptAgain.
    std::vector<Sending> Outgoing;
    std::map<std::string, int> PerAddress;  ///< Of the connections in Queue.
    Clock::time_point AcceptAgain;
    std::atomic<int> InFlight = 0;  ///< Handed to a worker, until the loop takes the answers.
    std::atomic<bool> Stopping = false;  ///< Told by Wake too, which makes it quick.
    std::thread Thread;

    std::mutex TaskMutex;  ///< Guards Tasks and LastServed.
    std::condition_variable TaskAdded;
    std::map<std::string, std::deque<Task>> Tasks;  ///< By the address that sent them, each in its order.
    std::string LastServed;
    std::vector<std::thread> Pool;

    std::mutex Mutex;
    std::vector<Sending> Answered;  ///< By the workers, for the loop to send.
};

RequestGate::RequestGate(Options options) : Running(std::make_unique<Loop>(std::move(options))) {}

RequestGate::~RequestGate() = default;

int RequestGate::Port() const {
    return Running->Settings.Port;
}

}  // namespace server
