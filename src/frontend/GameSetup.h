#pragma once
// Start-up registration shared by the program and the tests: every
// component type that screen templates may name and every resource loader
// (RegisterGameTypes), and the game's scenes by name (RegisterGameScenes).
// Both are safe to call more than once.
class GameSetup {
public:
    static void RegisterGameTypes();
    static void RegisterGameScenes();
    // The scene a run starts on when no other is asked for.
    static const char* FirstScene();
};
