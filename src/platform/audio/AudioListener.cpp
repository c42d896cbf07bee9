/*
 * Clamps the master volume and then has the sources that are already sounding updated.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace platform {

void AudioListener::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioSource::RefreshVolumes();
}

} // namespace platform
