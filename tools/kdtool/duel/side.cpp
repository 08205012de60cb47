#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/host/preferences.h"
#include "kdtool/duel/duel.h"
#include "kdtool/script.h"

namespace kdtool {
namespace {

using Clock = std::chrono::steady_clock;
using Status = DuelBoard::Status;

constexpr int LongestLead = 3;  ///< Frames.
constexpr float UsualPace = 8;
constexpr std::chrono::seconds LongestWait{240};

/// This process's part in the duel.
struct Duelist {
    DuelBoard::Side& Own() const { return Board->Sides[Side]; }
    DuelBoard::Side& Other() const { return Board->Sides[1 - Side]; }

    /// Holds the next frame back until it is due and the other game has caught up. Time-outs and delays are real, so
    /// the game runs in real time whenever they matter.
    void KeepInStep(int frameRate) {
        const bool isRealTime = Board->NetworkSpoiled || Other().State != Status::Running;
        std::this_thread::sleep_until(LastFrame +
                                      std::chrono::duration<float>(1 / (isRealTime ? 1 : Pace) / frameRate));
        while (Other().State == Status::Running && Own().Frame > Other().Frame + LongestLead) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ++Own().Frame;
        LastFrame = Clock::now();
    }

    std::string NotePath(const std::string& name) const { return Folder + "/note-" + name; }

