// Save records: what the engine writes at a save tag, read back by a decoder
// of the test's own; records encoded by the test, read by the engine; damaged
// and foreign records; restoring a slot into the engine and the stage.
#include "adv/engine/AdvGame.h"
#include "adv/engine/EngineFixture.h"
#include "adv/engine/save/SaveRecord.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "platform/core/Paths.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Adv {
namespace {

// --- An independent codec: little-endian ints, 7-bit counted UTF-8, Base64. ---

std::string B64(const std::vector<uint8_t>& in) {
    // The codec is written out here instead of borrowed from the engine, so that a mistake shared
    // by the engine's reader and writer cannot hide.
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // n counts the bits not yet written. Bits already used stay above them and are masked off by
    // 63.
    int bits = 0, n = 0;
    for (uint8_t b : in) {
        bits = (bits << 8) | b;
        n += 8;
        while (n >= 6) out += abc[(bits >> (n -= 6)) & 63];
    }
    // One or two bytes over leave 2 or 4 bits, filled up with zeros on the right. The single byte
    // 01 gives A, then 01 shifted to 010000, which is Q, and so AQ== once padded.
    if (n > 0) out += abc[(bits << (6 - n)) & 63];
    while (out.size() % 4) out += '=';
    return out;
}

// The reverse of B64. It expects nothing but alphabet digits followed by padding, and stops at the
// first equals sign.
std::vector<uint8_t> UnB64(const std::string& in) {
    std::vector<uint8_t> out;
    int bits = 0, n = 0;
    for (char c : in) {
        if (c == '=') break;
        const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        bits = (bits << 6) | static_cast<int>(std::string(abc).find(c));
        n += 6;
        // A byte is taken as soon as 8 bits are there. The 2 or 4 filler bits at the end never
        // make up a byte and fall away.
        if (n >= 8) out.push_back(static_cast<uint8_t>((bits >> (n -= 8)) & 0xFF));
    }
    return out;
}

// Builds a record by chained calls, so the order of the calls is the order of the bytes.
struct Enc {
    std::vector<uint8_t> b;
    Enc& I(int32_t v) {
        // Made unsigned before shifting, so negative values come out as two's complement: -9
        // becomes F7 FF FF FF.
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
        return *this;
    }
    // The count is in bytes, not characters, lowest seven bits first, with the top bit set while
    // more follow: 200 is written C8 01. The loop runs at least once, so an empty text still takes
    // one zero byte.
    Enc& S(const std::string& s) {
        size_t n = s.size();
        do {
            uint8_t g = n & 0x7F;
            n >>= 7;
            b.push_back(n ? (g | 0x80) : g);
        } while (n);
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Writes a rising run, so that a reader off by even one position gets a wrong value.
    Enc& Many(int count, int32_t base) {
        for (int k = 0; k < count; ++k) I(base + k);
        return *this;
    }
};

// Reads in the order the caller asks, with p as the position. It keeps only a reference, so the
// byte vector must outlive it.
struct Dec {
    const std::vector<uint8_t>& b;
    size_t p = 0;
    int32_t I() {
        uint32_t v = 0;
        // at() throws when the record is too short, which fails the test instead of reading past
        // the end.
        for (int k = 0; k < 4; ++k) v |= uint32_t{b.at(p++)} << (8 * k);
        return static_cast<int32_t>(v);
    }
    // Collects the length seven bits at a time, lowest group first, then takes that many bytes as
    // they are.
    std::string S() {
        size_t n = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t g = b.at(p++);
            n |= size_t{g & 0x7Fu} << shift;
            if (!(g & 0x80)) break;
        }
        std::string s(b.begin() + static_cast<long>(p), b.begin() + static_cast<long>(p + n));
        p += n;
        return s;
    }
};

// The fields of a version-1 record, with distinct values of title 2,
// chapter 4; Encode writes them in the record's order.
struct Fields {
    int32_t version = 1, title = 2, chapter = 4;
    std::string place = "書斎", date = "2026/01/02 03:04";
    int32_t tag = 9;
    // User flag k gets 1000 + k and system flag k gets 5000 + k, so any flag found in the wrong
    // place can be told by its value.
    int32_t uflagBase = 1000, sflagBase = 5000;
    int32_t DRB = 12;
    // Slot 1 is 0, an empty slot between two filled ones: a restore has to skip it and keep 2 as
    // the last slot's number.
    std::array<int32_t, 3> DRC{3, 0, 5}, EXP{1, 0, 2};
    int32_t BGM = 7, SE = 4, MSGWIN = 1;
    std::string NP = "<color=#ff0000>刑事</color>";
    int32_t touchX = 10, touchY = 20, touchW = 300, touchH = 400;
    int32_t KAOWIN = 6, alignment = 1;
    std::array<int32_t, 3> ANIM{0, 8, 0};
    int32_t commandBG = 0;
    std::array<int32_t, 3> CHA{1, 0, 1}, CHX{-200, 0, 150}, CHY{30, 0, -40}, CHZ{120, 100, 80};
    int32_t TPSGauge = 1, turnGauge = 1;

