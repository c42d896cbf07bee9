#pragma once
// A throw-away streaming-assets folder and a capture of the debug log.
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

class TableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh folder per run: the same test may run in several build
        // trees at once.
        std::string pattern = (fs::temp_directory_path() / "adv_tables_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "sa" / "Adv" / "Tbl");
        oldStreaming_ = platform::Paths::StreamingAssetsDir();
        platform::Paths::SetStreamingAssetsDir((root_ / "sa").string());
        platform::Log::SetSink([this](platform::LogLevel level, std::string_view line) {
            if (level >= platform::LogLevel::Warn) warnings_.emplace_back(line);
        });
    }
    void TearDown() override {
        platform::Log::SetSink(nullptr);
        platform::Paths::SetStreamingAssetsDir(oldStreaming_);
        fs::remove_all(root_);
    }

    std::string Streaming() const { return (root_ / "sa").string(); }

    // Writes a file relative to the streaming-assets folder.
    void Write(const std::string& relative, const std::string& text) {
        fs::path p = root_ / "sa" / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void Remove(const std::string& relative) { fs::remove(root_ / "sa" / relative); }

    bool Logged(const std::string& part) const {
        for (const auto& l : warnings_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path root_;
    std::string oldStreaming_;
    std::vector<std::string> warnings_;
};
