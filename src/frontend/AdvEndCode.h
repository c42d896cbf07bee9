#pragma once
// What the adventure scene does with the engine's end code: records the
// progress keys, prepares GlobalData for the next chapter (carrying the
// engine's system flags over when the story moves on) and names the scene
// to leave for.
#include <array>
#include <cstdint>

class AdvEndCode {
public:
    // The exit modes of AdvScene::ExitScene.
    enum Exit : int { EXIT_TOP = 0, EXIT_ADV = 1, EXIT_PASS = 2 };

    struct Result {
        int exit = EXIT_TOP;
        bool fadeOutBgm = false;
    };

    // Applies end code f to GlobalData and the preference store (saved at
    // once); sflag is the ending engine's system flags.
    static Result Apply(int f, const std::array<int32_t, 128>& sflag);

    static int ChapterIndex(int title, int chapter) { return (title - 1) * 7 + (chapter - 1); }
};