    // The order of these calls is the stored layout itself. Each group of three is written whole
    // before the next, all of DRC and then all of EXP, not slot by slot.
    std::vector<uint8_t> Encode() const {
        Enc e;
        e.I(version).I(title).I(chapter).S(place).S(date).I(tag);
        e.Many(512, uflagBase).Many(128, sflagBase);
        e.I(DRB);
        for (auto* a : {&DRC, &EXP})
            for (int32_t v : *a) e.I(v);
        e.I(BGM).I(SE).I(MSGWIN).S(NP);
        e.I(touchX).I(touchY).I(touchW).I(touchH).I(KAOWIN).I(alignment);
        for (int32_t v : ANIM) e.I(v);
        e.I(commandBG);
        for (auto* a : {&CHA, &CHX, &CHY, &CHZ})
            for (int32_t v : *a) e.I(v);
        e.I(TPSGauge).I(turnGauge);
        return e.b;
    }
};

// The defaults make a record that the engine accepts for title 2, chapter 4; a test changes just
// the part it wants refused.
std::vector<uint8_t> ForeignRecord(int version = 1, int title = 2, int chapter = 4, const std::string& place = "書斎") {
    Fields f;
    f.version = version;
    f.title = title;
    f.chapter = chapter;
    f.place = place;
    return f.Encode();
}

// Walks a record's fields (SaveRecord::Visit) and sets the target-th bounded
// value (flags, the version, title and chapter are not bounded) to an end of
// its range or just beyond it; a text just beyond is one byte too long.
struct EndOfRange {
    enum Mode { AtMin, AtMax, BelowMin, AboveMax };
    EndOfRange(int t, Mode m) : target(t), mode(m) {}
    int target;
    Mode mode;
    int seen = 0;
    std::string what; // the value set, or "" when there are fewer values
    int32_t value = 0;

