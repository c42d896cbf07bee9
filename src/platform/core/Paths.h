#pragma once
// Where the program's files are: the built-in assets (Resources/ and the
// streaming-assets folder) and the persistent data folder.
#include <string>

namespace platform {

class Paths {
public:
    // assets/ beside the program, unless ADV_ASSET_DIR says otherwise.
    static const std::string& AssetsDir();
    static void SetAssetsDir(std::string dir);

    static std::string ResourcesDir() { return AssetsDir() + "/Resources"; }

    // assets/StreamingAssets, or what --assets names.
    static const std::string& StreamingAssetsDir();
    static void SetStreamingAssetsDir(std::string dir);

    // The persistent data folder (preferences, downloads). Created on first use.
    static const std::string& UserDir();
    static void SetUserDir(std::string dir);

    static std::string ExecutableDir();
};

} // namespace platform
