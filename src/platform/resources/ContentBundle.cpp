/*
 * Opens a zip archive held wholly in memory and hands out its entries as decoded byte buffers,
 * looked up by name. Opening from a file reads it whole and passes the bytes on to the in-memory
 * path, which checks the checksum, opens the zip and lists the usable entries. Loading resolves a
 * name against that list, decompresses the entry under a size bound taken from the archive's size,
 * and remembers the result. Closing drops the archive and its bytes, after which only assets
 * already loaded can still be had.
 */
#include "platform/resources/ContentBundle.h"

#include "platform/core/Log.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>

namespace platform {

namespace {

// An archive's own sizes are not trusted for more than this when reserving.
constexpr zip_uint64_t MAX_RESERVE_BYTES = 64 * 1024 * 1024;
// How far one asset may expand. Pictures and sounds are compressed already
// and texts shrink perhaps tenfold, so an asset far beyond this is a bomb,
// not content; the floor lets tiny archives hold ordinary small assets.
constexpr zip_uint64_t MAX_EXPANSION_RATIO = 100;
constexpr zip_uint64_t MIN_EXPANSION_LIMIT = 1024 * 1024;
// The ceiling that holds however large the archive is.
constexpr zip_uint64_t MAX_ASSET_BYTES = 256 * 1024 * 1024;

// Folds ASCII letters only; other bytes, such as those of UTF-8 names, must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A dot counts only after the last slash: "pics/a.png" gives "pics/a", while "v1.2/readme" comes
// back whole. The result is a view into the argument and lives no longer than it.
std::string_view WithoutExtension(std::string_view name) {
    size_t slash = name.find_last_of('/');
    size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return name;
    return name.substr(0, dot);
}

std::string Hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", v);
    return buf;
}

} // namespace

// Owns the zip handle; a null handle is allowed and left alone.
struct ContentBundle::Archive {
    zip_t* zip = nullptr;
    ~Archive() {
        // Discard, not close: the archive is read only and nothing may be
        // written back.
        if (zip) zip_discard(zip);
    }
};

std::unique_ptr<ContentBundle> ContentBundle::OpenFile(const std::string& path, std::uint32_t expectedCrc) {
    std::vector<std::uint8_t> bytes;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        ADV_LOG(Warn) << "bundle: " << path << " is not a file";
        return nullptr;
    }
    try {
        std::ifstream in(path, std::ios::binary);
        const auto size = std::filesystem::file_size(path, ec);
        if (!in || ec) {
            ADV_LOG(Warn) << "bundle: " << path << " cannot be opened";
            return nullptr;
        }
        // Reading must fill exactly this size and then meet the end of the file, so a file that
        // shrank or grew since it was measured is refused rather than opened in part.
        bytes.resize(static_cast<size_t>(size));
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) ||
            in.peek() != std::char_traits<char>::eof()) {
            ADV_LOG(Warn) << "bundle: " << path << " cannot be read whole";
            return nullptr;
        }
    } catch (const std::exception& e) {
        ADV_LOG(Warn) << "bundle: " << path << " cannot be read: " << e.what();
        return nullptr;
    }
    return OpenMemory(std::move(bytes), expectedCrc, path);
}

std::unique_ptr<ContentBundle> ContentBundle::OpenMemory(std::vector<std::uint8_t> archive, std::uint32_t expectedCrc,
                                                         const std::string& label) {
    // An expected checksum of 0 means that none is asked for.
    if (expectedCrc != 0) {
        auto crc = static_cast<std::uint32_t>(crc32_z(crc32_z(0L, Z_NULL, 0), archive.data(), archive.size()));
        if (crc != expectedCrc) {
            ADV_LOG(Warn) << "bundle: " << label << ": checksum " << Hex(crc) << " is not the expected "
                          << Hex(expectedCrc) << "; not opened";
            return nullptr;
        }
    }

    std::unique_ptr<ContentBundle> b(new ContentBundle());
    b->label_ = label;
    // The bytes must be in their final place before the zip source is made, as the source points
    // into this buffer instead of copying it.
    b->bytes_ = std::move(archive);

    zip_error_t err;
    zip_error_init(&err);
    // The 0 before the error argument tells libzip not to free the buffer, which stays with the
    // bundle.
    zip_source_t* src = zip_source_buffer_create(b->bytes_.data(), b->bytes_.size(), 0, &err);
    if (!src) {
        ADV_LOG(Warn) << "bundle: " << label << ": " << zip_error_strerror(&err);
        zip_error_fini(&err);
        return nullptr;
    }
    zip_t* zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!zip) {
        ADV_LOG(Warn) << "bundle: " << label << " is not a readable archive: " << zip_error_strerror(&err);
        // A successful open takes over the source; after a failed one it is still ours to free.
        zip_source_free(src);
        zip_error_fini(&err);
        return nullptr;
    }
    zip_error_fini(&err);
    // From here on an early return discards the zip through the bundle's destructor.
    b->archive_ = std::make_unique<Archive>();
    b->archive_->zip = zip;

    const zip_int64_t count = zip_get_num_entries(zip, 0);
    const std::uint64_t limit = ExpansionLimit(b->bytes_.size());
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name || !*name) continue;
        std::string n(name);
        if (n.back() == '/') continue;
        zip_stat_t st;
        zip_stat_init(&st);
        // One entry declaring too much refuses the whole archive. An entry that declares no size
        // passes here and is bounded while it is being read.
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
            st.size > limit) {
            ADV_LOG(Warn) << "bundle: " << label << ": \"" << n << "\" says it expands to " << st.size
                          << " bytes, more than the " << limit << " allowed for this archive; not opened";
            return nullptr;
        }
        // The two lists run in step. Skipped entries make a position differ from the zip's own
        // index: with "img/" then "img/a.png", position 0 holds index 1.
        b->names_.push_back(std::move(n));
        b->indexes_.push_back(i);
    }
    if (b->names_.empty()) {
        ADV_LOG(Warn) << "bundle: " << label << " holds no asset; not opened";
        return nullptr;
    }
    return b;
}

