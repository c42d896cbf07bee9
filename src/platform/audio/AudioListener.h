#pragma once
// The scene's ear: the master volume that every source is heard through.
#include "platform/scene/Component.h"

namespace platform {

class AudioListener : public Cloneable<AudioListener> {
public:
    // 0..1, for all sources at once.
    static float volume() { return volume_; }
    static void SetVolume(float volume);

    const char* TypeName() const override { return "AudioListener"; }

private:
    static inline float volume_ = 1.0f;
};

} // namespace platform
