#pragma once
// Small real media files made by the tests: PCM WAV written by hand, Ogg
// Vorbis and short movies encoded with the FFmpeg libraries the engine
// already links.
#include <functional>
#include <string>

namespace testsupport {

// A sine tone, 16-bit PCM.
bool WriteWav(const std::string& path, double seconds, int rate = 22050, int channels = 1);
// A sine tone, Vorbis in an Ogg stream.
bool WriteOggVorbis(const std::string& path, double seconds, int rate = 22050, int channels = 1);

struct MovieParams {
    int width = 64;
    int height = 36;
    int fps = 30;
    int frames = 30;
    bool withAudio = true;  // 16-bit PCM stereo at 44.1 kHz
    std::string container = "avi"; // or "matroska"
    // When set, the luma of pixel (x, y) of frame i in full range, in place
    // of the flat grey (the picture stays grey: no colour).
    std::function<int(int frame, int x, int y)> luma{};
};
// MPEG-4 part 2 video; frame i is a flat grey of level FrameGrey(i) (in
// full-range RGB, roughly), so tests can tell frames apart.
bool WriteMovie(const std::string& path, const MovieParams& params);
int FrameGrey(int frame);

// A fresh temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace testsupport
