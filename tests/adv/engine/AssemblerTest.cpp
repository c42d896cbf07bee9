// The assembler and disassembler against the script file format.
#include "adv/engine/script/OpTable.h"
#include "adv/engine/script/ScriptImage.h"
#include "asm/Assembler.h"
#include "asm/Disassembler.h"

#include <gtest/gtest.h>

namespace Adv {
namespace {

// Returns the code between the 8-byte header and the save tag table, whose offset is stored
// little-endian in bytes 4 to 7: an offset of 12 gives four bytes. The cast keeps a high byte of
// 0x80 or more from being shifted into the sign bit of an int.
std::vector<uint8_t> Code(const std::vector<uint8_t>& file) {
    const uint32_t table = file[4] | (file[5] << 8) | (file[6] << 16) | (static_cast<uint32_t>(file[7]) << 24);
    return std::vector<uint8_t>(file.begin() + 8, file.begin() + table);
}

// One line of every instruction of the table, with operands of every shape.
const char* kEveryOpcode = R"(
.chapter 2, 3
start:
    NOP
    SET 0, 10
    ADD 1, -2
    TEXT "Hello, \"you\"\n%C1red%C0 世界"
    TEXT2 "raw \x{09}tab \x{5C}"
    PF
    PF2
    COLOR 3
    MSGWIN 255
    NP "名前"
    BP ""
    KAOWIN -1
    DRB 12, 1
    ERB 2
    DRC 40, 1, 3
    ERC 255, 0
    ANIM 0, 4, 2
    GWAIT
    EXP 7, 0
    BGMON 5, 1
    BGMOFF
    SEON 3, 1
    SEOFF
    IF start
    GOTO start
    CALL sub
    RET
    WAIT 10, 1
    END
    BADEND
    SHAKE 105, 200
    FLASH 6, 1, 255, 0, 0
    VIB 0, 3
    MOVIE 0, "demo01"
    MOVIE 1, 7
    OPDEMO
    EVENT 0, 5
    EVENT 1, 2, -1, 2, 3, 4
    EVENT 2, 8, 9
    EVENT 3
    SAVE
    BROWSE "https://example.invalid/"
    GLOAD 0
    SAVETAG 65535
    TOUCHSEL 1, 2, 1, 0, 6, "a", "b", "c", "d", "e", "f"
    TOUCHSEL_SET sub, -1, 255, 100, 50, "Cancel"
    TOUCHSEL_EXEC
    SELECT 1, "q"
    SELECT_SET sub, 1, "x"
    SELECT_EXEC
    SELECT2 0
    SELECT2_SET sub, 2, "y"
    SELECT2_EXEC
    MAPSEL 1, "map"
    MAPSEL_SET sub, 1, 2, "here"
    MAPSEL_EXEC
    FREESEL
    FREESEL_SET sub, 1, 2, 3, 4, 5, 2, "m", "n"
    FREESEL_EXEC
    SELECTX 1, 0, 2, "Look", "Talk"
    SELECTX_SET next=after, sub, 3, 4, "Go"
after:
    SELECTX_SET sub, 252, 0, "Notebook"
    SELECTX_EXEC
    PUSH -2147483648
    PUSHF 511
    PUSHS 127
    PUSHR 5
    PUSHT 200
    PUSH0
    PUSH1
    OP_NEG
    OP_NOT
    OP_CMP
    OP_BOOL
    OP_ABS
    OP_ADD
    OP_SUB
    OP_MUL
    OP_DIV
    OP_MOD
    OP_SHL
    OP_SHR
    OP_EQ
    OP_NE
    OP_GT
    OP_GE
    OP_LT
    OP_LE
    OP_AND
    OP_OR
    OP_EOR
    OP_LAND
    OP_LOR
    OP_MIN
    OP_MAX
    MCMD_00 25
    MCMD_01 11
    MCMD_02 12, 1, 2
    MCMD_02 0, 1, 2, 3, 4
    MCMD_03 0, 0, 1920, 1080
    MCMD_04 0
    MCMD_05 0
    MCMD_06 sub
    MCMD_07 0, 1, 2, 3, 4
    MCMD_07 1, 9
    MCMD_07 5
    MCMD_08 0
    MCMD_09 0
    MCMD_0a 40
    MCMD_0b 0
    MCMD_0c 1, 2
    MCMD_0d 0, 1, 2
    MCMD_0d 1
    MCMD_0e 0
    MCMD_0f 3
    MCMD_10 960, 540, 200, 0
    MCMD_11 0, 1, 10, 20, 150, 30
    HPMP 1, -1, 3
    TABAKO 1
    BOBI 0, 5
    .byte 0x5A
sub:
    RET
    EOS
smoke:
    RET
.savetag 5, start
.savetag 30000, smoke
)";

// Goes from source to bytes to text and back to bytes. The bytes are compared, not the text, since
// the disassembler need not write a line the way the source had it.
TEST(Assembler, EveryInstructionSurvivesDisassemblyAndReassembly) {
    Assembler first;
    AssembledScript a;
    std::string error;
    ASSERT_TRUE(first.Assemble(kEveryOpcode, "every.asm", a, error)) << error;
    EXPECT_EQ(a.title, 2);
    EXPECT_EQ(a.chapter, 3);

    // Every defined opcode appears at least once.
    const std::string text = Disassembler::Disassemble(a.bytes, first.Characters().Units(), 2, 3);
    // Goes through the table itself, so a newly defined opcode also needs a line in kEveryOpcode.
    // Opcodes without a name are undefined and skipped.
    for (int op = 0; op < 256; ++op) {
        const OpInfo& info = OpTable::Get(static_cast<uint8_t>(op));
        if (info.name) {
            EXPECT_NE(text.find(std::string("    ") + info.name), std::string::npos) << info.name;
        }
    }

    Assembler second;
    // The bytes hold character codes, not characters, so both assemblers must number them alike.
    // The Units check below shows that the second pass needed no new ones.
    second.SetCharacterTable(first.Characters().Units());
    AssembledScript b;
    ASSERT_TRUE(second.Assemble(text, "again.asm", b, error)) << error << "\n" << text;
    EXPECT_EQ(a.bytes, b.bytes) << text;
    EXPECT_EQ(first.Characters().Units(), second.Characters().Units());
    EXPECT_EQ(b.title, 2);
}

TEST(Assembler, HeaderAndBigEndianSaveTagTable) {
    Assembler as;
    // The header takes 8 bytes, so the NOPs are at 8 and 9, EOS is at 10 and the table begins at
    // 11. Each entry is two bytes of tag and three of address.
    const auto file = as.AssembleOrThrow("NOP\nhere: NOP\n.savetag 5, here\n.savetag 30000\nEOS\n");
    ScriptImage image;
    std::string why;
    ASSERT_TRUE(image.Load(file, &why)) << why;
    EXPECT_EQ(image.NumSaveTags(), 2);
    EXPECT_EQ(image.CodeEnd(), 11);
    // Entry 1: tag 5 at address 9, big-endian.
    const std::vector<uint8_t> entry1(file.begin() + 11, file.begin() + 16);
    EXPECT_EQ(entry1, (std::vector<uint8_t>{0x00, 0x05, 0x00, 0x00, 0x09}));
    EXPECT_EQ(image.GetAddressBySaveTag(5), 9u);
    EXPECT_EQ(image.GetAddressBySaveTag(30000), 10u); // the .savetag without a label marks its own place
    // A tag that is not in the table gives 0, which cannot be a real place because code starts at
    // 8.
    EXPECT_EQ(image.GetAddressBySaveTag(7), 0u);
}

TEST(Assembler, EncodesOperandsLittleEndian) {
    Assembler as;
    // Addresses count from the start of the file, not of the code: x is 0x15 = 21, the 8 header
    // bytes plus 13 of the instruction. Strings carry a length byte, and %C1 and \n stay as typed,
    // so A%C1\n is 6 bytes. SELECTX has room for four strings, and the absent ones are written
    // with length 0.
    struct Case {
        const char* source;
        std::vector<uint8_t> code;
    } cases[] = {
        {"PUSH 0x12345678", {0x80, 0x78, 0x56, 0x34, 0x12}},
        {"PUSH -1", {0x80, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"SET 1, -1", {0x01, 0x01, 0xFF, 0xFF}},
        {"SAVETAG 65535", {0x63, 0xFF, 0xFF}},
        {"TEXT \"A%C1\\n\"", {0x10, 0x06, 'A', '%', 'C', '1', '\\', 'n'}},
        {"TEXT \"\\x{00}\\x{C0}\"", {0x10, 0x02, 0x00, 0xC0}},
        {"NP \"世\"", {0x16, 0x02, 0xC0, 0x00}},
        {"SELECTX 1, 0, 1, \"a\"", {0x7C, 1, 0, 1, 1, 'a', 0, 0, 0}},
        {"SELECTX_SET x, 2, 3, \"b\"\nx:", {0x7D, 0x15, 0, 0, 0, 0x15, 0, 0, 0, 2, 3, 1, 'b'}},
    };
    for (const Case& c : cases) EXPECT_EQ(Code(as.AssembleOrThrow(c.source)), c.code) << c.source;
}

// A character keeps the code from its first use: あ is 0, い is 1 and う is 2, so the second text
// encodes as C0 01, C0 02. Its length is 4 because each code takes two bytes. Bytes() gives UTF-16
// with the low byte first: あ, U+3042, is 42 30.
TEST(Assembler, SharedCharacterTableGivesEachCharacterOneCode) {
    Assembler as;
    Code(as.AssembleOrThrow("TEXT \"あい\""));
    const auto second = Code(as.AssembleOrThrow("TEXT \"いう\""));
    EXPECT_EQ(second, (std::vector<uint8_t>{0x10, 4, 0xC0, 0x01, 0xC0, 0x02}));
    EXPECT_EQ(as.Characters().Units(), u"あいう");
    EXPECT_EQ(as.Characters().Bytes(), (std::vector<uint8_t>{0x42, 0x30, 0x44, 0x30, 0x46, 0x30}));
}

TEST(Assembler, MalformedSourceNamesFileLineAndReason) {
    struct Case {
        const char* source;
        const char* error;
    } cases[] = {
        {"NOP\nFROB 1", "bad.asm:2: unknown instruction 'FROB'"},
        {"PUSHT 256", "bad.asm:1: byte 256 out of range -128..255"},
        {"SET 0", "bad.asm:1: missing operand: short"},
        {"PF 1", "bad.asm:1: too many operands for PF"},
        {"GOTO nowhere", "bad.asm:1: undefined label 'nowhere'"},
        {"a:\na:", "bad.asm:2: label 'a' defined twice"},
        {"TEXT \"open", "bad.asm:1: unterminated string"},
        {"TEXT 5", "bad.asm:1: expected a string"},
        {"SELECTX 1, 0, 1, \"a\", \"b\", \"c\", \"d\", \"e\"", "bad.asm:1: too many operands for SELECTX"},
        {".frob", "bad.asm:1: unknown directive '.frob'"},
        {"NOP\n\n.savetag 1, missing", "bad.asm:3: undefined label 'missing'"},
    };
    for (const Case& c : cases) {
        Assembler as;
        AssembledScript out;
        std::string error;
        EXPECT_FALSE(as.Assemble(c.source, "bad.asm", out, error)) << c.source;
        EXPECT_EQ(error, c.error);
    }
    Assembler as;
    AssembledScript out;
    std::string error;
    // 256 is the first length that a single length byte cannot hold.
    EXPECT_FALSE(as.Assemble("TEXT \"" + std::string(256, 'a') + "\"", "bad.asm", out, error));
    EXPECT_EQ(error, "bad.asm:1: string of 256 bytes; at most 255");
}

TEST(Disassembler, ShowsUndefinedBytesAndCutOperandsAsData) {
    // Code: an undefined opcode, then PUSH with only two operand bytes left.
    std::vector<uint8_t> file = {0, 0, 0, 0, 12, 0, 0, 0, 0x5A, 0x80, 1, 2};
    const std::string text = Disassembler::Disassemble(file, u"");
    EXPECT_NE(text.find(".byte 90\n"), std::string::npos) << text;
    EXPECT_NE(text.find(".byte 128, 1, 2\n"), std::string::npos) << text;
    Assembler as;
    EXPECT_EQ(as.AssembleOrThrow(text), file);
}

} // namespace
} // namespace Adv
