/*
 * Builds a temporary folder with a server half and a user half, points the process-wide Paths and
 * Settings at them, and fills the server half with fixture files. The constructor saves each old
 * value before overwriting it. The destructor ends the server before it touches the settings and
 * the folder the server was started on.
 */
#include "support/ContentServerEnv.h"

#include "platform/core/Paths.h"
#include "platform/core/Settings.h"

#include <fstream>
#include <sstream>
#include <stdlib.h>

namespace fs = std::filesystem;

namespace testsupport {

ContentServerEnv::ContentServerEnv() {
    char tmpl[] = "/tmp/adv_content_XXXXXX";
    if (!mkdtemp(tmpl)) return;
    dir_ = tmpl;
    server_ = dir_ / "server";
    user_ = dir_ / "user";
    fs::create_directories(server_ / "assets" / "android");
    fs::create_directories(user_);
    oldUser_ = platform::Paths::UserDir();
    platform::Paths::SetUserDir(user_.string());
    oldBase_ = platform::Settings::Instance().GetString("contentBaseUrl", "");
    http_ = std::make_unique<HttpServer>(server_.string());
    // The setting keeps its former value when the server did not start, so a test checks Running()
    // first.
    if (http_->Running()) platform::Settings::Instance().Set("contentBaseUrl", http_->Url(""));
}

ContentServerEnv::~ContentServerEnv() {
    http_.reset();
    platform::Settings::Instance().Set("contentBaseUrl", oldBase_);
    if (!oldUser_.empty()) platform::Paths::SetUserDir(oldUser_);
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

void ContentServerEnv::WriteFile(const fs::path& p, const std::string& content) {
    // A name such as "a/b.bin" works because its parent folders are made first.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

std::string ContentServerEnv::ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void ContentServerEnv::Serve(const std::string& name, const std::string& content) const {
    WriteFile(server_ / "assets" / "android" / name, content);
}

void ContentServerEnv::ServeList(const std::string& json, const std::string& listName) const {
    WriteFile(server_ / "assets" / listName, json);
}

} // namespace testsupport
