/*
 * Turns a resource path into a shared asset: the path is checked, joined to the resources folder,
 * tried with each extension registered for the type, and the file found goes to that type's
 * loader. The cache holds weak references keyed by type and path, so callers alone keep assets
 * alive. Background loads wait in a queue until a frame hook runs them through the same Load. All
 * of this shares one static state that has no lock, so calls belong on one thread.
 */
#include "platform/resources/Resources.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/resources/TextAsset.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/template/Template.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <system_error>
#include <utility>

namespace platform {
namespace {

struct LoaderEntry {
    std::vector<std::string> extensions; // with the leading dot
    Resources::Loader loader;
};

struct PendingLoad {
    std::type_index type;
    std::string path;
    std::shared_ptr<ResourceRequestBase> request;
    long long frame; // the frame in which it was asked for
};

struct State {
    std::map<std::type_index, LoaderEntry> loaders;
    // An entry can outlive its asset, so a key being present proves nothing until the weak pointer
    // is locked or tested for expiry.
    std::map<std::pair<std::type_index, std::string>, std::weak_ptr<Asset>> cache;
    // Missing resources already reported: some (a font) are asked for every
    // frame.
    std::set<std::pair<std::type_index, std::string>> reportedMissing;
    // The cache size at which the next sweep for expired entries runs.
    size_t sweepAt = 64;
    std::vector<PendingLoad> pending;
    // Expires when the scene manager drops the hook (SceneManager::Reset),
    // so the next background load adds it again.
    std::weak_ptr<char> hookAlive;

