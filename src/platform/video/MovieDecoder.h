#pragma once
// One movie file opened with FFmpeg, decoded frame by frame on demand: the
// next picture (converted to RGBA when asked) and, as the file is read,
// its first audio track resampled into a PcmStream. No threads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class PcmStream;

class MovieDecoder {
public:
    static constexpr int MAX_SIDE = 8192;

    // Null, with the reason in *why, when the file cannot be opened or has
    // no video track that can be decoded.
    static std::unique_ptr<MovieDecoder> Open(const std::string& filePath, std::string* why);
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    int width() const;
    int height() const;
    double fps() const;
    // As the container says (or as its duration suggests); 0 when unknown.
    long long containerFrameCount() const;
    bool hasAudio() const;

    // Decodes the next picture; its time in seconds from the first one goes
    // to *seconds. False at the end of the file, and after too many broken
    // packets in a row (the reason in *why then).
    bool NextFrame(double* seconds, std::string* why);
    // Makes the picture decoded last the one shown; PictureRgba converts it.
    void Present();
    // The shown picture as straight RGBA, rows top first.
    void PictureRgba(std::vector<std::uint8_t>& out);

    // Where decoded sound goes (null: nowhere).
    void SetAudioSink(std::shared_ptr<PcmStream> sink);

private:
    MovieDecoder();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
