#pragma once
// Content-download tests: a real HTTP server process on loopback serving a
// temporary folder as the content server (<server>/assets/<list>,
// <server>/assets/android/<entry>), a temporary data folder, and the frame
// loop stepped with the HTTP client polled each frame as the program does.
#include "common/download/AssetBundleListLoader.h"
#include "common/download/AssetManager.h"
#include "common/resources/ManagedResources.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/net/Http.h"
#include "platform/scene/SceneManager.h"
#include "support/ContentServerEnv.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace downloadtest {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetSink([this](platform::LogLevel, std::string_view line) { log.emplace_back(line); });
        env = std::make_unique<testsupport::ContentServerEnv>();
        ASSERT_TRUE(env->Running());
        dir = env->Dir();
        server = env->Server();
        user = env->User();
        platform::SceneManager::Instance().Reset();
        platform::SceneManager::Instance().AddFrameHook(platform::FramePhase::BeforeUpdate,
                                                        [] { platform::Http::Instance().Poll(); });
        Common::ManagedResources::ResetForTests();
        Common::AssetBundleListLoader::ResetForTests();
    }
    void TearDown() override {
        platform::SceneManager::Instance().Reset();
        Common::AssetBundleListLoader::ResetForTests();
        Common::ManagedResources::ResetForTests();
        env.reset();
        platform::Log::SetSink(nullptr);
    }

    void Frame() {
        platform::SceneManager::Instance().Frame(1.0f / 60);
        ++frame;
    }
    // Frames (with a short pause each, for the server to answer) until pred
    // holds, for at most ten seconds; whether it did.
    bool Until(const std::function<bool()>& pred, int maxFrames = 10000) {
        for (int i = 0; i < maxFrames && !pred(); ++i) {
            Frame();
            usleep(1000);
        }
        return pred();
    }

    static void WriteFile(const fs::path& p, const std::string& content) {
        testsupport::ContentServerEnv::WriteFile(p, content);
    }
    static std::string ReadFile(const fs::path& p) { return testsupport::ContentServerEnv::ReadFile(p); }
    void Serve(const std::string& name, const std::string& content) { env->Serve(name, content); }
    void ServeList(const std::string& json, const std::string& listName = "a.json") { env->ServeList(json, listName); }
    // A real content bundle: a zip archive holding one asset.
    static Bytes MakeBundle(const fs::path& where, const std::string& asset, const std::string& data) {
        fs::create_directories(where.parent_path());
        int err = 0;
        zip_t* z = zip_open(where.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        EXPECT_NE(z, nullptr);
        zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
        EXPECT_GE(zip_file_add(z, asset.c_str(), s, ZIP_FL_ENC_UTF_8), 0);
        EXPECT_EQ(zip_close(z), 0);
        std::string b = ReadFile(where);
        return Bytes(b.begin(), b.end());
    }
    static std::int32_t CrcOf(const Bytes& b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(crc32_z(0, b.data(), b.size())));
    }
    size_t Logged(const std::string& part) const {
        size_t n = 0;
        for (const std::string& l : log)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

    std::unique_ptr<testsupport::ContentServerEnv> env;
    fs::path dir, server, user;
    std::vector<std::string> log;
    int frame = 0;
};

} // namespace downloadtest
