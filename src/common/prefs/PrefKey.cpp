/*
 * Builds preference keys from a base text followed by a zero-padded number.
 */
#include "common/prefs/PrefKey.h"

#include <cstdio>

namespace Common {

// The sign is written apart from the padding, so digits counts digits only: -5 with 2 gives "-05",
// while 123 keeps all three.
std::string PrefKey::Numbered(std::string_view base, int number, int digits) {
    // The magnitude as unsigned so the most negative int has one too.
    unsigned long long magnitude =
        number < 0 ? 0ull - static_cast<unsigned long long>(static_cast<long long>(number)) : number;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%0*llu", number < 0 ? "-" : "", digits, magnitude);
    std::string key(base);
    key += buf;
    return key;
}

// Group 3, word 7 gives "diagram307".
std::string PrefKey::DiagramKey(int group, int word) {
    return Numbered(std::string("diagram") + std::to_string(group), word, 2);
}

std::string PrefKey::GalleryKey(int group, int word) {
    return Numbered(std::string("gallery") + std::to_string(group), word, 2);
}

} // namespace Common
