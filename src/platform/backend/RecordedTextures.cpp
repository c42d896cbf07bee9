/*
 * Keeps two sets of addresses, which are compared but never followed: Note puts a texture among
 * the recorded, Forget moves it to the freed, and Gone looks there.
 */
#include "platform/backend/RecordedTextures.h"

#include <unordered_set>

namespace platform {
namespace {

std::unordered_set<const GpuTexture*>& Recorded() {
    static std::unordered_set<const GpuTexture*> set;
    return set;
}

std::unordered_set<const GpuTexture*>& Freed() {
    static std::unordered_set<const GpuTexture*> set;
    return set;
}

} // namespace

void RecordedTextures::Note(const GpuTexture* t) {
    Recorded().insert(t);
    // A new texture at the place of a freed one.
    Freed().erase(t);
}

void RecordedTextures::Forget(const GpuTexture* t) {
    // A texture that was not noted leaves no trace here.
    if (Recorded().erase(t)) Freed().insert(t);
}

bool RecordedTextures::Gone(const GpuTexture* t) { return t && Freed().count(t) != 0; }

void RecordedTextures::Clear() {
    Recorded().clear();
    Freed().clear();
}

} // namespace platform
