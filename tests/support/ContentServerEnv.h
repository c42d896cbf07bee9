#pragma once
// A content server for one test: a temporary folder served over loopback
// by the test HTTP server (<server>/assets/<list>, <server>/assets/android/
// <entry>) and set as "contentBaseUrl", and a temporary data folder set as
// the user folder. Everything is put back when it goes.
#include "support/HttpServer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

class ContentServerEnv {
public:
    ContentServerEnv();
    ~ContentServerEnv();
    ContentServerEnv(const ContentServerEnv&) = delete;
    ContentServerEnv& operator=(const ContentServerEnv&) = delete;

    bool Running() const { return http_ && http_->Running(); }
    const std::filesystem::path& Dir() const { return dir_; }
    const std::filesystem::path& Server() const { return server_; }
    const std::filesystem::path& User() const { return user_; }

    // An entry's file on the server, and the list.
    void Serve(const std::string& name, const std::string& content) const;
    void ServeList(const std::string& json, const std::string& listName = "a.json") const;

    static void WriteFile(const std::filesystem::path& p, const std::string& content);
    static std::string ReadFile(const std::filesystem::path& p);

private:
    std::filesystem::path dir_, server_, user_;
    std::string oldUser_, oldBase_;
    std::unique_ptr<HttpServer> http_;
};

} // namespace testsupport