    State();
};

// Built on first use, so a loader registered while another file's statics are being initialised
// still finds the tables ready.
State& S() {
    static State state;
    return state;
}

std::string TypeLabel(std::type_index type) { return type.name(); }

// Registering a type again replaces its earlier entry. "png" is stored as ".png"; an empty
// extension stays empty and matches a file with no extension.
void AddLoader(State& s, std::type_index type, std::vector<std::string> extensions, Resources::Loader loader) {
    for (auto& e : extensions)
        if (!e.empty() && e[0] != '.') e.insert(e.begin(), '.');
    s.loaders[type] = {std::move(extensions), std::move(loader)};
}

State::State() {
    // The state passes itself in because calling S() here would re-enter the initialisation of the
    // static that is still being built.
    AddLoader(*this, typeid(TextAsset), {".txt", ".json", ".bytes"}, &TextAsset::LoadFile);
    AddLoader(*this, typeid(Template), {".json"}, &Template::LoadFile);
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return std::filesystem::is_regular_file(path, ec);
}

// Doubling the threshold keeps the cost of sweeping small per load. With 64 entries of which 40
// are live, the next sweep waits for 80; with 10 live it waits for 64 again.
void SweepExpired(State& s) {
    if (s.cache.size() < s.sweepAt) return;
    std::erase_if(s.cache, [](const auto& kv) { return kv.second.expired(); });
    s.sweepAt = std::max<size_t>(64, s.cache.size() * 2);
}

// An empty file gives an empty vector; nullopt is kept for a file that is missing, not regular or
// unreadable.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& file) {
    if (!IsRegularFile(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

} // namespace

// Checks each part between slashes, so "a//b" and "a/" fail on an empty part, while "a..b" passes
// because only a whole part of ".." is refused.
bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view part(path.data() + start, (slash == std::string::npos ? path.size() : slash) - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
    AddLoader(S(), type, std::move(extensions), std::move(loader));
}

std::optional<std::string> Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) {
    if (!IsSafePath(path)) {
        ADV_LOG(Warn) << "resource path refused: \"" << path << "\"";
        return std::nullopt;
    }
    const std::string base = Paths::ResourcesDir() + "/" + path;
    // The order of the extensions decides: with {".txt", ".json"} and both files present, the .txt
    // file is returned.
    for (const auto& ext : extensions) {
        std::string file = base;
        if (!ext.empty() && ext[0] != '.') file += '.';
        file += ext;
        if (IsRegularFile(file)) return file;
    }
    return std::nullopt;
}

std::shared_ptr<Asset> Resources::Load(std::type_index type, const std::string& path) {
    State& s = S();
    auto key = std::make_pair(type, path);
    if (auto it = s.cache.find(key); it != s.cache.end()) {
        // An expired entry falls through to a fresh load, which overwrites it at the end.
        if (auto hit = it->second.lock()) return hit;
    }
    auto entry = s.loaders.find(type);
    if (entry == s.loaders.end()) {
        ADV_LOG(Error) << "no loader for asset type " << TypeLabel(type) << " (resource \"" << path << "\")";
        return nullptr;
    }
    // Copies: the loader may load other resources (nested templates) and so
    // change the tables.
    const std::vector<std::string> extensions = entry->second.extensions;
    const Loader loader = entry->second.loader;
    auto file = FindFile(path, extensions);
    if (!file) {
        // Only the log line is limited to once per type and path. The search itself runs on each
        // call, so a file that appears later is found.
        if (s.reportedMissing.insert(key).second) ADV_LOG(Debug) << "resource not found: \"" << path << "\"";
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    try {
        asset = loader(*file);
    } catch (const std::exception& e) {
        ADV_LOG(Error) << "loading " << *file << " failed: " << e.what();
        asset = nullptr;
    }
    if (!asset) {
        ADV_LOG(Debug) << "resource \"" << path << "\" could not be loaded from " << *file;
        return nullptr;
    }
    asset->resourcePath = path;
    // Swept before the insertion, so the new entry is not yet counted.
    SweepExpired(s);
    s.cache[key] = asset;
    return asset;
}

bool Resources::IsLoaded(std::type_index type, const std::string& path) {
    State& s = S();
    auto it = s.cache.find(std::make_pair(type, path));
    return it != s.cache.end() && !it->second.expired();
}

// A handle passed in is reset first, so one that has already completed can be used again.
std::shared_ptr<ResourceRequestBase> Resources::LoadAsync(std::type_index type, const std::string& path,
                                                          std::shared_ptr<ResourceRequestBase> into) {
    State& s = S();
    if (!into) into = std::make_shared<ResourceRequestBase>();
    into->done_ = false;
    into->asset_.reset();
    s.pending.push_back({type, path, into, Time::frameCount()});
    if (s.hookAlive.expired()) {
        auto token = std::make_shared<char>(0);
        s.hookAlive = token;
        // Once this block ends, the hook's captured token is the only strong reference left, so
        // hookAlive expires exactly when the hook is destroyed.
        SceneManager::Instance().AddFrameHook(FramePhase::BeforeUpdate, [token] { CompletePending(); });
    }
    return into;
}

void Resources::CompletePending() {
    State& s = S();
    if (s.pending.empty()) return;
    const long long now = Time::frameCount();
    // Taken out first: a loader or a caller may ask for more while we run.
    std::vector<PendingLoad> due;
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        // "!=" rather than "<": after the clock was reset, older requests
        // are due too.
        if (it->frame != now) {
            due.push_back(std::move(*it));
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        // A count of one means that only this list still holds the request.
        if (p.request.use_count() == 1) continue; // nobody waits for it
        p.request->asset_ = Load(p.type, p.path);
        // Set even when the load gave null: a finished request with no asset is how a waiting
        // caller learns of the failure.
        p.request->done_ = true;
    }
}

size_t Resources::PendingCount() { return S().pending.size(); }

std::optional<std::vector<uint8_t>> Resources::ReadStreamingAsset(const std::string& relativePath) {
    size_t skip = 0;
    while (skip < relativePath.size() && relativePath[skip] == '/') ++skip;
    const std::string rel = relativePath.substr(skip);
    if (!IsSafePath(rel)) {
        ADV_LOG(Warn) << "streaming-asset path refused: \"" << relativePath << "\"";
        return std::nullopt;
    }
    const std::string file = Paths::StreamingAssetsDir() + "/" + rel;
    auto bytes = ReadWholeFile(file);
    if (!bytes) ADV_LOG(Warn) << "streaming asset not found or unreadable: " << file;
    return bytes;
}

std::optional<std::string> Resources::ReadStreamingAssetText(const std::string& relativePath) {
    auto bytes = ReadStreamingAsset(relativePath);
    if (!bytes) return std::nullopt;
    // The bytes are copied unchanged, so a byte-order mark stays in, unlike in TextAsset::text().
    return std::string(bytes->begin(), bytes->end());
}

// Assets still held by callers live on, but the next Load reads the file again and gives a
// different object. The hook stays installed and hookAlive is left alone, so no second hook is
// added.
void Resources::ClearCache() {
    State& s = S();
    s.cache.clear();
    s.reportedMissing.clear();
    s.pending.clear();
    s.sweepAt = 64;
}

} // namespace platform
