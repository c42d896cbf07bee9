#pragma once
// One music-room entry: its label, the music number (or the voice number
// of a voice entry), whether it is a voice, and the text a voice entry
// shows in the message line (the label when given empty).
#include <string>

struct MusicItem {
    MusicItem() = default;
    MusicItem(std::string t, int n, bool b, std::string d)
        : Title(std::move(t)), No(n), IsVoice(b), Description(d.empty() ? Title : std::move(d)) {}

    std::string Title;
    int No = 0;
    bool IsVoice = false;
    std::string Description;
};
