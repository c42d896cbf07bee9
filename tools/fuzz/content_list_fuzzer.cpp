// libFuzzer target: random bytes as the content list from the server,
// through its reader, the copy the game keeps of it and the path helpers
// every entry name goes through.
#include "common/download/AssetBundleFiles.h"
#include "common/download/AssetBundleListLoader.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto list = Common::AssetBundleFiles::Parse(text, "fuzz list");
    if (!list) return 0;
    // The kept copy is written with ToJson and read back on the next run:
    // it must give the same entries.
    auto kept = Common::AssetBundleFiles::Parse(list->ToJson(), "fuzz kept copy");
    if (!kept || kept->files != list->files) __builtin_trap();
    for (const Common::AssetBundleFile& f : list->files) {
        (void)Common::AssetBundleListLoader::DeleteFilenameInPath(f.name);
        (void)Common::AssetBundleListLoader::GetFilePath(f.name);
    }
    return 0;
}
