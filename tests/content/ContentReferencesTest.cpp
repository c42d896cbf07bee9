// Everything the built-in story names is there: each chapter source is read
// statement by statement, and every picture, sound, template, table row,
// save tag and flag it uses is looked up in the built content; every table
// row's pictures exist; the section chart has a board for every title the
// story can reach, with a chapter button for each chapter. A missing piece
// is a failure here rather than a log line in the middle of play.
#include "adv/engine/screens_api/SelectKind.h"
#include "adv/engine/tables/InfoList.h"
#include "adv/engine/tables/ScenarioTables.h"
#include "common/global/Definition.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Adv {
namespace {

namespace fs = std::filesystem;

// Both roots lie in the build folder, while ReadChapters takes the chapter sources from the source
// folder. The tests therefore compare the sources with whatever the last build put there.
fs::path Assets() { return fs::path(ADV_BUILD_DIR) / "assets"; }
fs::path Resources() { return Assets() / "Resources"; }

// One statement of a chapter source: its instruction and operands, strings
// without their quotes.
struct Statement {
    std::string file;
    // Counted from 1, as ReadChapters numbers the lines it reads.
    int line = 0;
    std::string op;
    std::vector<std::string> args;
    // An operand that is not there reads as 0, so callers can ask for optional ones without
    // checking. Base 0 lets the spelling choose the radix: "12" is 12, "0x10" is 16 and "010" is
    // 8. Text that does not start with a number makes std::stoi throw.
    int Int(size_t i) const { return i < args.size() ? std::stoi(args[i], nullptr, 0) : 0; }
    std::string Where() const { return file + ":" + std::to_string(line) + " " + op; }
};

struct Chapter {
    std::string name;
    // Stays 0 unless a .chapter directive with a second operand is met, and 0 never equals a
    // wanted chapter number, since those start at 1.
    int number = 0;
    std::vector<Statement> code;
    std::set<std::string> labels;
    std::map<int, std::string> saveTags; // tag -> label
};

// Splits one line into labels, instruction and operands; ';' outside a
// string starts a comment.
void ParseLine(const std::string& text, Chapter& ch, int line) {
    std::vector<std::string> tokens;
    std::string cur;
    bool quoted = false, wasString = false;
    // Ends one operand: blanks at both ends are cut, and an operand that comes out empty is kept
    // only if it was written as a string. So "" still holds its place in the list, while nothing
    // between two commas is dropped and the later operands move up.
    auto flush = [&] {
        size_t a = cur.find_first_not_of(" \t"), b = cur.find_last_not_of(" \t");
        std::string t = a == std::string::npos ? "" : cur.substr(a, b - a + 1);
        if (!t.empty() || wasString) tokens.push_back(t);
        cur.clear();
        wasString = false;
    };
    // For "start: DRB 1, 0 ; street" the first loop collects "start:", files it as the label
    // start, then collects "DRB" and stops at the blank after it. The index i stays there, and the
    // second loop goes on from that point to gather "1" and "0".
    std::string head;
    size_t i = 0;
    // Labels and the instruction name come before the first blank after a word.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ';') break;
        if (c == ' ' || c == '\t') {
            if (head.empty()) continue;
            if (head.back() == ':') {
                ch.labels.insert(head.substr(0, head.size() - 1));
                head.clear();
                continue;
            }
            break;
        }
        head += c;
    }
    // A label with no blank after it, at the end of the line or right before a ';', leaves the
    // loop still in head and is filed here. Otherwise it would be taken for an instruction.
    if (!head.empty() && head.back() == ':') {
        ch.labels.insert(head.substr(0, head.size() - 1));
        head.clear();
    }
    if (head.empty()) return;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // The backslash and the character after it are both kept as written. Taking the pair
            // together stops an escaped quote from closing the string.
            if (c == '\\' && i + 1 < text.size()) {
                cur += c;
                cur += text[++i];
            } else if (c == '"') {
                quoted = false;
                wasString = true;
            } else {
                cur += c;
            }
            continue;
        }
        // Only reached outside quotes, so a ';' or ',' inside a string is plain text.
        if (c == ';') break;
        if (c == '"') quoted = true;
        else if (c == ',') flush();
        else cur += c;
    }
    flush();
    Statement s{ch.name, line, head, tokens};
    // Instruction names compare without regard to case from here on, while labels keep the case
    // they were written in.
    std::transform(s.op.begin(), s.op.end(), s.op.begin(), [](unsigned char c) { return std::toupper(c); });
    // The two directives describe the chapter and are kept out of code, so the tests walk only
    // real statements. If a tag is listed twice, emplace keeps the first label.
    if (s.op == ".SAVETAG") {
        ch.saveTags.emplace(s.Int(0), s.args.size() > 1 ? s.args[1] : "");
    } else if (s.op == ".CHAPTER") {
        ch.number = s.Int(1);
    } else {
        ch.code.push_back(std::move(s));
    }
}

