#include "kdtool/duel/duel.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/core/content_files.h"
#include "kdtool/duel/bad_network.h"
#include "kdtool/subcommand.h"
#include "server/rooms/relay_server.h"

namespace kdtool {
namespace {

namespace fs = std::filesystem;

/// Runs the server and the two game processes of one script.
class Referee {
public:
    Referee(const Invocation& invocation, std::string script) : Order(invocation), Script(std::move(script)) {
        if (!Order.Session.Server.empty()) return;
        Server.emplace("127.0.0.1", 0, Keys);
        Network.emplace(Server->Port(), Board.NetworkSpoiled);
    }

    ~Referee() {
        for (const pid_t game : Games) {
            if (game != 0 && kill(game, SIGKILL) == 0) waitpid(game, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }

    void Run() {
        Launch(0);
        Launch(1);
        while (Games[0] != 0 || Games[1] != 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (Board.ServerStopped) Server.reset();
            Watch(0);
            Watch(1);
        }
    }

private:
    void Launch(int side) {
        std::vector<std::string> words = {"kdtool",
                                          "duel",
                                          "--script=" + Script,
                                          "--pictures=" + Order.Values.at("--pictures"),
                                          "--folder=" + Folder,
                                          fmt::format("--side={}", side),
                                          "--server=" + ServerAddress(),
                                          fmt::format("--seed={}", Order.Session.Seed),
                                          fmt::format("--fps={}", Order.Session.FrameRate)};
        std::vector<char*> arguments;
        for (std::string& word : words) arguments.push_back(word.data());
        arguments.push_back(nullptr);
        if (posix_spawn(&Games[side], "/proc/self/exe", nullptr, nullptr, arguments.data(), environ) != 0) {
            Fail("cannot start a game process");
        }
    }

    /// The games meet through the server of `--server` when one is given, else through this one's own.
    std::string ServerAddress() const {
        return Network ? fmt::format("127.0.0.1:{}", Network->Port()) : Order.Session.Server;
    }

    void Watch(int side) {
        int status = 0;
        if (Games[side] == 0 || waitpid(Games[side], &status, WNOHANG) == 0) return;
        Games[side] = 0;
        if (WIFSIGNALED(status) && Board.Sides[side].State == DuelBoard::Status::Crashed) return Launch(side);
        if (status != 0) Fail("{}: side {} failed", Script, "AB"[side]);
    }

    const Invocation& Order;
    std::string Script;
    std::string Folder = MakeScratchFolder();
    DuelBoard& Board = DuelBoard::Open(Folder);
    /// Kept for the whole duel, since the games trust the server by them.
    std::shared_ptr<const rooms::ServerKeys> Keys = std::make_shared<const rooms::ServerKeys>(rooms::ServerKeys::Make());
    std::optional<rooms::RelayServer> Server;
    std::optional<BadNetwork> Network;
    pid_t Games[2] = {};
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
                                        {"--folder", "Set for the game processes that it starts", ""},
                                        {"--side", "Likewise", ""}},
                                       RunDuel}};

}  // namespace
}  // namespace kdtool
