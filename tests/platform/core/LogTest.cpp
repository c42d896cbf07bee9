/*
 * Writes two entries through the log macro to a temporary file and reads them back by a separate
 * stream while the log is open, so both the flushing and the escaping are checked in one
 * comparison.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(Log, AFileHoldsEachLineAsSoonAsItIsWrittenWithControlsEscaped) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("adv-log-test-" + std::to_string(::getpid()) + ".txt")).string();
    // Clears what an earlier process with the same id may have left behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(platform::Log::OpenFile(path));
    ADV_LOG(Debug) << "scene loaded";
    ADV_LOG(Info) << "name\nE forged";
    // Read while the file is still open: nothing may wait in a buffer.
    EXPECT_EQ(ReadAll(path), "D scene loaded\nI name\\nE forged\n");
    platform::Log::Close();
    std::filesystem::remove(path);
}

} // namespace
