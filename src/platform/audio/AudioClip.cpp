/*
 * Makes sound clips out of encoded files without decoding them. FromFile reads the whole file and
 * passes the bytes to FromBytes, which parses the headers and keeps the bytes in the clip. The
 * registered loader goes through FromFile, so a broken file gives null and a warning there as
 * well.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"

#include <fstream>
#include <iterator>

namespace platform {

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                const std::string& label) {
    // Missing bytes give null without a log line.
    if (!bytes) return nullptr;
    std::string why;
    auto info = AudioFileInfo::Parse(bytes->data(), bytes->size(), &why);
    if (!info) {
        ADV_LOG(Warn) << "audio: " << label << ": " << why;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->info_ = *info;
    // The clip shares ownership of the buffer instead of copying it. The move must come after
    // Parse, which reads through the same pointer.
    clip->bytes_ = std::move(bytes);
    clip->label_ = label;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADV_LOG(Warn) << "audio: cannot open " << path;
        return nullptr;
    }
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                              std::istreambuf_iterator<char>());
    if (in.bad()) {
        ADV_LOG(Warn) << "audio: cannot read " << path;
        return nullptr;
    }
    return FromBytes(std::move(bytes), path);
}

void AudioClip::RegisterLoader() {
    Resources::RegisterLoader<AudioClip>({".ogg", ".wav"}, [](const std::string& file) -> std::shared_ptr<Asset> {
        return FromFile(file);
    });
}

} // namespace platform
