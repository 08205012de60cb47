/*
 * Runs a redis-server as a child process that ends with the object. The constructor makes the
 * folder and tries Start up to five times; Start forks, runs the server and polls the port until
 * it answers, the child ends or time is up. Process is above 0 only after a start that worked,
 * which ends the tries and tells the destructor which child to stop. When every try fails, the
 * constructor throws.
 */
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

/// A redis-server of its own on a free loopback port, in a folder of its own, for as long as the object lives. It
/// keeps nothing on disk.
class PrivateRedis {
public:
    /// On `port`, or on a free one when it is 0.
    explicit PrivateRedis(int port = 0) {
        // The process id keeps apart the folders of test programs that run at once, and the count
        // those of several servers in one program.
        Folder = std::filesystem::temp_directory_path() / ("kaldorant-redis-" + std::to_string(getpid()) + "-" +
                                                           std::to_string(++Made()));
        std::filesystem::create_directories(Folder);
        // Without a given port, each try asks for a new free one; a given port is tried again as
        // it is.
        for (int attempt = 0; attempt < 5 && Process <= 0; ++attempt) Start(port ? port : FreePort());
        if (Process <= 0) throw std::runtime_error("redis-server did not start");
    }

    ~PrivateRedis() {
        kill(Process, SIGTERM);
        // Waits for the server to end before its folder is removed, and leaves no zombie process.
        waitpid(Process, nullptr, 0);
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    PrivateRedis(const PrivateRedis&) = delete;
    PrivateRedis& operator=(const PrivateRedis&) = delete;

    int Port() const { return PortNumber; }
    std::string Address() const { return "redis://127.0.0.1:" + std::to_string(PortNumber); }

private:
    static int& Made() {
        static int count = 0;
        return count;
    }

    static int FreePort() {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The port is still 0 here, which lets the system choose a free one; getsockname then
        // reads which it was. The probe has to close before the server can bind that port, so the
        // number is free only for the moment.
        bind(probe, reinterpret_cast<sockaddr*>(&address), size);
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
        close(probe);
        return ntohs(address.sin_port);
    }

    static bool Answers(int port) {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool connected = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(probe);
        return connected;
    }

    /// Leaves Process at 0 when the server did not come up on that port, such as when another took it meanwhile.
    void Start(int port) {
        // Made before the fork, so that the child has no memory to allocate before it runs the
        // server.
        const std::string portText = std::to_string(port), folder = Folder.string();
        const pid_t child = fork();
        if (child == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            execlp("redis-server", "redis-server", "--port", portText.c_str(), "--bind", "127.0.0.1", "--save", "",
                   "--appendonly", "no", "--dir", folder.c_str(), "--loglevel", "warning", nullptr);
            // Reached only when execlp fails, as when the program is not installed. _exit leaves
            // out the exit handlers and the buffered output that the child has copied from the
            // test program.
            _exit(127);
        }
        for (int wait = 0; wait < 100; ++wait) {  // Up to 5 s.
            if (Answers(port)) {
                Process = child;
                PortNumber = port;
                return;
            }
            // The child has ended by itself and is reaped by this call. Process stays 0, so the
            // constructor goes on to its next try.
            if (waitpid(child, nullptr, WNOHANG) == child) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }

    std::filesystem::path Folder;
    pid_t Process = 0;
    int PortNumber = 0;
};
