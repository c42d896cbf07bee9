// Script text decoding and the text-log ring.
#include "EngineFixture.h"

#include "adv/engine/text/ScriptText.h"
#include "adv/engine/text/TextLog.h"

namespace Adv {
namespace {

// Takes ints so that values such as 0xC0 and character literals can be mixed in a braced list
// without narrowing errors.
std::vector<uint8_t> Bytes(std::initializer_list<int> b) {
    std::vector<uint8_t> out;
    for (int v : b) out.push_back(static_cast<uint8_t>(v));
    return out;
}
// Adds no closing zero, so texts built this way also test that parsing stops at the end of the
// bytes.
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(ScriptText, ParseStringCases) {
    // A two-byte code carries a 14-bit index, hence 16384 entries: C0 05 is entry 5 and FF FF is
    // entry 16383, the last. Other entries are question marks, so a wrong index shows in the
    // result.
    std::u16string moji(16384, u'?');
    moji[5] = u'漢';
    moji[16383] = u'終';
    // Simple tags of the test's own make each opening and closing visible in the expected text.
    const ScriptText::ColorTags tags{[](int k) { return "<c" + std::to_string(k) + ">"; },
                                     [] { return std::string("</c>"); }};
    struct Case {
        std::vector<uint8_t> bytes;
        bool color;
        std::string text;
    } cases[] = {
        {Bytes({0x41, 0x09, 0x42, 0x00}), false, "A B"},
        {Bytes({0xC0, 0x05}), false, "漢"},
        {Bytes({0xFF, 0xFF}), false, "終"},
        {Bytes("a\\nb\\\\c\\\"d"), false, "ab\\c\"d"},
        {Bytes("%F12x"), false, "０x"},
        {Bytes("%N3x"), false, "０x"},
        {Bytes("%f12x|%n1y"), false, "0x|0y"},
        {Bytes("%W30a%w5b%D1c%d9d"), false, "abcd"},
        {Bytes("%Mxa%+b%%c%qd"), false, "ab%cd"},
        {Bytes("%C2ab"), true, "<c2>ab</c>"},
        {Bytes("%C0ab"), true, "ab"},
        {Bytes("%C2ab"), false, "ab"},
        {Bytes("%C1a%C0b"), true, "<c1>a</c>b"},
        {Bytes("%C1a%C2b%C0c"), true, "<c1>a</c>b<c0>c</c>"}, // a change while closed opens, even to 0
        {Bytes("%Cxa"), true, "a"}, // a non-digit is colour 0
        {Bytes("%C"), true, ""},
        {Bytes({0x80, 0xBF}), false, "\u0080\u00BF"},
        {Bytes({'a', 0, 'b'}), false, "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptText::ParseString(c.bytes, moji, c.color, &tags), c.text)
            << std::string(c.bytes.begin(), c.bytes.end());
}

// The table has entries 0 and 1 only, so code C0 02 adds nothing and parsing goes on with the x. A
// code cut after C0 reads as entry 0.
TEST(ScriptText, CodesPastTheCharacterTableYieldNothing) {
    const std::u16string moji = u"あい";
    EXPECT_EQ(ScriptText::ParseString(Bytes({0xC0, 0x01, 0xC0, 0x02, 'x'}), moji, false, nullptr), "いx");
    EXPECT_EQ(ScriptText::ParseString(Bytes({'y', 0xC0}), moji, false, nullptr), "yあ"); // cut code: second byte 0
    // Table entries are little-endian pairs: 42 30 is U+3042, and the lone 44 cannot form an
    // entry.
    EXPECT_EQ(ScriptText::DecodeMojiTable(Bytes({0x42, 0x30, 0x44})), u"あ");       // odd byte dropped
}

// The table holds UTF-16 units, so a character beyond U+FFFF takes two entries and two codes. The
// halves must be joined before conversion to UTF-8; a half on its own becomes U+FFFD.
TEST(ScriptText, SurrogatePairsFromTwoCodes) {
    const std::u16string moji = u"\U0001F600";
    EXPECT_EQ(ScriptText::ParseString(Bytes({0xC0, 0x00, 0xC0, 0x01}), moji, false, nullptr), "\U0001F600");
    EXPECT_EQ(ScriptText::ParseString(Bytes({0xC0, 0x01}), moji, false, nullptr), "\uFFFD");
}

// Page p lives in slot p mod 64. After 70 pages the current slot is 6, pages 64 to 69 have
// replaced those in slots 0 to 5, and page 7 is the oldest one left. Slot 6 was emptied for the
// new page.
TEST(TextLog, RingKeepsTheCurrentPageAndSixtyThreeClosed) {
    TextLog log;
    for (int page = 0; page < 70; ++page) {
        log.AddLine(0, Bytes({'a', 0}));
        log.SetSpeaker(std::to_string(page));
        log.ClosePage(1);
        log.ClearTextLog();
    }
    EXPECT_EQ(log.LogPtr(), 70);
    EXPECT_EQ(log.CurrentSlot(), 6);
    EXPECT_EQ(log.GetLogBuf(6, 0), nullptr);
    EXPECT_EQ(*log.GetLogNPBuf(5), "69");
    EXPECT_EQ(*log.GetLogNPBuf(0), "64");
    EXPECT_EQ(*log.GetLogNPBuf(63), "63");
    EXPECT_EQ(*log.GetLogNPBuf(7), "7");
    ASSERT_NE(log.GetLogBuf(7, 1), nullptr);
    EXPECT_EQ(*log.GetLogBuf(7, 1), Bytes({0})); // the blank line after the page
}

TEST(TextLog, PageCloseForms) {
    TextLog log;
    log.ClosePageByClear(0); // the page-clear form counts only pages with lines
    EXPECT_EQ(log.LogPtr(), 0);
    log.ClosePage(0); // the page-wait form counts an empty page too
    EXPECT_EQ(log.LogPtr(), 1);
    // Switching the log off stops pages from being counted, but a speaker is still stored; an
    // empty name is kept as one space, which differs from no name at all.
    log.logEnable = false;
    log.ClosePage(3);
    EXPECT_EQ(log.LogPtr(), 1);
    EXPECT_FALSE(log.GetLogNPBuf(1).has_value());
    log.SetSpeaker("");
    EXPECT_EQ(*log.GetLogNPBuf(1), " ");
}

TEST(TextLog, LinesPastTheRowAreDropped) {
    TextLog log;
    for (int line = 0; line < 16; ++line) log.AddLine(line, Bytes({'x', 0}));
    log.ClosePage(16);
    EXPECT_NE(log.GetLogBuf(0, 13), nullptr);
    EXPECT_EQ(*log.GetLogBuf(0, 13), Bytes({'x', 0})); // no room for the blank line
    EXPECT_EQ(log.GetLogBuf(0, 14), nullptr);
    EXPECT_EQ(log.GetLogBuf(64, 0), nullptr);
    EXPECT_EQ(log.GetLogBuf(-1, 0), nullptr);
    EXPECT_FALSE(log.GetLogNPBuf(64).has_value());
}

// Three pages: one of plain lines, one ending with TEXT2, and one closed by PF2. The log keeps the
// first and the third, so LogPtr ends at 2.
TEST_F(EngineTest, TextInstructionsFillTheLogByMode) {
    Load("NP \"Ann\"\nTEXT \"one\"\nTEXT \"two\"\nPF\n"
         "TEXT \"three\"\nTEXT2 \"four\"\nPF\n"
         "TEXT \"five\"\nPF2\nPF2\nPF\n");
    game.ScriptExec();
    EXPECT_EQ(stage.Joined(),
              "SetNamePlate(Ann) RecoverMessageWindow(0) MessageRegist(one) RecoverMessageWindow(0) "
              "MessageRegist(two) StartPrompt()");
    // Stays set from here on, so each page wait reached later ends at the next frame.
    stage.forward = true;
    Frames(1); // closes the page: blank line after two lines
    EXPECT_EQ(game.LogPtr(), 1);
    EXPECT_EQ(*game.GetLogBuf(0, 0), Bytes({'o', 'n', 'e', 0}));
    EXPECT_EQ(*game.GetLogBuf(0, 2), Bytes({0}));
    EXPECT_EQ(*game.GetLogNPBuf(0), "Ann");
    Frames(1); // the script runs on to the next page wait
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_PFWAIT);
    Frames(1); // the page ending with TEXT2 is not kept
    EXPECT_EQ(game.LogPtr(), 1);
    Frames(1); // "five" is closed by PF2; the second PF2 on an empty page counts nothing
    EXPECT_EQ(game.LogPtr(), 2);
    EXPECT_EQ(*game.GetLogBuf(1, 0), Bytes({'f', 'i', 'v', 'e', 0}));
}

// Item mode completes the message at once with MessageCancel and goes without the name plate and
// window calls of normal text. Logging is switched off, so the note leaves no line behind.
TEST_F(EngineTest, TextInItemModeShowsAtOnceAndIsNotLogged) {
    Load("TEXT \"note\"\nPF\n");
    game.systemMode = AdvGame::MODE_ITEM;
    game.ScriptExec();
    EXPECT_EQ(stage.Joined(), "MessageRegist(note) MessageCancel() StartPrompt()");
    EXPECT_EQ(game.GetLogBuf(0, 0), nullptr);
    EXPECT_FALSE(game.textLog.logEnable);
}

// The tags are kept in both the save mirror and the log, since either may be shown again later;
// only the trace gets the bare name.
TEST_F(EngineTest, NamePlateKeepsColourTags) {
    Load("NP \"%C3Ann%C0\"\nPF\n");
    game.ScriptExec();
    EXPECT_EQ(game.saveNP, "<c3>Ann</c>");
    EXPECT_EQ(*game.GetLogNPBuf(0), "<c3>Ann</c>");
    EXPECT_EQ(Trace().front(), "# NP \"Ann\"");
}

} // namespace
} // namespace Adv
