#pragma once
// A picture the renderer can draw: its pixels and their copy on the drawing
// device, made on first use (and again after the device was replaced).
// Filtering is linear unless switched off.
//
// A picture decoded from a file or from encoded bytes lets go of its pixels
// once the device holds them, and decodes them again should a new device
// need them: a picture is then held once, not twice. One not drawn in the
// two frames after it was loaded (a screen made at the start and shown
// later, or never) lets go of them too, and is decoded again when it is
// first drawn. A picture made from pixels (or given new ones) keeps them,
// having nothing to decode again.
#include "platform/resources/Resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GpuTexture;

class Texture : public Asset {
public:
    Texture() = default;
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes a PNG or JPEG file; null (and a log line) when it cannot.
    static std::shared_ptr<Texture> FromFile(const std::string& filePath);
    // Starts decoding a file on a worker thread, so that the next FromFile
    // of it takes the pixels from there (waiting for them if need be): the
    // start-up picture is decoded while the window opens. A file being
    // decoded ahead already is not started again.
    static void DecodeAhead(const std::string& filePath);
    // Several files, side by side on a few workers, the first ones first
    // (a screen's pictures, in the order its build loads them); returns
    // those started.
    static std::vector<std::string> DecodeAhead(const std::vector<std::string>& filePaths);
    // Lets go of the pixels decoded ahead of these files that no FromFile
    // took.
    static void ForgetDecodedAhead(const std::vector<std::string>& filePaths);
    // Decodes PNG or JPEG bytes already in memory; label names them in the log.
    static std::shared_ptr<Texture> FromBytes(const std::vector<uint8_t>& bytes, const std::string& label);
    // Straight RGBA pixels, width x height, rows top first.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);

    virtual int width() const { return width_; }
    virtual int height() const { return height_; }
    bool linear() const { return linear_; }
    void SetLinear(bool linear);

    // The device copy, uploaded when needed; null without a device, or
    // when the pixels cannot be had again for a new one.
    virtual GpuTexture* gpu();
    // Replaces the pixels (same size); the device copy follows on next use.
    bool SetPixels(std::vector<uint8_t> rgba);
    // The pixels (straight RGBA), decoded again when they are no longer
    // held; empty when they cannot be.
    std::vector<uint8_t> pixels() const;
    // Bytes held on this side: the pixels while they are kept, the encoded
    // bytes kept for decoding again.
    size_t heldBytes() const;

    // Pictures that hold their decoded pixels though they could decode them
    // again, and the bytes those pixels take (for tests of the bounds).
    struct Held {
        size_t pictures = 0;
        size_t bytes = 0;
    };
    static Held HeldDecodable();
    // Lets go of the pixels of every such picture loaded before the given
    // frame (done on its own once per frame while frames run).
    static void ReleaseLoadedBefore(long long frame);

protected:
    int width_ = 0, height_ = 0;
    bool linear_ = true;
    std::unique_ptr<GpuTexture> gpu_;

private:
    // Decodes the picture again from where it came from; false (logged)
    // when that fails or gives another size.
    bool Decode(std::vector<uint8_t>& rgba) const;
    bool decodable() const { return !sourcePath_.empty() || !sourceBytes_.empty(); }
    // Puts a picture just decoded on the list of those that may let go of
    // their pixels.
    static void Watch(const std::shared_ptr<Texture>& texture);

    std::vector<uint8_t> pixels_;
    bool dirty_ = true;
    std::string sourcePath_;
    std::vector<uint8_t> sourceBytes_;
    std::string label_;
    // Decoding again failed once: not tried on every frame after.
    bool lost_ = false;
};

} // namespace platform