std::vector<Chapter> ReadChapters() {
    std::vector<Chapter> chapters;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(ADV_SOURCE_DIR) / "content" / "story"))
        if (e.path().extension() == ".asm") files.push_back(e.path());
    // Directory order is unspecified. The chapter test expects the file at index i to carry number
    // i + 1, so the sources have to be in name order.
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        Chapter ch;
        ch.name = p.filename().string();
        std::ifstream in(p);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) ParseLine(text, ch, line);
        chapters.push_back(std::move(ch));
    }
    return chapters;
}

// A picture or template of the content, by its resource path.
bool Exists(const std::string& path) {
    // Counts an empty path as missing. Callers for whom an empty column is allowed have to test
    // for that before they ask.
    if (path.empty()) return false;
    for (const char* ext : {".png", ".json"})
        if (fs::exists(Resources() / (path + ext))) return true;
    return false;
}

// The number is padded to two digits, so ("SE", 9) gives "Sound/SE/SE09.wav". The extension is
// part of the result, so it is checked with fs::exists and not with Exists, which would add
// another one.
std::string Sound(const char* kind, int n) {
    char name[48];
    std::snprintf(name, sizeof name, "Sound/%s/%s%02d.wav", kind, kind, n);
    return name;
}

// Loads the built tables and parses the chapter sources anew for each test. Missing only collects
// a problem and lets the walk go on, so one run lists them all; a test that uses it must end with
// Report, or nothing it collected can fail.
class ContentReferences : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is a process-wide setting, so the old value is kept for TearDown. The switch
        // comes before the table load so that the load works on the built content.
        oldAssets = platform::Paths::StreamingAssetsDir();
        platform::Paths::SetStreamingAssetsDir((Assets() / "StreamingAssets").string());
        ScenarioTables::LoadForChapter(1);
        chapters = ReadChapters();
    }
    void TearDown() override { platform::Paths::SetStreamingAssetsDir(oldAssets); }

    void Missing(const Statement& s, const std::string& what) { problems.push_back(s.Where() + ": " + what); }
    void Report() {
        std::string all;
        for (const std::string& p : problems) all += p + "\n";
        EXPECT_TRUE(problems.empty()) << all;
    }

    std::string oldAssets;
    std::vector<Chapter> chapters;
    std::vector<std::string> problems;
};

