// libFuzzer target: random bytes as a screen template (one may come in a
// downloaded content bundle): parsed, checked and built with every
// component type the game registers, nested templates read from the
// build's assets, then torn down.
#include "frontend/GameSetup.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Paths.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/template/Template.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static const bool once = [] {
        platform::Paths::SetAssetsDir(fuzz::BuildDir() + "/assets");
        GameSetup::RegisterGameTypes();
        return true;
    }();
    (void)once;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto t = platform::Template::Parse(text, "fuzz template")) {
        (void)t->Instantiate();
        (void)t->Instantiate();
    }
    platform::SceneManager::Instance().Reset();
    platform::Resources::ClearCache();
    return 0;
}