    DuelBoard* Board = nullptr;
    std::string Folder;
    int Side = 0;
    float Pace = UsualPace;
    Clock::time_point LastFrame;
} Current;

Duelist& InDuel() {
    if (!Current.Board) Fail("this is only for the scripts of `kdtool duel`");
    return Current;
}

void Note(const std::string& name, const std::string& text) {
    engine::ReplaceFile(InDuel().NotePath(name), text);
}

/// The game runs on while it waits.
std::string AwaitNote(Session& session, const std::string& name) {
    const auto limit = Clock::now() + LongestWait;
    std::ifstream file;
    while (file.open(InDuel().NotePath(name)), !file.is_open()) {
        if (Clock::now() > limit) Fail("nobody noted '{}'", name);
        session.Step();
    }
    return {std::istreambuf_iterator<char>(file), {}};
}

void Meet(Session& session, const Words& words) {
    Note(fmt::format("{}-{}", words[0], InDuel().Side), "");
    AwaitNote(session, fmt::format("{}-{}", words[0], 1 - InDuel().Side));
}

/// Waits, with the game held, until the referee has done what was asked of it.
void AwaitReferee(const std::function<bool()>& done, float seconds, const char* what) {
    const auto limit = Clock::now() + std::chrono::duration<float>(seconds) + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > limit) Fail("the referee did not {}", what);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

/// The referee kills this process from outside, as a player's kill -9 would.
void Crash(Session&, const Words& words) {
    DuelBoard::Side& own = InDuel().Own();
    const float restartAfter = words.Or(0, 0.f);
    own.Milliseconds = static_cast<int>(restartAfter * 1000);
    own.State = Status::Crashed;
    own.Asked = DuelBoard::Order::Kill;
    AwaitReferee([] { return false; }, restartAfter, "kill this game");
}

/// The referee stops this process from outside and lets it go on after that many real seconds.
void Freeze(Session&, const Words& words) {
    Duelist& duelist = InDuel();
    DuelBoard::Side& own = duelist.Own();
    const float seconds = words.Or(0, 1.f);
    own.Milliseconds = static_cast<int>(seconds * 1000);
    own.State = Status::Frozen;
    own.Asked = DuelBoard::Order::Freeze;
    AwaitReferee([&own] { return own.Asked == DuelBoard::Order::None; }, seconds, "freeze this game");
    own.Frame = duelist.Other().Frame.load();
    own.State = Status::Running;
    duelist.LastFrame = Clock::now();
}

void OrderServer(DuelBoard::ServerOrder order, float seconds = 0, bool callers = false) {
    InDuel().Board->ServerMilliseconds = static_cast<int>(seconds * 1000);
    InDuel().Board->FreezeWithCallers = callers;
    std::atomic<DuelBoard::ServerOrder>& asked = InDuel().Board->ServerAsked;
    asked = order;
    AwaitReferee([&asked] { return asked == DuelBoard::ServerOrder::None; }, 20, "obey");
}

const Register<Command> commands{
    {"meet", "NAME", "In a duel: waits until the other game has come to this line too", Meet},
    {"note", "NAME TEXT", "In a duel: leaves a text for the other game, or for this one's next life",
     [](Session&, const Words& words) { Note(words[0], words[1]); }},
    {"pace", "[FACTOR]", "In a duel: runs at most that many times faster than real time",
     [](Session&, const Words& words) { InDuel().Pace = words.Or(0, UsualPace); }},
    {"crash", "[SECONDS]",
     "In a duel: has this process killed (SIGKILL). It is started again after that long, with the script from the top",
     Crash},
    {"freeze", "SECONDS", "In a duel: has this process stopped (SIGSTOP) for that many real seconds", Freeze},
    {"spoil_network", "", "In a duel: delays every packet by 150 ms and loses one in twenty",
     [](Session&, const Words&) { InDuel().Board->NetworkSpoiled = true; }},
    {"stop_server", "", "In a duel: kills the server (SIGKILL)",
     [](Session&, const Words&) { OrderServer(DuelBoard::ServerOrder::Kill); }},
    {"start_server", "", "In a duel: starts the server again, on its port, with no rooms",
     [](Session&, const Words&) { OrderServer(DuelBoard::ServerOrder::Start); }},
    {"freeze_server", "SECONDS [callers]",
     "In a duel: stops the server (SIGSTOP) for that many real seconds, as a machine too busy to run it would; the "
     "script goes on meanwhile. With callers, two other games are half-way through their calls when it stops, and "
     "must be welcomed once it is back",
     [](Session&, const Words& words) {
         OrderServer(DuelBoard::ServerOrder::Freeze, words.As<float>(0), words.Or(1, std::string()) == "callers");
     }},
    {"flood_connects", "BYTES_PER_SECOND [players]",
     "In a duel: forged connection requests at the server from then on, from a million addresses or from the games' "
     "own; 0 stops them",
     [](Session&, const Words& words) {
         DuelBoard& board = *InDuel().Board;
         board.FloodFromPlayers = words.Or(1, std::string()) == "players";
         board.FloodBytesPerSecond = words.As<int>(0);
     }},
};

const Register<Value> values{
    {"side", "", "In a duel: A or B",
     [](Session&, const Words&) { return std::string(InDuel().Side == 0 ? "A" : "B"); }},
    {"life", "", "In a duel: 1, and one more after each crash",
     [](Session&, const Words&) { return std::to_string(InDuel().Own().Life); }},
    {"noted", "NAME", "In a duel: a note's text, once there is one",
     [](Session& session, const Words& words) { return AwaitNote(session, words[0]); }},
};

}  // namespace

DuelBoard& DuelBoard::Open(const std::string& folder) {
    const int file = open((folder + "/board").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0 || ftruncate(file, sizeof(DuelBoard)) != 0) Fail("cannot write in {}", folder);
    void* memory = mmap(nullptr, sizeof(DuelBoard), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    close(file);
    if (memory == MAP_FAILED) Fail("cannot share memory");
    return *static_cast<DuelBoard*>(memory);
}

void PlayDuelSide(SessionOptions options, const std::string& folder, int side, const std::string& script,
                  const std::string& pictureFolder) {
    Current = {.Board = &DuelBoard::Open(folder), .Folder = folder, .Side = side};
    options.Profile = fmt::format("{}/profile-{}", folder, side);
    options.Seed = options.Seed * 2 + side;
    if (++Current.Own().Life > 1) Current.Own().Frame = Current.Other().Frame.load();
    Current.Own().State = Status::Running;

    // A killed game cannot clean up after itself: its scratch goes inside the duel's folder, which the referee removes.
    setenv("TMPDIR", folder.c_str(), 1);
    Session session(options);
    session.PictureFolder = pictureFolder;
    session.Pacer = [&options] { Current.KeepInStep(options.FrameRate); };
    RunScript(session, script);
    Current.Own().State = Status::Finished;
}

}  // namespace kdtool