    void Int(const char* name, SaveRecord::Range r, int32_t& v) {
        // Unbounded values return before they are counted, so target numbers run over bounded
        // values only.
        if (r.min == SaveRecord::ANY.min && r.max == SaveRecord::ANY.max) return;
        if (seen++ != target) return;
        // Worked out in 64 bits, because one step past an end could overflow a 32-bit int.
        const int64_t to = mode == AtMin      ? r.min
                           : mode == AtMax    ? r.max
                           : mode == BelowMin ? int64_t{r.min} - 1
                                              : int64_t{r.max} + 1;
        v = value = static_cast<int32_t>(to);
        what = std::string(name) + " " + std::to_string(to);
    }
    template <size_t N>
    void Ints(const char* name, SaveRecord::Range r, std::array<int32_t, N>& a) {
        // Each element counts as a target of its own, so all slots of an array get tested.
        for (int32_t& v : a) Int(name, r, v);
    }
    void Text(const char* name, std::string& t) {
        // A text has no lower limit to cross, so the two lower modes leave it out and do not count
        // it either.
        if (mode == BelowMin || mode == AtMin || seen++ != target) return;
        t.assign(SaveRecord::MAX_TEXT + (mode == AboveMax ? 1 : 0), 'x');
        what = std::string(name) + " of " + std::to_string(t.size()) + " bytes";
    }
};

class SaveTest : public EngineTest {
protected:
    void SetUp() override {
        // The preference environment is in place before the engine fixture starts and is dropped
        // after that has ended, so nothing in between uses other preferences.
        prefs = std::make_unique<testsupport::PrefsTestEnv>();
        EngineTest::SetUp();
        // This string is static and outlives the engine, so a save point left by one test would
        // reach the next.
        AdvGame::TmpSaveDataString.clear();
    }
    void TearDown() override {
        EngineTest::TearDown();
        prefs.reset();
    }
    // Reads through the engine's services. The static functions of AdvGame use PlayerPrefsWrapper
    // instead, so some tests fill one store and some the other.
    std::string Slot(int n) { return services.GetPrefString(AdvGame::SaveKey(n), ""); }
    std::unique_ptr<testsupport::PrefsTestEnv> prefs;
};

// The script gives the recorded fields values other than zero, then reaches tag 42. The record is
// decoded in layout order and compared with the engine's own members.
TEST_F(SaveTest, SaveTagWritesTheAutomaticSaveFieldByField) {
    Load(R"(
        BP "玄関ホール"
        NP "葵"
        DRB 12, 0
        DRC 3, 1, 0
        EXP 1, 2
        PUSH 77
        SET 0, 5
        SAVETAG 42
        WAIT 5, 0
        END
    .savetag 42
    )");
    game.TitleNo = 2;
    game.ChapterNo = 4;
    // A negative flag shows that the sign survives storing.
    game.sflag[3] = -9;
    Frames(1);
    const std::string text = Slot(1);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text, AdvGame::TmpSaveDataString);
    // Padding is cut off first, as it is allowed only at the end. Whatever remains must be
    // alphabet digits, which also rules out line breaks.
    const std::string digits = text.substr(0, text.find_last_not_of('=') + 1);
    EXPECT_EQ(digits.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"),
              std::string::npos)
        << "one line of standard Base64";

    const std::vector<uint8_t> bytes = UnB64(text);
    Dec d{bytes};
    EXPECT_EQ(d.I(), 1);
    EXPECT_EQ(d.I(), 2);
    EXPECT_EQ(d.I(), 4);
    EXPECT_EQ(d.S(), game.saveBP);
    const std::string date = d.S();
    // A 0 in the shape stands for any digit and other characters must match exactly. The size is
    // compared first, since std::equal reads as far into the shape as the date is long.
    const std::string shape = "0000/00/00 00:00";
    EXPECT_TRUE(date.size() == shape.size() && std::equal(date.begin(), date.end(), shape.begin(), [](char c, char p) {
                    return p == '0' ? std::isdigit(static_cast<unsigned char>(c)) != 0 : c == p;
                }))
        << date;
    EXPECT_EQ(d.I(), 42);
    // ASSERT stops at the first wrong flag; a shift in the layout would otherwise report hundreds.
    for (int k = 0; k < 512; ++k) ASSERT_EQ(d.I(), game.uflag[static_cast<size_t>(k)]) << "user flag " << k;
    EXPECT_EQ(game.uflag[5], 77);
    for (int k = 0; k < 128; ++k) ASSERT_EQ(d.I(), k == 3 ? -9 : 0) << "system flag " << k;
    EXPECT_EQ(d.I(), 12);
    EXPECT_EQ(d.I(), game.saveDRC[0]);
    EXPECT_EQ(d.I(), game.saveDRC[1]);
    EXPECT_EQ(d.I(), game.saveDRC[2]);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(d.I(), game.saveEXP[static_cast<size_t>(k)]);
    EXPECT_EQ(d.I(), game.saveBGM);
    EXPECT_EQ(d.I(), game.saveSE);
    EXPECT_EQ(d.I(), game.saveMSGWIN);
    EXPECT_EQ(d.S(), game.saveNP);
    // No touch area was set by the script, so the whole 1920 by 1080 screen is stored.
    EXPECT_EQ(d.I(), 0);
    EXPECT_EQ(d.I(), 0);
    EXPECT_EQ(d.I(), 1920);
    EXPECT_EQ(d.I(), 1080);
    // Skips the 20 remaining ints: face window and alignment, three animations, the command
    // background, twelve position values and two gauges. Reading them lets the next line prove
    // that the record ends there.
    for (int k = 0; k < 2 + 3 + 1 + 12 + 2; ++k) d.I();
    EXPECT_EQ(d.p, bytes.size()) << "nothing after the turn gauge";
}

