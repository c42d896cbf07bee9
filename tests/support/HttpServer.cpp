/*
 * Starts a Python server as a child process and talks to it through two pipes: its output brings
 * back the chosen port, and its input is held open as a sign that the parent still lives. A
 * non-zero port marks the server as running. Every failure in the constructor leaves the port at
 * 0, and Stop, also called by the destructor, ends and reaps the child.
 */
#include "support/HttpServer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

// Reads the server's first line ("PORT <n>") within the deadline.
int ReadPort(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string line;
    while (line.find('\n') == std::string::npos) {
        // The time left is worked out afresh on each round, so partial reads and interrupted polls
        // can't stretch the total wait.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return 0;
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return 0;
        char buf[64];
        ssize_t n = ::read(fd, buf, sizeof buf);
        // End of file here means the child closed its output or died before it sent a whole line.
        if (n <= 0) return 0;
        line.append(buf, static_cast<size_t>(n));
    }
    int port = 0;
    if (std::sscanf(line.c_str(), "PORT %d", &port) != 1) return 0;
    return port;
}

} // namespace

HttpServer::HttpServer(const std::string& root) {
    int out[2], in[2];
    // Close-on-exec keeps these descriptors out of other programs the test starts; a stray copy of
    // the input's write end would hold back the end of file. The dup2 copies made below for the
    // child don't carry the flag.
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    if (::pipe2(in, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);

    std::string script = std::string(ADV_SOURCE_DIR) + "/tests/support/http_server.py";
    const char* argv[] = {"python3", script.c_str(), "--root", root.c_str(), "--port", "0", "--exit-on-eof", nullptr};
    pid_t pid = -1;
    int rc = ::posix_spawnp(&pid, "python3", &actions, nullptr, const_cast<char* const*>(argv), environ);
    // The child's pipe ends are closed in the parent next. If the parent kept the output's write
    // end, ReadPort would not see end of file when the child dies early.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (rc != 0) {
        std::fprintf(stderr, "HttpServer: cannot start python3: %s\n", std::strerror(rc));
        ::close(in[1]);
        ::close(out[0]);
        return;
    }
    pid_ = pid;
    stdinFd_ = in[1];
    port_ = ReadPort(out[0], std::chrono::steady_clock::now() + std::chrono::seconds(10));
    ::close(out[0]);
    if (port_ == 0) {
        std::fprintf(stderr, "HttpServer: the server did not report its port\n");
        Stop();
    }
}

HttpServer::~HttpServer() { Stop(); }

std::string HttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpServer::Stop() {
    // Cleared first so that Running() is false from here on. With the descriptor and pid reset as
    // well, a second Stop does nothing.
    port_ = 0;
    if (stdinFd_ >= 0) {
        ::close(stdinFd_);
        stdinFd_ = -1;
    }
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        pid_t r = ::waitpid(pid_, &status, WNOHANG);
        // An error other than an interruption means there is no child left to wait for, so it ends
        // the loop too.
        if (r == pid_ || (r < 0 && errno != EINTR)) {
            pid_ = -1;
            return;
        }
        // A child that outlasts the three seconds is killed, and the blocking wait after that
        // reaps it.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

} // namespace testsupport