// Defined here because Archive must be a complete type where it is deleted.
ContentBundle::~ContentBundle() = default;

// A hundred times the archive's size, kept between the floor and the ceiling: 5,000 bytes give the
// 1 MiB floor, 1,000,000 give 100,000,000, and 3,000,000 would give 300,000,000 but stop at 256
// MiB.
std::uint64_t ContentBundle::ExpansionLimit(std::uint64_t archiveBytes) {
    return std::min(MAX_ASSET_BYTES, std::max(MIN_EXPANSION_LIMIT, archiveBytes * MAX_EXPANSION_RATIO));
}

// Three passes, so that a closer match later in the list beats a looser one before it: with
// "A.png" and "a.png", asking for "a.png" gives position 1, while "a" gives 0 from the last pass.
// Within a pass the first match wins. Returns -1 when nothing matches.
int ContentBundle::FindIndex(const std::string& name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    for (size_t i = 0; i < names_.size(); ++i)
        if (EqualsIgnoreCase(names_[i], name)) return static_cast<int>(i);
    for (size_t i = 0; i < names_.size(); ++i)
        if (EqualsIgnoreCase(WithoutExtension(names_[i]), name)) return static_cast<int>(i);
    return -1;
}

bool ContentBundle::Contains(const std::string& name) const { return FindIndex(name) >= 0; }

ContentBundle::Asset ContentBundle::LoadAsset(const std::string& name) {
    int found = FindIndex(name);
    if (found < 0) {
        ADV_LOG(Warn) << "bundle: " << label_ << " has no asset \"" << name << "\"";
        return nullptr;
    }
    const std::string& stored = names_[static_cast<size_t>(found)];
    // Keyed by the stored name, so different spellings of a request share one buffer. Looked up
    // before the archive is needed, which keeps loaded assets available after Close.
    if (auto it = loaded_.find(stored); it != loaded_.end()) return it->second;
    if (!archive_) {
        ADV_LOG(Warn) << "bundle: " << label_ << " is closed; \"" << name << "\" was not loaded before";
        return nullptr;
    }

    const auto index = static_cast<zip_uint64_t>(indexes_[static_cast<size_t>(found)]);
    zip_stat_t st;
    zip_stat_init(&st);
    zip_stat_index(archive_->zip, index, 0, &st);
    // Opening refused sizes over the limit that the archive admits to.
    const zip_uint64_t limit = ExpansionLimit(bytes_.size());
    zip_file_t* f = zip_fopen_index(archive_->zip, index, 0);
    if (!f) {
        ADV_LOG(Warn) << "bundle: " << label_ << ": \"" << stored << "\" cannot be read: " << zip_strerror(archive_->zip);
        return nullptr;
    }
    auto data = std::make_shared<std::vector<std::uint8_t>>();
    bool ok = true;
    try {
        // Reserving only saves regrowth; an entry beyond the cap still loads, the vector growing
        // as chunks arrive.
        if (st.valid & ZIP_STAT_SIZE) data->reserve(static_cast<size_t>(std::min(st.size, MAX_RESERVE_BYTES)));
        std::uint8_t chunk[64 * 1024];
        for (;;) {
            // A read error here is damaged data: a broken deflate stream or a
            // CRC that does not match.
            zip_int64_t n = zip_fread(f, chunk, sizeof chunk);
            if (n < 0) {
                ADV_LOG(Warn) << "bundle: " << label_ << ": \"" << stored << "\" is damaged: " << zip_file_strerror(f);
                ok = false;
                break;
            }
            if (n == 0) break;
            // The stored size may lie; what comes out of the stream counts.
            if (data->size() + static_cast<size_t>(n) > limit) {
                ADV_LOG(Warn) << "bundle: " << label_ << ": \"" << stored << "\" expands past the " << limit
                              << " bytes allowed for this archive; not loaded";
                ok = false;
                break;
            }
            // Reached only after the bound was checked, so the buffer never exceeds the limit.
            data->insert(data->end(), chunk, chunk + n);
        }
    } catch (const std::bad_alloc&) {
        ADV_LOG(Warn) << "bundle: " << label_ << ": \"" << stored << "\" is too large to load";
        ok = false;
    }
    zip_fclose(f);
    // Catches a stream that ended without an error but at another length than declared.
    if (ok && (st.valid & ZIP_STAT_SIZE) && data->size() != st.size) {
        ADV_LOG(Warn) << "bundle: " << label_ << ": \"" << stored << "\" is damaged: " << data->size()
                      << " bytes instead of " << st.size;
        ok = false;
    }
    // A failure is not remembered: the next request tries the entry again.
    if (!ok) return nullptr;
    Asset asset = std::move(data);
    loaded_.emplace(stored, asset);
    return asset;
}

// The zip goes first, since it reads from the bytes released next. Swapping with an empty vector
// gives the memory back, where clear() would keep the capacity. The names stay, so lookups still
// work; without unloadAll the loaded assets do too.
void ContentBundle::Close(bool unloadAll) {
    archive_.reset();
    std::vector<std::uint8_t>().swap(bytes_);
    if (unloadAll) loaded_.clear();
}

} // namespace platform
