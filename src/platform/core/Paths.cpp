/*
 * Each folder is worked out when first asked for and kept in a string where empty means not
 * decided yet, so setting an empty path brings the default back. The streaming folder is derived
 * from the assets folder once, so a later SetAssetsDir does not move it.
 */
#include "platform/core/Paths.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {
std::string g_assets, g_streaming, g_user;
} // namespace

std::string Paths::ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return exe.parent_path().string();
}

const std::string& Paths::AssetsDir() {
    if (g_assets.empty()) {
        const char* env = std::getenv("ADV_ASSET_DIR");
        g_assets = env && *env ? env : ExecutableDir() + "/assets";
    }
    return g_assets;
}

void Paths::SetAssetsDir(std::string dir) { g_assets = std::move(dir); }

const std::string& Paths::StreamingAssetsDir() {
    if (g_streaming.empty()) g_streaming = AssetsDir() + "/StreamingAssets";
    return g_streaming;
}

void Paths::SetStreamingAssetsDir(std::string dir) { g_streaming = std::move(dir); }

const std::string& Paths::UserDir() {
    if (g_user.empty()) {
        const char* home = std::getenv("HOME");
        g_user = std::string(home && *home ? home : ".") + "/.local/share/mystery-adv";
    }
    // Holds the folder last tried, so the disk is touched again only after SetUserDir names
    // another. A failure is logged once and the path is still returned.
    static std::string created;
    if (created != g_user) {
        std::error_code ec;
        std::filesystem::create_directories(g_user, ec);
        if (ec) ADV_LOG(Error) << "cannot create the data folder " << g_user << ": " << ec.message();
        created = g_user;
    }
    return g_user;
}

void Paths::SetUserDir(std::string dir) { g_user = std::move(dir); }

} // namespace platform