TEST_F(SaveTest, EmptyTextsTakeOneByteAndTheDateSeventeen) {
    Load("SAVETAG 1\nWAIT 5, 0\nEND\n.savetag 1\n");
    game.TitleNo = 1;
    game.ChapterNo = 1;
    Frames(1);
    // 678 ints of four bytes make 2712: 640 flags and 38 others. The empty place and name take one
    // length byte each, and the date takes one plus its 16 characters.
    EXPECT_EQ(UnB64(Slot(1)).size(), 2712u + 1 + 17 + 1);
}

// Both tags are logged, but 30000 stores nothing. -1 is taken as an unsigned 16-bit number, which
// gives 65535.
TEST_F(SaveTest, SmokeTagWritesNothingAndTagMinusOneIs65535) {
    Load("SAVETAG 30000\nSAVETAG -1\nWAIT 5, 0\nEND\n.savetag 65535\n");
    game.TitleNo = 1;
    game.ChapterNo = 1;
    Frames(1);
    EXPECT_NE(std::find(log.begin(), log.end(), "# #30000"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "# #65535"), log.end());
    const std::vector<uint8_t> bytes = UnB64(Slot(1));
    Dec d{bytes};
    // Steps over version, title, chapter, place and date to reach the tag.
    d.I(), d.I(), d.I(), d.S(), d.S();
    EXPECT_EQ(d.I(), 65535) << "only the second tag was written";
}

// A record the game wrote at a save tag, kept as its slot text: read and
// written again it must give the same bytes, so the layout of version 1
// never drifts from what players have stored.
TEST(SaveRecordLayout, AStoredRecordIsWrittenBackByteForByte) {
    // The path starts at the source folder, so the test does not depend on the directory it is run
    // from.
    std::ifstream in(std::string(ADV_SOURCE_DIR) + "/tests/adv/engine/save/record_v1.txt");
    std::string text;
    ASSERT_TRUE(std::getline(in, text));
    const SaveRecord::ReadResult read = SaveRecord::ReadText(text);
    ASSERT_EQ(read.status, SaveRecord::Status::Ok) << read.why;
    // Single values are checked as well as the round trip, because a reader and a writer that swap
    // two fields in the same way would still give back the same bytes.
    EXPECT_EQ(read.record.place, "玄関ホール");
    EXPECT_EQ(read.record.saveNP, "<color=#ff0000>刑事</color>");
    EXPECT_EQ(read.record.tag, 42);
    EXPECT_EQ(read.record.uflag[0], INT_MIN);
    EXPECT_EQ(read.record.saveCHX[2], -200);
    EXPECT_EQ(read.record.saveTurnGauge, 1);
    EXPECT_EQ(B64(read.record.Write()), text);
}

