#pragma once
// Runs tests/support/http_server.py on a free loopback port for the length of
// a test: files from a folder plus routes that fail on purpose (see the
// script). The server is stopped when this object goes.
#include <string>
#include <sys/types.h>

namespace testsupport {

class HttpServer {
public:
    // Starts the server on root and waits (up to ten seconds) until it
    // listens. Check Running() before use.
    explicit HttpServer(const std::string& root);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    bool Running() const { return port_ > 0; }
    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by path (which starts with "/").
    std::string Url(const std::string& path) const;

    void Stop();

private:
    pid_t pid_ = -1;
    int port_ = 0;
    int stdinFd_ = -1;
};

} // namespace testsupport
