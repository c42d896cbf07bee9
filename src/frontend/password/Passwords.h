#pragma once
// The twenty bonus passwords and their labels. The words are secrets of the
// configuration: they are the setting "bonusPasswords" (twenty words of four
// capital letters, separated by commas) and never part of the program. A
// missing or malformed entry is logged and stays empty, so it can never be
// matched. The labels of entries 16 to 19 are the entry's own word followed
// by "です".
#include <array>
#include <string>

namespace Password {

class Passwords {
public:
    static constexpr int COUNT = 20;
    static constexpr const char* SETTING = "bonusPasswords";

    static const std::array<std::string, COUNT>& Data();
    static const std::array<std::string, COUNT>& Data2();
    // Reads the setting again (tests, a changed configuration).
    static void Reload();
};

} // namespace Password