// Every bounded value at either end of its range is an honest record's and
// reads back as written.
TEST(SaveRecordLayout, EveryValueAtTheEndsOfItsRangeIsReadBack) {
    const SaveRecord honest = SaveRecord::Read(Fields().Encode()).record;
    for (EndOfRange::Mode mode : {EndOfRange::AtMin, EndOfRange::AtMax}) {
        // There is no fixed count: the loop ends when Visit finds no bounded value with that
        // number, so a field added to Visit is tested without a change here.
        for (int target = 0;; ++target) {
            // A fresh copy each time, so that only one value sits at its limit.
            SaveRecord r = honest;
            EndOfRange end{target, mode};
            SaveRecord::Visit(end, r);
            if (end.what.empty()) break;
            SCOPED_TRACE(end.what);
            const std::vector<uint8_t> bytes = r.Write();
            const SaveRecord::ReadResult read = SaveRecord::Read(bytes);
            ASSERT_EQ(read.status, SaveRecord::Status::Ok) << read.why;
            EXPECT_EQ(read.record.Write(), bytes);
        }
    }
}

// The reader is static and has no services, so the slot is put into the preference store. Title
// and chapter start at -1, to show that they are really filled in.
TEST_F(SaveTest, HeaderOfARecordEncodedElsewhere) {
    Common::PlayerPrefsWrapper::SetString("save05", B64(ForeignRecord()));
    int title = -1, chapter = -1;
    std::string place, date;
    AdvGame::GetSnapshotInfo(5, title, chapter, place, date);
    EXPECT_EQ(title, 2);
    EXPECT_EQ(chapter, 4);
    EXPECT_EQ(place, "書斎");
    EXPECT_EQ(date, "2026/01/02 03:04");
    EXPECT_TRUE(AdvGame::TmpSaveDataString.empty()) << "the header reader leaves the last save point alone";
}

