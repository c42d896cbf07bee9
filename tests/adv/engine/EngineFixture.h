#pragma once
// Shared set-up of the engine tests: an engine wired to a recording stage and
// in-memory services, scripts assembled from text, and the trace captured.
#include "adv/engine/AdvGame.h"
#include "adv/engine/services/EngineServices.h"
#include "asm/Assembler.h"
#include "platform/core/Log.h"
#include "support/RecordingStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Adv {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetLevel(platform::LogLevel::Trace);
        platform::Log::SetSink([this](platform::LogLevel, std::string_view line) { log.emplace_back(line); });
        game.SetGraphics(&stage);
        game.SetServices(&services);
        game.SetEndCallback([this](int code) { endCodes.push_back(code); });
    }
    void TearDown() override {
        platform::Log::SetSink(nullptr);
        platform::Log::SetLevel(platform::LogLevel::Debug);
    }

    // Assembles the source (".savetag" and labels allowed) and starts it.
    void Load(const std::string& source) {
        std::vector<uint8_t> bytes = assembler.AssembleOrThrow(source);
        ASSERT_TRUE(game.StartChapter(bytes, assembler.Characters().Bytes()));
        log.clear();
    }
    // Runs the per-frame step n times.
    void Frames(int n = 1) {
        for (int k = 0; k < n; ++k) game.Exec();
    }
    // The log lines that start with "# " or "## ", the trace.
    std::vector<std::string> Trace() const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind("# ", 0) == 0 || l.rfind("## ", 0) == 0) out.push_back(l);
        return out;
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    Assembler assembler;
    RecordingStage stage;
    LocalEngineServices services;
    AdvGame game;
    std::vector<std::string> log;
    std::vector<int> endCodes;
};

} // namespace Adv
