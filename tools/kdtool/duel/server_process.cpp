#include "kdtool/duel/server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kdtool/session.h"

namespace kdtool {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds LongestServerStart{20};
constexpr std::string_view PortLine = "rooms on UDP port ";

}  // namespace

pid_t StartChild(const std::string& program, std::vector<std::string> words, int output, int input) {
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) Fail("cannot start {}", program);
    if (child > 0) return child;
    // Only calls that are safe between fork and exec.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(EXIT_FAILURE);
    if (output >= 0 && dup2(output, STDOUT_FILENO) < 0) _exit(EXIT_FAILURE);
    if (input >= 0 && dup2(input, STDIN_FILENO) < 0) _exit(EXIT_FAILURE);
    execv(program.c_str(), arguments.data());
    _exit(EXIT_FAILURE);
}

void KillProcess(pid_t& process) {
    if (process == 0) return;
    kill(process, SIGKILL);
    waitpid(process, nullptr, 0);
    process = 0;
}

ServerProcess::ServerProcess(std::string folder, std::vector<std::string> options)
    : OwnFolder(folder.empty()), Folder(OwnFolder ? MakeScratchFolder() : std::move(folder)), Options(std::move(options)) {
    Start();
}

ServerProcess::~ServerProcess() {
    Kill();
    std::error_code ignored;
    if (OwnFolder) fs::remove_all(Folder, ignored);
}

void ServerProcess::Start() {
    if (Process != 0) Fail("the server is running already");
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) Fail("cannot make a pipe");
    std::vector<std::string> words = {"kaldorant-server", fmt::format("--port={}", OwnPort),
                                      "--database=" + Folder + "/scores.db", "--key=" + Folder + "/rooms.key"};
    words.insert(words.end(), Options.begin(), Options.end());
    Process = StartChild(fs::canonical("/proc/self/exe").parent_path() / "kaldorant-server", std::move(words), output[1]);
    close(output[1]);
    OwnPort = ReadPort(output[0]);
    close(output[0]);
}

void ServerProcess::Signal(int signal) const {
    if (Process != 0) kill(Process, signal);
}

bool ServerProcess::IsRunning() {
    if (Process != 0 && waitpid(Process, nullptr, WNOHANG) != 0) Process = 0;
    return Process != 0;
}

double ServerProcess::ResidentMegabytes() const {
    std::ifstream status(fmt::format("/proc/{}/status", Process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    }
    Fail("the system does not report the server's memory");
}

double ServerProcess::ProcessorSeconds() const {
    std::ifstream stat(fmt::format("/proc/{}/stat", Process));
    std::string line;
    std::getline(stat, line);
    // The name, in parentheses, may hold spaces; the fields counted from after it are plain numbers.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 0; index < 13 && fields >> field; ++index) {
        if (index >= 11) ticks += std::stod(field);  // utime and stime, the 14th and 15th of the whole line.
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int ServerProcess::ReadPort(int output) {
    const auto limit = Clock::now() + LongestServerStart;
    std::string text;
    while (Clock::now() < limit) {
        pollfd readable{output, POLLIN, 0};
        poll(&readable, 1, 100);
        char bytes[256];
        const ssize_t size = read(output, bytes, sizeof bytes);
        if (size == 0) break;
        if (size > 0) text.append(bytes, size);
        const size_t line = text.find(PortLine);
        if (line != std::string::npos && text.find('\n', line) != std::string::npos) {
            return std::atoi(&text[line + PortLine.size()]);
        }
    }
    Kill();
    Fail("the server did not start: {}", text);
}

}  // namespace kdtool