// Slots that must read as empty ("no data") or as another version, and
// never restore anything.
TEST_F(SaveTest, DamagedForeignAndOtherVersionRecordsRestoreNothing) {
    std::vector<uint8_t> full = ForeignRecord();
    // The first 40 bytes hold the header and the tag, so 1500 falls among the user flags. The
    // header is complete, yet the slot must still read as empty.
    std::vector<uint8_t> cut(full.begin(), full.begin() + 1500);
    std::vector<uint8_t> longer = full;
    longer.push_back(0);
    std::vector<uint8_t> hugeString = Enc().I(1).I(2).I(4).b;
    // These five bytes are a length of 4294967295 for the place, with nothing behind it. The
    // reader must compare the length with what is left before using it.
    for (uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}) hugeString.push_back(b);
    struct Case {
        std::string what;
        std::string text;
        const char* place;
    } cases[] = {
        {"empty", "", "no data"},
        {"not Base64", "@@@@not*base64", "no data"},
        {"cut short", B64(cut), "no data"},
        {"bytes after the end", B64(longer), "no data"},
        {"a string longer than the record", B64(hugeString), "no data"},
        {"title 0", B64(ForeignRecord(1, 0, 1)), "no data"},
        {"title 12", B64(ForeignRecord(1, 12, 1)), "no data"},
        {"chapter 9", B64(ForeignRecord(1, 2, 9)), "no data"},
        {"version 2", B64(ForeignRecord(2)), "different version data"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Each bounded value of the record, one at a time, just outside its range.
    const SaveRecord honest = SaveRecord::Read(Fields().Encode()).record;
    // One value is spoiled at a time in an otherwise good record, so a refusal can only come from
    // that value's own range check.
    for (bool below : {true, false}) {
        for (int target = 0;; ++target) {
            SaveRecord forged = honest;
            EndOfRange beyond{target, below ? EndOfRange::BelowMin : EndOfRange::AboveMax};
            SaveRecord::Visit(beyond, forged);
            if (beyond.what.empty()) break;
            all.push_back({beyond.what, B64(forged.Write()), "no data"});
        }
    }
    for (const Case& c : all) {
        SCOPED_TRACE(c.what);
        // Both stores get the text: GetSnapshotInfo reads the first and LoadSnapshot the second.
        Common::PlayerPrefsWrapper::SetString("save07", c.text);
        services.SetPrefString("save07", c.text);
        int title = -1, chapter = -1;
        // Starts as x, so that an empty date afterwards proves it was cleared.
        std::string place, date = "x";
        AdvGame::GetSnapshotInfo(7, title, chapter, place, date);
        EXPECT_EQ(title, 0);
        EXPECT_EQ(chapter, 0);
        EXPECT_EQ(place, c.place);
        EXPECT_EQ(date, "");

        // The script has tag 9, and title and chapter match the good record, so none of these can
        // be the cause of the refusal.
        Load("WAIT 5, 0\nEND\n.savetag 9\n");
        game.TitleNo = 2;
        game.ChapterNo = 4;
        stage.ClearCalls();
        // The whole record has to be checked before anything is applied: no stage call, no flag
        // changed, and no last save point taken over from a bad slot.
        EXPECT_EQ(game.LoadSnapshot(7), -1);
        EXPECT_TRUE(stage.calls.empty());
        EXPECT_EQ(game.uflag[0], 0);
        EXPECT_TRUE(AdvGame::TmpSaveDataString.empty());
    }
}

// What the engine writes at the ends of every range is read back whole:
// tag 65535 from SAVETAG -1, flags at both 32-bit ends, pictures, positions
// and sizes at both ends of their operands.
TEST_F(SaveTest, RecordsTheGameWritesAtTheEndsOfTheRangesRestore) {
    const std::string source = R"(
        DRB -32768, 0
        DRC 32767, 2, 0
        EXP -32768, 2
        BGMON 255, 0
        SEON 255, 1
        MSGWIN 253
        KAOWIN -32768
        MCMD_03 -32768, -32768, 32767, 32767
        MCMD_0f 32767
        MCMD_00 27
        MCMD_00 69
        MCMD_00 74
        MCMD_11 2, 1, -32768, 32767, 32767, 1
        SAVETAG -1
    here:
        WAIT 5, 0
        END
    .savetag 65535, here
    )";
    Load(source);
    game.TitleNo = 1;
    game.ChapterNo = 7;
    game.uflag[0] = INT_MIN;
    game.uflag[511] = INT_MAX;
    game.sflag[127] = INT_MIN;
    Frames(1);
    // The move comes before the save tag and holds the script, so nothing is saved until the test
    // reports its end with the extreme position.
    ASSERT_TRUE(stage.moveCallback) << "the move is under way";
    stage.moveCallback(-32768, 32767, 32767);
    Frames(2);
    const std::string written = Slot(1);
    ASSERT_FALSE(written.empty());

    Load(source);
    game.TitleNo = 1;
    game.ChapterNo = 7;
    stage.ClearCalls();
    // Success returns the tag and failure returns -1. That is why the script's -1 must come back
    // as 65535; otherwise a good restore would look like a failed one.
    ASSERT_EQ(game.LoadSnapshot(1), 65535) << testing::PrintToString(log);
    EXPECT_EQ(game.uflag[0], INT_MIN);
    EXPECT_EQ(game.uflag[511], INT_MAX);
    EXPECT_EQ(game.sflag[127], INT_MIN);
    EXPECT_EQ(game.saveDRB, -32768);
    EXPECT_EQ(game.saveDRC[2], 32767);
    EXPECT_EQ(game.saveEXP[2], -32768);
    EXPECT_EQ(game.saveBGM, 255);
    EXPECT_EQ(game.saveSE, 255);
    EXPECT_EQ(game.saveMSGWIN, 253);
    EXPECT_EQ(game.saveKAOWIN, -32768);
    EXPECT_EQ(game.TouchW(), 32767);
    EXPECT_EQ(game.saveCommandBG, 32767);
    EXPECT_EQ(game.saveCHA[2], 1);
    EXPECT_EQ(game.saveCHX[2], -32768);
    EXPECT_EQ(game.saveCHY[2], 32767);
    EXPECT_EQ(game.saveCHZ[2], 32767);
    EXPECT_EQ(game.saveTPSGauge, 1);
    EXPECT_EQ(game.saveTurnGauge, 1);
}