TEST_F(ContentReferences, TitleOneHasItsSevenChaptersEachWithAnEarlySavePointAndASmokeRoutine) {
    const int want = Common::Definition::maxChapterNoByTitle[1];
    // Fatal on purpose: the loop below indexes chapters up to want.
    ASSERT_EQ(static_cast<int>(chapters.size()), want);
    for (int i = 0; i < want; ++i) {
        const Chapter& ch = chapters[static_cast<size_t>(i)];
        SCOPED_TRACE(ch.name);
        EXPECT_EQ(ch.number, i + 1);
        // The first five characters of the source name also name the assembled file: 01-03.asm
        // becomes 01-03.bin.
        EXPECT_TRUE(fs::exists(Assets() / "StreamingAssets" / "Adv" / "Bin" / (ch.name.substr(0, 5) + ".bin")));
        EXPECT_TRUE(ch.saveTags.count(30000)) << "no smoke routine";
        // The first save point comes within the chapter's first pages.
        int pages = 0;
        bool saved = false;
        // Counts PF statements in source order up to the first SAVETAG statement, which is a
        // different thing from the .savetag directive held in saveTags. Jumps are not followed.
        for (const Statement& s : ch.code) {
            if (s.op == "SAVETAG") {
                saved = true;
                break;
            }
            pages += s.op == "PF";
        }
        EXPECT_TRUE(saved);
        EXPECT_LE(pages, 6) << "pages before the first save point";
    }
}

