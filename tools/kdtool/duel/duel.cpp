#include "kdtool/duel/duel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include "engine/core/content_files.h"
#include "kdtool/duel/bad_network.h"
#include "kdtool/duel/connect_flood.h"
#include "kdtool/duel/server_process.h"
#include "kdtool/subcommand.h"
#include "server/rooms/endpoint.h"
#include "server/rooms/messages.h"

namespace kdtool {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Order = DuelBoard::Order;

/// Two games half-way through their calls when the server stops: one whose call the server has answered and not yet
/// heard back on, and one connected that has not yet said hello. Both say it only a while after the server is back,
/// by when the server's limits on each step have passed by the clock, though not by the server's own: it must not
/// hold its own lateness against them.
class Callers {
public:
    explicit Callers(int port) {
        Lines.push_back(rooms::Endpoint::Connect("127.0.0.1", port));
        Lines.push_back(rooms::Endpoint::Connect("127.0.0.1", port));
        Await(1, [](rooms::Endpoint& line) { return line.Poll(1).has_value(); }, "connect a caller");
        // The call and its cookie, then the call that brings the cookie back, which the server answers: its answer
        // waits unread while the server goes on for a moment and then stops.
        for (int step = 0; step < 2; ++step) {
            Lines[0].Poll(0);
            Await(0, [](rooms::Endpoint& line) { return IsWaiting(line); }, "answer a call");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    /// Keeps both lines going; once the server has been back for a while, both say hello.
    void Serve(bool thawed) {
        if (thawed && !Back) Back = Clock::now();
        const bool speak = Back && Clock::now() - *Back >= SpeakAfter;
        for (size_t index = 0; index < Lines.size(); ++index) {
            while (const auto event = Lines[index].Poll(0)) {
                if (event->Kind == Kinds::Disconnected)
                    Fail("caller {} of those half-way through their calls when the server stopped was dropped{}{}", index,
                         Back ? "" : " before it was back", Lines[index].Refused() ? " (refused)" : "");
                if (const auto notice = event->Kind == Kinds::Received ? rooms::DecodeNotice(event->Bytes) : std::nullopt)
                    Welcomed[index] |= std::holds_alternative<rooms::Welcome>(*notice);
            }
            if (speak && !Greeted[index]) {
                const std::string id = fmt::format("caller{}", index);
                Lines[index].Send(0, rooms::EncodeRequest(rooms::Hello{"duel", id, id, id}));
                Greeted[index] = true;
            }
        }
        if (Back && Clock::now() - *Back > SpeakAfter + std::chrono::seconds(10) && !IsDone())
            Fail("a caller half-way through its call when the server stopped was not welcomed once it was back");
    }

    bool IsDone() const { return Welcomed[0] && Welcomed[1]; }

private:
    using Kinds = rooms::Endpoint::Event::Kinds;
    static constexpr auto SpeakAfter = std::chrono::milliseconds(700);

    static bool IsWaiting(const rooms::Endpoint& line) {
        pollfd socket{.fd = line.Descriptor(), .events = POLLIN};
        return poll(&socket, 1, 1) > 0;
    }

    void Await(size_t index, const std::function<bool(rooms::Endpoint&)>& done, const char* what) {
        for (const auto limit = Clock::now() + std::chrono::seconds(10); !done(Lines[index]);) {
            if (Clock::now() > limit) Fail("the server did not {}", what);
        }
    }

    std::vector<rooms::Endpoint> Lines;
    std::optional<Clock::time_point> Back;
    bool Greeted[2] = {}, Welcomed[2] = {};
};

/// Runs the server and the two game processes of one script. It does to them, from outside, what the scripts ask:
/// kills, freezes and restarts.
class Referee {
public:
    Referee(const Invocation& invocation, std::string script) : Order(invocation), Script(std::move(script)) {
        // A network in between would keep a killed game's socket open, which hides what a real kill does.
        if (!Order.Session.Server.empty()) return;
        Server.emplace(Folder);
        if (ScriptSays("spoil_network")) Network.emplace(Server->Port(), Board.NetworkSpoiled);
    }

    ~Referee() {
        for (pid_t& game : Games) KillProcess(game);
        Server.reset();
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }

    void Run() {
        if (!Server && (ScriptSays("stop_server") || ScriptSays("freeze_server"))) Fail("{}: a server of its own is needed to stop one", Script);
        Launch(0);
        Launch(1);
        while (Games[0] != 0 || Games[1] != 0 || Restarts[0] || Restarts[1] || HalfWay) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ObeyServerOrder();
            Flood();
            for (int side : {0, 1}) {
                Obey(side);
                Watch(side);
            }
        }
    }

private:
    void Launch(int side) {
        std::vector<std::string> words = {"kdtool",
                                          "duel",
                                          "--script=" + Script,
                                          "--folder=" + Folder,
                                          fmt::format("--side={}", side),
                                          "--server=" + ServerAddress(side),
                                          fmt::format("--seed={}", Order.Session.Seed),
                                          fmt::format("--fps={}", Order.Session.FrameRate)};
        // An empty "--pictures=" would take the next word as its folder.
        if (const std::string& pictures = Order.Values.at("--pictures"); !pictures.empty()) {
            words.push_back("--pictures=" + pictures);
        }
        Games[side] = StartChild("/proc/self/exe", std::move(words));
    }

    void ObeyServerOrder() {
        if (ServerThaw && Clock::now() >= *ServerThaw) {
            OwnServer().Signal(SIGCONT);
            ServerThaw.reset();
        }
        if (HalfWay) {
            HalfWay->Serve(!ServerThaw);
            if (HalfWay->IsDone()) HalfWay.reset();
        }
        switch (Board.ServerAsked.load()) {
            case DuelBoard::ServerOrder::None: return;
            case DuelBoard::ServerOrder::Kill: OwnServer().Kill(); break;
            case DuelBoard::ServerOrder::Start: OwnServer().Start(); break;
            case DuelBoard::ServerOrder::Freeze:
                if (Board.FreezeWithCallers) HalfWay.emplace(OwnServer().Port());
                OwnServer().Signal(SIGSTOP);
                ServerThaw = Clock::now() + std::chrono::milliseconds(Board.ServerMilliseconds.load());
                break;
        }
        Board.ServerAsked = DuelBoard::ServerOrder::None;
    }

    void Obey(int side) {
        DuelBoard::Side& board = Board.Sides[side];
        const auto wait = std::chrono::milliseconds(board.Milliseconds.load());
        switch (board.Asked.load()) {
            case Order::None: return;
            case Order::Kill:
                if (Games[side] == 0) return;
                kill(Games[side], SIGKILL);
                Restarts[side] = Clock::now() + wait;
                board.Asked = Order::None;
                return;
            case Order::Freeze:
                if (!Thaws[side]) {
                    kill(Games[side], SIGSTOP);
                    Thaws[side] = Clock::now() + wait;
                } else if (Clock::now() >= *Thaws[side]) {
                    kill(Games[side], SIGCONT);
                    Thaws[side].reset();
                    board.Asked = Order::None;
                }
                return;
        }
    }

    /// The games meet through the server of `--server` when one is given, else through this one's own. With
    /// `--server-b`, B is given another server of the same world.
    std::string ServerAddress(int side) const {
        if (Network) return fmt::format("127.0.0.1:{}", Network->Port());
        if (Server) return fmt::format("127.0.0.1:{}", Server->Port());
        const std::string& other = Order.Values.at("--server-b");
        return side == 1 && !other.empty() ? other : Order.Session.Server;
    }

    ServerProcess& OwnServer() {
        if (!Server) Fail("{}: only the duel's own server can be stopped and started", Script);
        return *Server;
    }

    void Flood() {
        const int rate = Board.FloodBytesPerSecond;
        const auto from = Board.FloodFromPlayers ? ConnectFlood::Forged::Players : ConnectFlood::Forged::Others;
        if (rate == FloodRate && from == FloodFrom) return;
        Flooder.reset();
        if (rate > 0 && Server) Flooder.emplace(Server->Port(), rate, from);
        FloodRate = rate;
        FloodFrom = from;
    }

    void Watch(int side) {
        if (Restarts[side] && Games[side] == 0 && Clock::now() >= *Restarts[side]) {
            Restarts[side].reset();
            return Launch(side);
        }
        int status = 0;
        if (Games[side] == 0 || waitpid(Games[side], &status, WNOHANG) == 0) return;
        Games[side] = 0;
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && Restarts[side]) return;
        Restarts[side].reset();
        if (status != 0) Fail("{}: side {} failed", Script, "AB"[side]);
    }