// Restores a record of known values and compares flags, mirror and the full list of stage calls,
// including their order.
TEST_F(SaveTest, RestoringASlotSetsFlagsMirrorAndStage) {
    const std::string text = B64(ForeignRecord());
    services.SetPrefString("save03", text);
    Load("WAIT 5, 0\nEND\nhere:\nWAIT 5, 0\nEND\n.savetag 9, here\n");
    game.TitleNo = 2;
    game.ChapterNo = 4;
    stage.ClearCalls();
    ASSERT_EQ(game.LoadSnapshot(3), 9);
    EXPECT_EQ(AdvGame::TmpSaveDataString, text);
    // The script continues at the address that belongs to the tag, the label here, and not at the
    // start of the chapter.
    EXPECT_EQ(game.scriptExecPtr, static_cast<int32_t>(game.GetAddressBySaveTag(9)));
    EXPECT_EQ(game.uflag[0], 1000);
    // 1000 + 511, and below 5000 + 127: the last flag of each block shows that neither is shifted
    // or cut.
    EXPECT_EQ(game.uflag[511], 1511);
    EXPECT_EQ(game.sflag[127], 5127);
    EXPECT_EQ(game.saveBP, "書斎");
    EXPECT_EQ(game.saveNP, "<color=#ff0000>刑事</color>");
    EXPECT_EQ(game.TouchW(), 300);
    EXPECT_EQ(game.saveBGM, 7);
    EXPECT_TRUE(stage.selectCentering);
    // The empty slot 1 gets no picture, expression or position. Sizes are stored as percentages,
    // 120 becoming 1.2 and 80 becoming 0.8. The gauge numbers are user flags 281 to 286, so the
    // flags have to be restored before the gauges are shown.
    EXPECT_EQ(stage.Joined(),
              "DrawBG(12,0) DrawCH(3,0,0) DrawCH(5,2,0) SetEXP(0,1) SetEXP(2,2) SetKaoWindow(6) "
              "SetMessageWindowVisible(0,0) Anim(0,8,1) SetAction(0,1,-200,30,1.2) SetAction(2,1,150,-40,0.8) "
              "ShowTPSGauge(1281,1282,1283,1284) ShowTurnGauge(1285,1286)");
}

// First the record is good but belongs to title 2, chapter 4 while title 3 is running. Then the
// chapter fits, but the script knows only tag 8. In both cases the flags must stay at 0.
TEST_F(SaveTest, ARecordOfAnotherChapterOrAMissingTagRestoresNothing) {
    services.SetPrefString("save03", B64(ForeignRecord()));
    Load("WAIT 5, 0\nEND\n.savetag 9\n");
    game.TitleNo = 3;
    game.ChapterNo = 1;
    EXPECT_EQ(game.LoadSnapshot(3), -1);
    Load("WAIT 5, 0\nEND\n.savetag 8\n");
    game.TitleNo = 2;
    game.ChapterNo = 4;
    EXPECT_EQ(game.LoadSnapshot(3), -1);
    EXPECT_EQ(game.uflag[0], 0);
}

// Without a save point the old content of the slot must survive, so the check has to come before
// the write. Once there is one, the slot gets exactly that text. Slots 0 and 100 are refused even
// then.
TEST_F(SaveTest, ManualSaveBeforeTheFirstSaveTagWritesNothing) {
    Common::PlayerPrefsWrapper::SetString("save04", "kept");
    EXPECT_FALSE(AdvGame::StoreLastSavePoint(4));
    EXPECT_EQ(Common::PlayerPrefsWrapper::GetString("save04", ""), "kept");
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("no save point yet") != std::string::npos; }));

    AdvGame::TmpSaveDataString = B64(ForeignRecord());
    EXPECT_TRUE(AdvGame::StoreLastSavePoint(4));
    EXPECT_EQ(Common::PlayerPrefsWrapper::GetString("save04", ""), AdvGame::TmpSaveDataString);
    EXPECT_FALSE(AdvGame::StoreLastSavePoint(0));
    EXPECT_FALSE(AdvGame::StoreLastSavePoint(100));
}

