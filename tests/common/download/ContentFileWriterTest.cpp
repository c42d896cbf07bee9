// Fetched files stored on the workers: each reported on the main thread, in
// the order given, and only once it is in place.
#include "common/download/ContentFileWriter.h"
#include "platform/core/Paths.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Common::ContentFileWriter;

class ContentFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        user_ = fs::temp_directory_path() / ("adv_writer_" + std::to_string(::getpid()));
        fs::remove_all(user_);
        fs::create_directories(user_);
        platform::Paths::SetUserDir(user_.string());
        platform::SceneManager::Instance().Reset();
    }
    void TearDown() override {
        ContentFileWriter::Instance().Wait(false);
        platform::SceneManager::Instance().Reset();
        fs::remove_all(user_);
    }

    // Frames until every file given is reported; the bound only ends a run
    // that would otherwise hang.
    void FramesUntilReported() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (ContentFileWriter::Instance().Pending() > 0 && std::chrono::steady_clock::now() < end) {
            platform::SceneManager::Instance().Frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::string Read(const std::string& relative) const {
        std::ifstream in(user_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path user_;
};

TEST_F(ContentFileWriterTest, EachFileIsReportedInOrderOnTheMainThreadOnceItIsInPlace) {
    // A file where a folder should be: that entry cannot be stored.
    std::ofstream(user_ / "ch") << "a file named like the folder";
    struct Case {
        std::string name;
        size_t size;
        bool stored;
    };
    const std::vector<Case> cases = {
        {"bg/a.bundle", 300000, true},   {"bg/b.bundle", 1, true},    {"ch/c1.bundle", 10, false},
        {"../outside.bundle", 10, false}, {"memo/deep/d.bundle", 0, true}, {"bg/a.bundle", 5, true},
    };
    const auto mainThread = std::this_thread::get_id();
    std::vector<size_t> order;
    for (size_t i = 0; i < cases.size(); ++i) {
        auto bytes = std::make_shared<const std::vector<std::uint8_t>>(cases[i].size, std::uint8_t('a' + i));
        ContentFileWriter::Instance().Write(cases[i].name, bytes, [&, i](bool stored) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            EXPECT_EQ(stored, cases[i].stored) << cases[i].name;
            // In place under its name, whole, when it is reported (the
            // first one aside: the later write of its name may be under way).
            if (i != 0) {
                if (stored) {
                    EXPECT_EQ(Read(cases[i].name), std::string(cases[i].size, char('a' + i))) << cases[i].name;
                }
                EXPECT_FALSE(fs::exists(user_ / (cases[i].name + ".tmp"))) << cases[i].name;
            }
            order.push_back(i);
        });
    }
    EXPECT_TRUE(order.empty()) << "nothing is reported inside Write";
    EXPECT_EQ(ContentFileWriter::Instance().Pending(), cases.size());
    FramesUntilReported();
    EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Read("bg/a.bundle"), std::string(5, char('a' + 5))) << "the last write of a name wins";
    EXPECT_FALSE(fs::exists(user_.parent_path() / "outside.bundle"));
}

} // namespace
