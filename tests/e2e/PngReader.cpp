/*
 * Decodes a PNG in one pass over its chunks: the header sets the size and channel count, the image
 * data is gathered, inflated in one go, then unfiltered row by row into RGBA. Each row's filter
 * needs the finished row above, so rows must go top to bottom. A failure leaves its reason in why,
 * and the picture may then be partly filled.
 */
#include "e2e/PngReader.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace e2e {
namespace {

uint32_t Be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

// Picks whichever of left, above and upper-left lies nearest to a + b - c. Ties go to a, then b,
// an order the format fixes. With 10, 20, 10 the estimate is 20, so b wins.
int Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

} // namespace

bool ReadPng(const std::string& path, Picture& out, std::string& why) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        why = "cannot open " + path;
        return false;
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    static const uint8_t sig[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (data.size() < 8 || std::memcmp(data.data(), sig, 8) != 0) {
        why = "not a PNG";
        return false;
    }
    int channels = 0;
    std::vector<uint8_t> idat;
    // Twelve bytes frame each chunk: length, type and a checksum that is not verified here.
    for (size_t pos = 8; pos + 12 <= data.size();) {
        uint32_t len = Be32(&data[pos]);
        if (pos + 12 + len > data.size()) break;
        std::string type(reinterpret_cast<const char*>(&data[pos + 4]), 4);
        const uint8_t* body = &data[pos + 8];
        if (type == "IHDR") {
            out.width = static_cast<int>(Be32(body));
            out.height = static_cast<int>(Be32(body + 4));
            int depth = body[8], colour = body[9], interlace = body[12];
            if (depth != 8 || interlace != 0 || (colour != 2 && colour != 6)) {
                why = "unsupported PNG kind";
                return false;
            }
            channels = colour == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            // One zlib stream may be split over several chunks, so the pieces are joined before
            // inflating.
            idat.insert(idat.end(), body, body + len);
        } else if (type == "IEND") {
            break;
        }
        pos += 12 + len;
    }
    if (channels == 0 || out.width <= 0 || out.height <= 0) {
        why = "no header";
        return false;
    }
    const size_t stride = static_cast<size_t>(out.width) * channels;
    // Each row carries a filter byte before its pixels: 1920 RGB pixels take 5761 bytes.
    std::vector<uint8_t> raw((stride + 1) * out.height);
    uLongf rawLen = raw.size();
    if (uncompress(raw.data(), &rawLen, idat.data(), idat.size()) != Z_OK || rawLen != raw.size()) {
        why = "bad image data";
        return false;
    }
    std::vector<uint8_t> prev(stride, 0), cur(stride);
    // Filling with 255 makes RGB pictures opaque, as their rows never write alpha.
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* line = &raw[y * (stride + 1)];
        int filter = line[0];
        for (size_t i = 0; i < stride; ++i) {
            int a = i >= static_cast<size_t>(channels) ? cur[i - channels] : 0;
            int b = prev[i];
            int c = i >= static_cast<size_t>(channels) ? prev[i - channels] : 0;
            int x = line[1 + i];
            switch (filter) {
            case 0: break;
            case 1: x += a; break;
            case 2: x += b; break;
            case 3: x += (a + b) / 2; break;
            case 4: x += Paeth(a, b, c); break;
            default: why = "bad filter"; return false;
            }
            // The cast keeps the sum modulo 256, as the filters require: 200 + 100 gives 44.
            cur[i] = static_cast<uint8_t>(x);
        }
        for (int px = 0; px < out.width; ++px)
            for (int ch = 0; ch < channels; ++ch) out.rgba[(static_cast<size_t>(y) * out.width + px) * 4 + ch] = cur[px * channels + ch];
        std::swap(prev, cur);
    }
    return true;
}

} // namespace e2e