// The engine's first frame: a slot to resume names the chapter, is restored
// and written back as the automatic save; a new chapter forgets the last
// save point of the one before.
class ResumeServices : public LocalEngineServices {
public:
    int CurrentDataNo() override { return slot; }
    int slot = 0;
};

TEST_F(SaveTest, FirstFrameResumesTheSlotAndRewritesTheAutomaticSave) {
    testsupport::PrefsTestEnv::LoadSettings();
    const std::string dir = prefs->Dir() + "/assets";
    const std::string bin = dir + "/Adv/Bin";
    std::filesystem::create_directories(bin);
    const std::vector<uint8_t> script =
        assembler.AssembleOrThrow("WAIT 5, 0\nEND\nhere:\nPUSH 1\nSET 0, 2\nWAIT 5, 0\nEND\n.savetag 9, here\n");
    // Only the script of title 2, chapter 4 exists. An engine that kept the 1, 1 it is given below
    // would find no file.
    prefs->WriteBytes("assets/Adv/Bin/02-04.bin", script);
    prefs->WriteBytes("assets/Adv/Bin/moji.tbl", assembler.Characters().Bytes());
    const std::string oldAssets = platform::Paths::StreamingAssetsDir();
    platform::Paths::SetStreamingAssetsDir(dir);

    ResumeServices resume;
    resume.slot = 3;
    resume.SetPrefString("save03", B64(ForeignRecord()));
    // Leftover text that the resume has to replace and a fresh chapter has to drop.
    AdvGame::TmpSaveDataString = "from an earlier chapter";
    AdvGame engine;
    engine.SetGraphics(&stage);
    engine.SetServices(&resume);
    engine.SetChapter(1, 1); // the slot's header decides
    engine.Initialize();
    // Put back straight after Initialize, which has read the files by then, so that a failing
    // ASSERT below cannot leave the changed path behind.
    platform::Paths::SetStreamingAssetsDir(oldAssets);

    EXPECT_EQ(engine.TitleNo, 2);
    EXPECT_EQ(engine.ChapterNo, 4);
    // 1000 + 7 comes from the record, which shows that the flags were restored after the engine
    // set up its own.
    EXPECT_EQ(engine.uflag[7], 1007);
    EXPECT_EQ(engine.sflag[0], 5000);
    EXPECT_EQ(engine.scriptExecPtr, static_cast<int32_t>(engine.GetAddressBySaveTag(9)));
    const std::string autoSave = resume.GetPrefString("save01", "");
    ASSERT_FALSE(autoSave.empty());
    EXPECT_EQ(autoSave, AdvGame::TmpSaveDataString);
    // The rewritten save is decoded as well, to see that it carries the slot's title, chapter and
    // place and not those passed to SetChapter.
    const std::vector<uint8_t> bytes = UnB64(autoSave);
    Dec d{bytes};
    EXPECT_EQ(d.I(), 1);
    EXPECT_EQ(d.I(), 2);
    EXPECT_EQ(d.I(), 4);
    EXPECT_EQ(d.S(), "書斎");

    // A fresh chapter without a slot: no last save point.
    resume.slot = 0;
    platform::Paths::SetStreamingAssetsDir(dir);
    // A second engine with the same services: the slot is still stored, but since none is named,
    // the flags start at 0 and the static save point is emptied.
    AdvGame fresh;
    fresh.SetGraphics(&stage);
    fresh.SetServices(&resume);
    fresh.SetChapter(2, 4);
    fresh.Initialize();
    platform::Paths::SetStreamingAssetsDir(oldAssets);
    EXPECT_TRUE(AdvGame::TmpSaveDataString.empty());
    EXPECT_EQ(fresh.uflag[7], 0);
}

} // namespace
} // namespace Adv
