/*
 * Reads channels, sample rate and length from the headers of a sound file held in memory. Parse
 * picks the format by the first four bytes; the WAV reader walks the chunks from the front, while
 * the Ogg reader takes the format from the first page and the length from the last usable one.
 * Both check sizes before they read and refuse formats out of range, so the divisions by the rate
 * never meet zero. A failure returns nullopt through Fail, with a reason if the caller wants one.
 */
#include "platform/audio/AudioFileInfo.h"

#include <cstring>

namespace platform {

namespace {

// Puts little-endian bytes together one by one, so the host's byte order and alignment do not
// matter: 0x44 0xAC gives 44100.
std::uint32_t U16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
    // The top byte is widened first, since shifting a promoted int by 24 could run into its sign
    // bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t U64(const std::uint8_t* p) { return U32(p) | (static_cast<std::uint64_t>(U32(p + 4)) << 32); }

// why may be null when the caller needs no reason.
std::optional<AudioFileInfo> Fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
}

constexpr int kMaxChannels = 8;
constexpr int kMaxRate = 384000;
constexpr std::uint64_t kMaxSeconds = 24 * 3600;

// One Ogg page header at p; its whole length (header, segment table and
// body) when it fits in the n bytes from p, else 0.
std::size_t OggPageLength(const std::uint8_t* p, std::size_t n) {
    // The fixed header is 27 bytes, with the version in byte 4 and the number of table entries in
    // byte 26. The body is the sum of the entries: two entries of 255 and 45 make a page of 27 + 2
    // + 300 = 329 bytes.
    if (n < 27 || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return 0;
    std::size_t segments = p[26];
    if (n < 27 + segments) return 0;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += p[27 + i];
    std::size_t total = 27 + segments + body;
    return total <= n ? total : 0;
}

} // namespace

std::optional<AudioFileInfo> AudioFileInfo::ParseWav(const std::uint8_t* d, std::size_t size, std::string* why) {
    if (size < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        return Fail(why, "not a RIFF WAVE file");
    bool haveFmt = false, haveData = false;
    std::uint32_t format = 0, channels = 0, rate = 0, byteRate = 0, blockAlign = 0;
    std::uint64_t dataBytes = 0, factFrames = 0;
    bool haveFact = false;
    std::size_t pos = 12;
    // Ends as soon as both chunks are found, so a "fact" chunk counts only if it comes before the
    // later of them.
    while (pos + 8 <= size && !(haveFmt && haveData)) {
        const std::uint8_t* c = d + pos;
        std::uint64_t chunk = U32(c + 4);
        // Cannot wrap, because the loop condition leaves at least 8 bytes from pos.
        std::size_t avail = size - pos - 8;
        if (std::memcmp(c, "fmt ", 4) == 0) {
            // Both the declared size and the bytes really present must cover the 16 bytes read
            // below.
            if (chunk < 16 || avail < 16) return Fail(why, "short WAV format chunk");
            format = U16(c + 8);
            channels = U16(c + 10);
            rate = U32(c + 12);
            byteRate = U32(c + 16);
            blockAlign = U16(c + 20);
            haveFmt = true;
        } else if (std::memcmp(c, "fact", 4) == 0 && chunk >= 4 && avail >= 4) {
            factFrames = U32(c + 8);
            haveFact = true;
        } else if (std::memcmp(c, "data", 4) == 0) {
            // A truncated file keeps what it holds.
            dataBytes = chunk < avail ? chunk : avail;
            haveData = true;
        }
        pos += 8 + chunk + (chunk & 1); // chunks are padded to an even length
    }
    if (!haveFmt) return Fail(why, "WAV file without a format chunk");
    if (!haveData) return Fail(why, "WAV file without a data chunk");
    // blockAlign and byteRate are divisors below, so zero is refused here.
    if (channels < 1 || channels > kMaxChannels || rate < 1 || rate > static_cast<std::uint32_t>(kMaxRate) ||
        blockAlign == 0 || byteRate == 0)
        return Fail(why, "WAV format out of range");
    AudioFileInfo info;
    info.format = Format::Wav;
    info.channels = static_cast<int>(channels);
    info.sampleRate = static_cast<int>(rate);
    // In these formats a block is one frame: 176400 data bytes with a blockAlign of 4 are 44100
    // frames. In others a block may hold many frames, so the count comes from "fact", or else is
    // estimated from the average byte rate.
    const bool plain = format == 1 || format == 3 || format == 0xFFFE; // PCM, float, extensible
    if (plain) info.frames = dataBytes / blockAlign;
    else if (haveFact) info.frames = factFrames;
    else info.frames = dataBytes * rate / byteRate;
    info.seconds = static_cast<double>(info.frames) / rate;
    return info;
}

std::optional<AudioFileInfo> AudioFileInfo::ParseOggVorbis(const std::uint8_t* d, std::size_t size, std::string* why) {
    std::size_t first = OggPageLength(d, size);
    if (first == 0) return Fail(why, "not an Ogg file");
    // This flag marks the first page of a logical stream, where the identification header has to
    // be.
    if (!(d[5] & 0x02)) return Fail(why, "Ogg file does not begin a stream");
    // The serial number tells this stream's pages from those of others in the same file; the
    // search below compares it.
    const std::uint32_t serial = U32(d + 14);
    const std::size_t segments = d[26];
    // The body starts right behind the segment table.
    const std::uint8_t* packet = d + 27 + segments;
    // The identification header: type 1, "vorbis", version 0, channels,
    // rate; 30 bytes, all on the first page.
    if (first - 27 - segments < 30 || packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0)
        return Fail(why, "Ogg stream is not Vorbis");
    if (U32(packet + 7) != 0) return Fail(why, "unknown Vorbis version");
    const int channels = packet[11];
    const std::uint32_t rate = U32(packet + 12);
    if (channels < 1 || channels > kMaxChannels || rate < 1 || rate > static_cast<std::uint32_t>(kMaxRate))
        return Fail(why, "Vorbis format out of range");

    // The last complete page of this stream that ends a packet carries the
    // sample count. Search backwards; a "OggS" inside audio data would
    // rarely also parse as a page that fits and has the stream's serial.
    std::optional<std::uint64_t> granule;
    // Starts at the last place where a 27-byte header could fit. pos is unsigned, so the loop has
    // no condition and leaves by hand after it has tried 0.
    for (std::size_t pos = size >= 27 ? size - 27 : 0;; --pos) {
        // OggPageLength has to come before the serial is read, since it ensures that the header
        // lies within the data.
        if (d[pos] == 'O' && OggPageLength(d + pos, size - pos) != 0 && U32(d + pos + 14) == serial) {
            std::uint64_t g = U64(d + pos + 6);
            // All bits set means that no packet ends on this page, so an earlier page has to give
            // the count.
            if (g != ~std::uint64_t{0}) {
                granule = g;
                break;
            }
        }
        if (pos == 0) break;
    }
    if (!granule) return Fail(why, "Ogg stream has no page with a sample position");
    // Bounds the length to about a day, which also refuses absurd counts from damaged pages.
    if (*granule / rate > kMaxSeconds) return Fail(why, "Ogg sample position out of range");
    AudioFileInfo info;
    info.format = Format::OggVorbis;
    info.channels = channels;
    info.sampleRate = static_cast<int>(rate);
    info.frames = *granule;
    info.seconds = static_cast<double>(*granule) / rate;
    return info;
}

std::optional<AudioFileInfo> AudioFileInfo::Parse(const std::uint8_t* data, std::size_t size, std::string* why) {
    // The size test keeps memcmp within the data; input shorter than four bytes falls through to
    // Fail.
    if (size >= 4 && std::memcmp(data, "RIFF", 4) == 0) return ParseWav(data, size, why);
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) return ParseOggVorbis(data, size, why);
    return Fail(why, "neither WAV nor Ogg");
}

} // namespace platform
