/*
 * Checks how title and chapter numbers turn into table and script paths, which title numbers count
 * as password or trial mode, and what the whole-file reader accepts. The fixture gives each test a
 * fresh streaming-assets folder before its body runs, so expected paths are built from that folder
 * at run time. The reader is tried on real files written there, then on paths outside the folder.
 * For those, the captured warnings tell a refusal from a file that merely failed to open.
 */
#include "adv/engine/Utility.h"

#include "TableFixture.h"

using Adv::Utility;

class UtilityTest : public TableFixture {};

TEST_F(UtilityTest, FileNamesFollowTheStreamingAssetsLayout) {
    const std::string sa = Streaming();
    struct Case {
        std::string got, want;
    } cases[] = {
        {Utility::GetScriptName(1, 3), "01-03"},
        {Utility::GetScriptName(12, 7), "12-07"},
        {Utility::GetScriptFileName(1, 3), sa + "/Adv/Bin/01-03.bin"},
        {Utility::GetMojiTableFileName(), sa + "/Adv/Bin/moji.tbl"},
        {Utility::GetTitleConfFileName(), sa + "/Adv/Tbl/title_conf.json"},
        {Utility::GetBgInfoFileName(3), sa + "/Adv/Tbl/bg_info_tarv.json"},
        {Utility::GetChInfoFileName(3), sa + "/Adv/Tbl/ch_info_tarv.json"},
        {Utility::GetItInfoFileName(3), sa + "/Adv/Tbl/it_info_tarv.json"},
        {Utility::GetMemoChInfoFileName(3), sa + "/Adv/Tbl/memo_ch_info_tarv.json"},
        {Utility::GetBpInfoFileName(3), sa + "/Adv/Tbl/bp_info_tarv.json"},
        {Utility::GetMapInfoFileName(3), sa + "/Adv/Tbl/map_info_tarv.json"},
        {Utility::GetMapPosInfoFileName(3), sa + "/Adv/Tbl/map_pos_info_tarv.json"},
        {Utility::GetFaceInfoFileName(3), sa + "/Adv/Tbl/face_info_tarv.json"},
        {Utility::GetAnimInfoFileName(3), sa + "/Adv/Tbl/anim_info_tarv.json"},
        // The title reaches only the diagram table, in plain decimal.
        {Utility::GetBgInfoFileName(12), sa + "/Adv/Tbl/bg_info_tarv.json"},
        {Utility::GetDiagramInfoFileName(2), sa + "/Adv/Tbl/diagram_info_ch2.json"},
        {Utility::GetDiagramInfoFileName(12), sa + "/Adv/Tbl/diagram_info_ch12.json"},
        {Utility::GetTitleName(5), "tarv"},
    };
    // A non-fatal check, so one wrong name doesn't hide the rest.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(UtilityTest, TitleNumberRules) {
    EXPECT_FALSE(Utility::IsPasswordMode(30));
    // 31 is the first password title; 30 still counts as an ordinary one.
    EXPECT_TRUE(Utility::IsPasswordMode(31));
    EXPECT_FALSE(Utility::IsPasswordMode(1));
    // The password title is 30 plus the number, so 1 gives 31, while 0 gives 30, which
    // IsPasswordMode rejects.
    EXPECT_EQ(Utility::GetPasswordTitleNo(1), 31);
    EXPECT_EQ(Utility::GetPasswordTitleNo(0), 30);
    for (int t : {1, 5, 25, 27, 29, 30, 31}) EXPECT_FALSE(Utility::IsTrialMode(t)) << t;
    EXPECT_TRUE(Utility::IsTrialMode(28));
}

TEST_F(UtilityTest, ReadAllBytesReadsWholeFilesAndNothingElse) {
    // The explicit length keeps the bytes after the embedded zero; without it the string would end
    // after "a".
    const std::string binary("a\0b\xff", 4);
    Write("Adv/Bin/01-01.bin", binary);
    Write("Adv/Bin/empty.bin", "");
    auto bytes = Utility::ReadAllBytes(Utility::GetScriptFileName(1, 1));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), binary);
    auto empty = Utility::ReadAllBytes(Streaming() + "/Adv/Bin/empty.bin");
    // An empty file gives a value holding no bytes, which callers can tell from a failed read.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    EXPECT_FALSE(Utility::ReadAllBytes(Utility::GetScriptFileName(1, 2))); // missing
    EXPECT_FALSE(Utility::ReadAllBytes(Streaming() + "/Adv/Bin"));          // a folder
}

TEST_F(UtilityTest, ReadAllBytesRefusesPathsThatLeaveTheFolder) {
    // A file beside the streaming-assets folder, reachable only by escaping it.
    std::ofstream(root_ / "secret.txt") << "secret";
    // This sibling's path starts with the same characters as the streaming folder's, so a bare
    // prefix comparison would let it through.
    fs::create_directories(root_ / "sa2");
    std::ofstream(root_ / "sa2" / "x.json") << "{}";
    const std::string sa = Streaming();
    for (const std::string& path : {sa + "/../secret.txt", sa + "/Adv/../../secret.txt", sa + "/..",
                                    (root_ / "secret.txt").string(), sa + "2/x.json", std::string("relative.json"),
                                    std::string()}) {
        // Cleared for each path, so an earlier refusal can't satisfy the check below.
        warnings_.clear();
        EXPECT_FALSE(Utility::ReadAllBytes(path)) << path;
        EXPECT_TRUE(Logged("refused")) << path;
    }
}