    bool ScriptSays(std::string_view word) const {
        std::ifstream file(Script);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        return text.find(word) != std::string::npos;
    }

    const Invocation& Order;
    std::string Script;
    std::string Folder = MakeScratchFolder();
    DuelBoard& Board = DuelBoard::Open(Folder);
    std::optional<ServerProcess> Server;  ///< None when the games meet through the server of `--server`.
    std::optional<BadNetwork> Network;
    std::optional<ConnectFlood> Flooder;
    std::optional<Callers> HalfWay;
    int FloodRate = 0;
    ConnectFlood::Forged FloodFrom = ConnectFlood::Forged::Others;
    pid_t Games[2] = {};
    std::optional<Clock::time_point> Restarts[2], Thaws[2], ServerThaw;
};

std::set<std::string> ChosenScripts(const std::string& chosen) {
    if (!chosen.empty()) return {chosen};
    const fs::path path = fs::path(engine::content::SourceRoot()) / "../tests/duel";
    std::set<std::string> scripts;
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
        if (entry.path().extension() == ".play") scripts.insert(entry.path());
    }
    return scripts;
}

void RunDuel(const Invocation& invocation) {
    const auto& values = invocation.Values;
    if (!values.at("--folder").empty()) {
        return PlayDuelSide(invocation.Session, values.at("--folder"), values.at("--side") == "0" ? 0 : 1,
                            values.at("--script"), values.at("--pictures"));
    }
    for (const std::string& script : ChosenScripts(values.at("--script"))) {
        Referee(invocation, script).Run();
        fmt::print("{}: ok\n", fs::path(script).stem().string());
    }
}

const Register<Subcommand> subcommand{{"duel",
                                       "Has a server and two game processes play online matches",
                                       {{"--script", "A script (default: each one of tests/duel)", ""},
                                        {"--pictures", "Folder for the scripts' pictures (none: they are not saved)", ""},
                                        {"--server-b", "With --server: B's server, of the same world", ""},
                                        {"--folder", "Set for the game processes that it starts", ""},
                                        {"--side", "Likewise", ""}},
                                       RunDuel}};

}  // namespace
}  // namespace kdtool
