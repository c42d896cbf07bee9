// Kills a process that saves the store in a loop at random moments and checks
// that the store always opens with one complete save: the last one finished,
// or the one in flight. Nothing is asserted about where the kills land, which
// depends on the machine's load; the promise must hold wherever they do.
#include "platform/prefs/PrefsStore.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

using platform::LogLevel;
using platform::PrefsStore;
using testsupport::PrefsTestEnv;

namespace {

std::string BuildDir() {
    const char* dir = std::getenv("ADV_BUILD_DIR");
    return dir && *dir ? dir : ADV_BUILD_DIR;
}

std::string Key(char prefix, int i) {
    std::string key(1, prefix);
    key += std::to_string(i);
    return key;
}

// The writer's values of save g (see tools/prefs_crash_writer.cpp).
void ExpectGeneration(PrefsStore& store, int g) {
    if (g == 0) {
        EXPECT_FALSE(store.HasKey("k0"));
        return;
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(store.GetInt(Key('k', i), -1), g * 100 + i) << "gen " << g << " key " << i;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store.GetString(Key('s', i), ""), std::string(2000 + i, char('A' + (g + i) % 26)))
            << "gen " << g << " string " << i;
    }
}

class Writer {
public:
    Writer(const std::string& exe, const std::string& dir, int first, int count) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            if (std::string_view(*e).substr(0, 13) != "ASAN_OPTIONS=") env.emplace_back(*e);
        }
        env.push_back("ADV_ASSET_DIR=" + BuildDir() + "/assets");
        // Under the address sanitizer the key derivation's many small
        // allocations dominate each start; a killed process never reaches the
        // leak check anyway.
        const char* asan = std::getenv("ASAN_OPTIONS");
        env.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") +
                      "quarantine_size_mb=0:detect_leaks=0");
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string a1 = dir, a2 = std::to_string(first), a3 = std::to_string(count);
        std::string a0 = exe;
        char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
        if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        fd_ = fds[0];
    }
    ~Writer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) ::close(fd_);
    }
    bool Started() const { return pid_ > 0 && fd_ >= 0; }

    // Reads acknowledged saves until n more have arrived or the writer has
    // closed its output. However slow the machine, this only waits longer.
    void WaitAcks(int n) {
        const int target = acks_ + n;
        while (acks_ < target && ReadSome()) {
        }
    }

    // Kills the writer and collects what it acknowledged before dying.
    // Whether it was still running, as it should be: it never stops by itself.
    bool KillAndDrain() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        while (ReadSome()) {
        }
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    int LastAck() const { return lastAck_; }

private:
    bool ReadSome() {
        char buf[256];
        ssize_t n;
        do {
            n = ::read(fd_, buf, sizeof buf);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return false;
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == '\n') {
                lastAck_ = std::atoi(line_.c_str());
                ++acks_;
                line_.clear();
            } else {
                line_ += buf[i];
            }
        }
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    int acks_ = 0;
    int lastAck_ = -1;
    std::string line_;
};

} // namespace

// Each round lets the writer finish a few saves and kills it at a random
// moment after the last acknowledged one: before, inside or after the next
// save, wherever the machine's load puts it. Whatever the moment, the store
// must open with the last acknowledged save or the one in flight, complete,
// and nothing set aside.
TEST(PrefsCrash, KilledMidSaveTheStoreOpensWithOneCompleteSave) {
    PrefsTestEnv env;
    const std::string exe = BuildDir() + "/tools/prefs_crash_writer";
    ASSERT_TRUE(std::filesystem::exists(exe)) << exe << " is not built";

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    constexpr int ROUNDS = 30;
    // More saves than any round reaches, so that every writer is killed.
    constexpr int SAVES_PER_WRITER = 1000000;

    int gen = 0;
    auto& store = PrefsStore::Instance();
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Writer writer(exe, env.Dir(), gen + 1, SAVES_PER_WRITER);
        ASSERT_TRUE(writer.Started());
        writer.WaitAcks(std::uniform_int_distribution<int>(1, 5)(rng));
        // A save takes about a millisecond; the pause spreads the kills over it.
        ::usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
        ASSERT_TRUE(writer.KillAndDrain()) << "the writer stopped by itself: a save failed";

        const int floor = std::max(gen, writer.LastAck());
        store.ResetForTests();
        const int now = store.GetInt("gen", 0);
        ASSERT_TRUE(now == floor || now == floor + 1)
            << "opened gen " << now << ", last acknowledged " << writer.LastAck() << ", before " << gen;
        ExpectGeneration(store, now);
        ASSERT_TRUE(env.Lines(LogLevel::Warn).empty()) << env.AllLog();
        gen = now;
    }
    for (const auto& name : env.Files()) EXPECT_EQ(name.find(".bad"), std::string::npos) << name;
}
