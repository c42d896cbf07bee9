// libFuzzer target: random bytes as a content bundle fetched from the
// server, opened with and without its checksum, every asset in it loaded
// (twice, and again after the archive is let go).
#include "fuzz/FuzzSupport.h"
#include "platform/resources/ContentBundle.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::vector<uint8_t> bytes(data, data + size);
    const auto crc = static_cast<uint32_t>(crc32(0, data, static_cast<uInt>(size)));
    // A wrong checksum must never open.
    if (platform::ContentBundle::OpenMemory(bytes, crc ^ 1u, "fuzz wrong crc")) __builtin_trap();
    auto bundle = platform::ContentBundle::OpenMemory(std::move(bytes), size % 2 ? crc : 0u, "fuzz bundle");
    if (!bundle) return 0;
    const std::vector<std::string> names = bundle->AssetNames();
    for (const std::string& name : names) {
        if (!bundle->Contains(name)) __builtin_trap();
        auto first = bundle->LoadAsset(name);
        auto again = bundle->LoadAsset(name);
        if (first != again) __builtin_trap();
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos) (void)bundle->Contains(name.substr(0, dot));
    }
    (void)bundle->LoadAsset("missing-asset");
    bundle->Close(false);
    if (!names.empty()) (void)bundle->LoadAsset(names.front());
    bundle->Close(true);
    bundle->Close(true);
    return 0;
}
