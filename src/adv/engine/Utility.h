#pragma once
// File names of everything the scenario engine reads at chapter start, the
// whole-file reader of the streaming-assets folder, and the title-number
// rules (bonus titles, the companion title).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Adv {

class Utility {
public:
    // "01-03" for title 1, chapter 3.
    static std::string GetScriptName(int title, int chapter);
    static std::string GetScriptFileName(int title, int chapter);
    static std::string GetMojiTableFileName();
    static std::string GetTitleConfFileName();

    // The title is ignored: every chapter reads the same content set.
    static std::string GetBgInfoFileName(int title);
    static std::string GetChInfoFileName(int title);
    static std::string GetItInfoFileName(int title);
    static std::string GetMemoChInfoFileName(int title);
    static std::string GetBpInfoFileName(int title);
    static std::string GetMapInfoFileName(int title);
    static std::string GetMapPosInfoFileName(int title);
    static std::string GetFaceInfoFileName(int title);
    static std::string GetAnimInfoFileName(int title);
    // Plain decimal title, no leading zeros: diagram_info_ch12.json.
    static std::string GetDiagramInfoFileName(int title);

    // The content-set word in the table names, whatever the title.
    static std::string GetTitleName(int title);

    // Reads the whole file, blocking. Only files inside the streaming-assets
    // folder are read: a path outside it, or one with a ".." part, is
    // refused (logged) like a missing file. Returns nothing when the file
    // cannot be read.
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);

    static bool IsPasswordMode(int title);
    static int GetPasswordTitleNo(int no);
    static bool IsTrialMode(int title);
};

} // namespace Adv
