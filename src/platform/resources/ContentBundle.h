#pragma once
// A content bundle: a zip archive that holds one asset, named after the last
// part of the resource path it replaces ("Bg/bg000" -> "bg000").
//
// Opening checks the archive against the CRC-32 (zlib's) of the whole file
// that the content list gives as the entry's version (a signed 32-bit number
// there: pass its bits, static_cast<std::uint32_t>(version)); 0 skips the
// check. A
// missing, damaged or mismatched archive gives no bundle and a warning in the
// debug log. Entry names are only compared, never used as paths: nothing is
// ever written to disk.
//
// Loaded assets are shared: bytes handed out stay valid for as long as the
// caller keeps them, whatever happens to the bundle.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ContentBundle {
public:
    using Asset = std::shared_ptr<const std::vector<std::uint8_t>>;

    // The archive file at path, read whole (the checksum covers every byte,
    // and parsing the bytes that were checked means the file cannot change
    // in between). Null on any failure.
    static std::unique_ptr<ContentBundle> OpenFile(const std::string& path, std::uint32_t expectedCrc);
    // An archive already in memory, as fetched from the content server.
    // label names it in log lines.
    static std::unique_ptr<ContentBundle> OpenMemory(std::vector<std::uint8_t> archive, std::uint32_t expectedCrc,
                                                     const std::string& label);

    ~ContentBundle();
    ContentBundle(const ContentBundle&) = delete;
    ContentBundle& operator=(const ContentBundle&) = delete;

    const std::string& Label() const { return label_; }
    bool IsOpen() const { return archive_ != nullptr; }

    // The names of the assets (folder entries left out), as stored.
    const std::vector<std::string>& AssetNames() const { return names_; }

    // Finds an asset by its name, ignoring ASCII letter case; the name may
    // leave out the stored name's extension ("bg000" finds "bg000.png"). An
    // exact match wins over the looser ones.
    bool Contains(const std::string& name) const;

    // The asset's bytes, or null (logged) when the bundle lacks it, its data
    // is damaged, it expands past ExpansionLimit, or the bundle was closed
    // before it was loaded. Loading the
    // same asset again gives the same bytes without reading the archive.
    Asset LoadAsset(const std::string& name);

    // Releases the archive. With unloadAll false the bundle keeps what it has
    // loaded, and LoadAsset still answers for those assets; with unloadAll
    // true it lets go of them too (callers' copies stay valid). Nothing can be
    // loaded from the archive afterwards. Closing twice is harmless.
    void Close(bool unloadAll);

    // The most bytes one asset of an archive of that size may expand to:
    // 100 times the archive, at least 1 MiB, at most 256 MiB.
    static std::uint64_t ExpansionLimit(std::uint64_t archiveBytes);

private:
    ContentBundle() = default;
    int FindIndex(const std::string& name) const;

    struct Archive;
    std::string label_;
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<Archive> archive_;
    std::vector<std::string> names_;
    std::vector<std::int64_t> indexes_; // the archive's entry index of names_[i]
    std::map<std::string, Asset> loaded_;
};

} // namespace platform