TEST_F(ContentReferences, EveryPictureSoundRowTagAndFlagTheScriptsNameIsThere) {
    const auto bgs = BgInfoList::Instance();
    const auto chs = ChInfoList::Instance();
    const auto faces = FaceInfoList::Instance();
    const auto items = ItInfoList::Instance();
    const auto people = MemoChInfoList::Instance();
    const auto maps = MapInfoList::Instance();
    const auto places = MapPosInfoList::Instance();
    const auto anims = AnimInfoList::Instance();
    // Kept across all chapters, so a flag set in one chapter and read in another counts as set,
    // whatever the order. The comparison after the walk reports only flags below 100.
    std::set<int> written, read;
    for (const Chapter& ch : chapters) {
        // What the walk remembers, started afresh for each chapter. It follows the source from top
        // to bottom and not the jumps, so a statement is judged by the nearest DRB, PUSH or
        // SELECTX above it in the text.
        int bg = 0, kind = -1, mapNo = 0, pushed = 0;
        for (const Statement& s : ch.code) {
            const std::string& op = s.op;
            // Accepts rows 1 to count - 1, so with 12 rows both 0 and 12 are recorded.
            // Instructions for which operand 0 is allowed therefore test for it in their own
            // condition before they come here.
            auto row = [&](int n, int count, const char* table) {
                if (n <= 0 || n >= count) Missing(s, std::string("row ") + std::to_string(n) + " of " + table);
            };
            if (op == "DRB") {
                bg = s.Int(0);
                row(bg, bgs->Count(), "the backgrounds");
                if (!Exists(bgs->At(bg).File1)) Missing(s, "picture " + bgs->At(bg).File1);
            } else if (op == "MCMD_0F" && s.Int(0) != 0) {
                row(s.Int(0), bgs->Count(), "the backgrounds");
            } else if (op == "DRC" || (op == "EXP" && s.Int(0) != 0)) {
                row(s.Int(0), chs->Count(), "the characters");
                if (!Exists(chs->At(s.Int(0)).File1)) Missing(s, "picture " + chs->At(s.Int(0)).File1);
            } else if (op == "KAOWIN" && s.Int(0) != 0) {
                row(s.Int(0), faces->Count(), "the faces");
                if (!Exists(faces->At(s.Int(0)).File1)) Missing(s, "face " + faces->At(s.Int(0)).File1);
            } else if (op == "ANIM" && s.Int(0) == 0) {
                row(s.Int(1), anims->Count(), "the animations");
                // The animation row points on to two character rows, and both numbers must be real
                // ones.
                for (int n : {anims->At(s.Int(1)).No1, anims->At(s.Int(1)).No2}) row(n, chs->Count(), "the characters");
            } else if (op == "BGMON") {
                if (!fs::exists(Resources() / Sound("BGM", s.Int(0)))) Missing(s, Sound("BGM", s.Int(0)));
            } else if (op == "SEON") {
                if (!fs::exists(Resources() / Sound("SE", s.Int(0)))) Missing(s, Sound("SE", s.Int(0)));
            } else if (op == "MCMD_00") {
                const int v = s.Int(0);
                if (v == 32 || v == 33 || v == 38 || v == 72) {
                    if (!Exists("Prefabs/Spine/UI/cutin_question")) Missing(s, "the question cut-in");
                    for (int se : {33, 34})
                        if (!fs::exists(Resources() / Sound("SE", se))) Missing(s, Sound("SE", se));
                }
                if ((v == 69 || v == 74) && !Exists("Prefabs/Spine/UI/gauge_point")) Missing(s, "the gauge points");
            } else if (op == "MCMD_01") {
                const char* cut[] = {"", "cutin_blood", "cutin_ch06", "cutin_ch39"};
                // The tens choose the cut-in: 10 to 19 give 1 and cutin_blood, 25 gives 2 and
                // cutin_ch06. The range test on k stands before the array is indexed, so other
                // operands are passed over.
                const int k = s.Int(0) / 10;
                if (k >= 1 && k <= 3 && !Exists(std::string("Prefabs/Spine/UI/") + cut[k])) Missing(s, cut[k]);
            } else if (op == "SAVETAG") {
                // The entry may stand before or after the statement, because the whole file has
                // been parsed by now.
                if (!ch.saveTags.count(s.Int(0))) Missing(s, "no .savetag entry for tag " + s.args[0]);
            } else if (op == "PUSH") {
                // Only the latest pushed number is kept; no stack is modelled.
                pushed = s.Int(0);
            } else if (op == "SET" || op == "ADD") {
                // The flag number is the second operand. Flag 121 picks the map: after PUSH 2 and
                // a SET of flag 121, mapNo is 2, and the next map choice is checked against row 2.
                // An ADD is treated in the same way.
                const int f = s.Int(1);
                if (f < 0 || f >= 500) Missing(s, "flag out of range");
                written.insert(f);
                if (f == 121) mapNo = pushed;
            } else if (op == "PUSHF") {
                read.insert(s.Int(0));
            } else if (op == "SELECTX") {
                kind = s.Int(0);
                if (kind == SelectKind::MAP) {
                    // If the chapter has not yet written flag 121, mapNo is still 0 and row
                    // records that as a problem.
                    row(mapNo, maps->Count(), "the maps");
                    for (const std::string& f : {maps->At(mapNo).File1, maps->At(mapNo).File2, maps->At(mapNo).File3})
                        if (!f.empty() && !Exists(f)) Missing(s, "map layer " + f);
                }
            } else if (op == "SELECTX_SET") {
                const int no = s.Int(1);
                // These two numbers skip the lookups below, whichever kind of choice is open.
                if (no == 255 || no == 252) continue;
                if (kind == SelectKind::INVENTORY) {
                    // Belongings are numbered from 0, which row would reject, so both sides are
                    // raised by one. With 5 belongings, 0 is checked as 1 of 6 and 4 as 5 of 6,
                    // both accepted, while 5 becomes 6 and is recorded.
                    row(no + 1, items->Count() + 1, "the belongings");
                    if (!Exists(items->At(no).File1) || !Exists(items->At(no).File1 + "_on") || !Exists(items->At(no).File2))
                        Missing(s, "pictures of belonging " + std::to_string(no));
                } else if (kind == SelectKind::PERSON) {
                    const std::string& f = people->At(no).File1;
                    if (!Exists(f) || !Exists(f + "_on") || !Exists(f + "_b")) Missing(s, "portraits of person " + std::to_string(no));
                } else if (kind == SelectKind::LOOK) {
                    // Look points belong to the background, so the limit is the number of
                    // positions in the row that the last DRB named.
                    if (no >= static_cast<int>(bgs->At(bg).Positions.size()))
                        Missing(s, "look point " + std::to_string(no) + " of background " + std::to_string(bg));
                } else if (kind == SelectKind::MAP) {
                    // A place without a plate picture would show no name.
                    row(no, places->Count(), "the map's places");
                    if (!Exists(places->At(no).File)) Missing(s, "plate of place " + std::to_string(no));
                }
            }
        }
    }
    // A flag the story reads but never sets is a test that can never pass.
    for (int f : read)
        if (!written.count(f) && f < 100) problems.push_back("flag " + std::to_string(f) + " is read but never set");
    Report();
}

