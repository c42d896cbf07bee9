/*
 * Splits the password setting into a table of words, builds a matching table of labels, and keeps
 * both for later calls. Data and Data2 go through Get, which builds the tables on first use;
 * Reload empties the store, so the next call reads the setting again.
 */
#include "frontend/password/Passwords.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <optional>

namespace Password {
namespace {

struct Tables {
    std::array<std::string, Passwords::COUNT> data;
    std::array<std::string, Passwords::COUNT> data2;
};

bool IsWord(const std::string& w) {
    if (w.size() != 4) return false;
    for (char ch : w)
        if (ch < 'A' || ch > 'Z') return false;
    return true;
}

Tables Build() {
    Tables t;
    const std::string all = platform::Settings::Instance().GetString(Passwords::SETTING);
    size_t start = 0;
    for (int i = 0; i < Passwords::COUNT; ++i) {
        // The position all.size() + 1 marks the end, which keeps it apart from an empty entry
        // after a trailing comma. For "ABCD," entry 1 starts at 5, equal to the size, and is read
        // as empty; entry 2 would start at 6 and ends the loop.
        if (start > all.size()) break;
        const size_t end = all.find(',', start);
        const std::string w = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? all.size() + 1 : end + 1;
        if (IsWord(w))
            t.data[static_cast<size_t>(i)] = w;
        else
            // The value itself stays out of the log: it may be a password.
            ADV_LOG(Warn) << "passwords: entry " << i << " of the setting " << Passwords::SETTING
                          << " is not four capital letters; it is left empty";
    }
    static const char* const labels[16] = {
        "パスワードとは", "パスワードのヒント", "人物紹介①", "人物紹介②", "ギャラリー①", "ギャラリー②",
        "ムービー", "ミュージック", "ボイス（ヴァルスク）", "ボイス（ミルダ）", "ボイス（トワナ）",
        "スタッフコメント", "スタッフロール", "サブストーリー①", "サブストーリー②", "サブストーリー③"};
    for (int i = 0; i < 16; ++i) t.data2[static_cast<size_t>(i)] = labels[i];
    for (int i = 16; i < Passwords::COUNT; ++i) t.data2[static_cast<size_t>(i)] = t.data[static_cast<size_t>(i)] + "です";
    return t;
}

std::optional<Tables>& Slot() {
    static std::optional<Tables> tables;
    return tables;
}

const Tables& Get() {
    if (!Slot()) Slot() = Build();
    return *Slot();
}

} // namespace

const std::array<std::string, Passwords::COUNT>& Passwords::Data() { return Get().data; }
const std::array<std::string, Passwords::COUNT>& Passwords::Data2() { return Get().data2; }
// This destroys the stored tables, so references obtained earlier from Data or Data2 must not be
// used afterwards.
void Passwords::Reload() { Slot().reset(); }

} // namespace Password
