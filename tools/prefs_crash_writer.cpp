// Saves the preference store over and over, for the store's crash test:
//
//   prefs_crash_writer USER_DIR FIRST COUNT
//
// Save number g (FIRST <= g < FIRST + COUNT) writes "gen" = g and every other
// key as a function of g, then prints "g" on its own line once Save has
// returned. The password and salt come from the settings in the assets folder
// (ADV_ASSET_DIR), as in the game.
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/prefs/PrefsStore.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Key(char prefix, int i) {
    std::string key(1, prefix);
    key += std::to_string(i);
    return key;
}

// Shared with the test, which checks each key against "gen".
void WriteGeneration(platform::PrefsStore& store, int g) {
    store.SetInt("gen", g);
    for (int i = 0; i < 10; ++i) store.SetInt(Key('k', i), g * 100 + i);
    for (int i = 0; i < 3; ++i) store.SetString(Key('s', i), std::string(2000 + i, char('A' + (g + i) % 26)));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s USER_DIR FIRST COUNT\n", argv[0]);
        return 2;
    }
    platform::Log::SetLevel(platform::LogLevel::Warn);
    platform::Settings::Instance().Load(platform::Paths::AssetsDir() + "/config.json", "");
    platform::Paths::SetUserDir(argv[1]);
    const int first = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    auto& store = platform::PrefsStore::Instance();
    for (int g = first; g < first + count; ++g) {
        WriteGeneration(store, g);
        if (!store.Save()) return 1;
        std::string line = std::to_string(g) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
    return 0;
}