TEST_F(ContentReferences, EveryTableRowsPicturesAndTheSettingsPreviewSoundsAreThere) {
    std::vector<std::string> want;
    const auto bgs = BgInfoList::Instance();
    // Row 0 is left out for backgrounds, characters, faces and places; belongings, people and the
    // chart are taken from row 0. From the first checked row on, an empty background, character or
    // face picture counts as missing.
    for (int i = 1; i < bgs->Count(); ++i) want.push_back(bgs->At(i).File1);
    const auto chs = ChInfoList::Instance();
    for (int i = 1; i < chs->Count(); ++i) want.push_back(chs->At(i).File1);
    const auto faces = FaceInfoList::Instance();
    for (int i = 1; i < faces->Count(); ++i) want.push_back(faces->At(i).File1);
    const auto items = ItInfoList::Instance();
    for (int i = 0; i < items->Count(); ++i)
        for (const std::string& f : {items->At(i).File1, items->At(i).File1 + "_on", items->At(i).File2}) want.push_back(f);
    const auto people = MemoChInfoList::Instance();
    for (int i = 0; i < people->Count(); ++i)
        for (const char* suffix : {"", "_on", "_b"}) want.push_back(people->At(i).File1 + suffix);
    const auto places = MapPosInfoList::Instance();
    for (int i = 1; i < places->Count(); ++i)
        if (!places->At(i).File.empty())
            for (const char* suffix : {"", "_on"}) want.push_back(places->At(i).File + suffix);
    const auto diagram = DiagramInfoList::Instance();
    // Chart entries of type 1 and those without a name are not looked up as pictures.
    for (int i = 0; i < diagram->Count(); ++i)
        if (diagram->At(i).Type != 1 && !diagram->At(i).Name.empty()) want.push_back(diagram->At(i).Name);
    std::string missing;
    for (const std::string& f : want)
        if (!Exists(f)) missing += f + "\n";
    EXPECT_TRUE(missing.empty()) << missing;
    // The settings play these when the effect volumes are tried.
    for (int se : {9, 10}) EXPECT_TRUE(fs::exists(Resources() / Sound("SE", se))) << se;
}

TEST_F(ContentReferences, TheChartHasABoardForEveryTitleTheStoryReaches) {
    // Title 1 is played; clearing its last chapter opens the tab of title 2.
    for (int title : {1, 2}) {
        SCOPED_TRACE(title);
        // The title is chosen before the load, because the chart has one file per title, such as
        // diagram_info_ch2.json.
        DiagramInfoList::SetTitle(title);
        ScenarioTables::LoadForChapter(1);
        ASSERT_TRUE(fs::exists(Assets() / "StreamingAssets" / "Adv" / "Tbl" /
                               ("diagram_info_ch" + std::to_string(title) + ".json")));
        std::set<int> buttons;
        const auto board = DiagramInfoList::Instance();
        for (int i = 0; i < board->Count(); ++i)
            if (board->At(i).Type == 2 && !board->At(i).Name.empty()) {
                buttons.insert(board->At(i).Param);
                EXPECT_TRUE(Exists(board->At(i).Name)) << board->At(i).Name;
            }
        // Only title 1 has to match exactly, so a button too many fails just like one too few. For
        // title 2 the button pictures are checked but not the chapter numbers.
        if (title == 1) {
            std::set<int> all;
            for (int c = 1; c <= Common::Definition::maxChapterNoByTitle[1]; ++c) all.insert(c);
            EXPECT_EQ(buttons, all);
        }
    }
    // The title is static and outlives this test, so later ones start again from title 1.
    DiagramInfoList::SetTitle(1);
}

} // namespace
} // namespace Adv
