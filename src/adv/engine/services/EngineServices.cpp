/*
 * Keeps preferences and section bits in one in-memory map, packing 32 sections into each integer
 * entry.
 */
#include "adv/engine/services/EngineServices.h"

#include <cstdio>

namespace Adv {

int LocalEngineServices::GetPrefInt(const std::string& key, int fallback) {
    auto it = prefs.find(key);
    return it == prefs.end() ? fallback : it->second;
}

namespace {
std::string SectionKey(int s) {
    char key[32];
    // Section 70 is bit 6 of "section_history002", as 70 / 32 = 2 and 70 % 32 = 6. Both callers
    // turn away sections of 0 and below.
    std::snprintf(key, sizeof key, "section_history%03d", s / 32);
    return key;
}
} // namespace

void LocalEngineServices::SetSectionDone(int s) {
    if (s <= 0) return;
    const std::string key = SectionKey(s);
    prefs[key] = static_cast<int>(static_cast<unsigned>(GetPrefInt(key, 0)) | (1u << (s % 32)));
}

bool LocalEngineServices::IsSectionDone(int s) {
    if (s <= 0) return false;
    return (static_cast<unsigned>(GetPrefInt(SectionKey(s), 0)) >> (s % 32)) & 1u;
}

} // namespace Adv
