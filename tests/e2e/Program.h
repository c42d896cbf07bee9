#pragma once
// Runs the built game program (ADV_BUILD_DIR/adv) as a child process and
// collects its exit code and output.
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct RunResult {
    int exitCode = -1; // -1: did not end normally
    std::string out;
    std::string err;
};

std::string ProgramPath();
// Waits at most timeoutSeconds, then kills the child (exitCode -1).
RunResult RunProgram(const std::vector<std::string>& args, int timeoutSeconds = 60);

// A started child, for tests that signal it while it runs.
struct Child {
    int pid = -1;
    std::string outPath, errPath;
};
// env: NAME=VALUE pairs set for the child only.
Child StartProgram(const std::vector<std::string>& args, const std::string& scratchDir,
                   const std::vector<std::pair<std::string, std::string>>& env = {});
RunResult WaitProgram(const Child& child, int timeoutSeconds = 60);

// A fresh empty folder under the build tree, removed by the caller.
std::string ScratchDir(const std::string& name);
std::string ReadFile(const std::string& path);

// The first of lines that the log does not show in this order, each after
// the one before it, with where the search stood; empty when all are there.
std::string MissingInOrder(const std::string& log, std::span<const char* const> lines);

// The log's lines that show a fault a whole play must never meet: errors, a
// chapter's end taken for a fault, and a screen template whose references do
// not resolve (its button would lose its picture or its target). One line
// each; empty when there is none.
std::string FaultLines(const std::string& log);

// What an --input play script says of itself in its comments: how many
// frames to run ("# frames N") and which to keep ("# shot N NAME").
struct Playthrough {
    long long frames = 0;
    std::vector<std::pair<long long, std::string>> shots;
};
Playthrough ReadPlaythrough(const std::string& path);

// A play script run headless from start-up in a fresh data folder under
// ScratchDir(name), for its "# frames N", with the screenshots its
// "# shot" lines name kept as <build>/screenshots/<name>_NN_<shot>.png.
struct PlayRun {
    Playthrough play;
    RunResult result;
    std::string dir, log;
    std::vector<std::string> shotFiles;
};
PlayRun RunPlay(const std::string& script, const std::string& name);
// The shots of the run that are not a readable picture, with why.
std::string UnreadableShots(const PlayRun& run);

} // namespace e2e
