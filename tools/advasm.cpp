// advasm: assembles chapter scripts and the shared character table, and
// disassembles script files. See docs/assembler.md.
#include "asm/Assembler.h"
#include "asm/Disassembler.h"
#include "adv/engine/text/ScriptText.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Nothing is returned only when the file cannot be opened. An empty file gives an empty vector, so
// callers can tell the two apart.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes beside the target and then renames, so a failed write leaves an earlier file at that path
// as it was.
bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    // The error is not examined here: if the folder is missing after this, opening the temporary
    // file fails and reports it.
    fs::create_directories(path.parent_path(), ec);
    const fs::path tmp = path.string() + ".tmp";
    {
        // The inner block ends the stream's life, so its buffer is flushed and the file closed
        // before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    fs::rename(tmp, path, ec);
    return !ec;
}

// A file named TT-CC (one or two digits each) gives its title and chapter;
// other names leave them as they are.
void ChapterFromName(const std::string& stem, int& title, int& chapter) {
    const size_t dash = stem.find('-');
    auto number = [](const std::string& s) {
        return !s.empty() && s.size() <= 2 && s.find_first_not_of("0123456789") == std::string::npos;
    };
    // Checks both halves before setting either. "01-02" gives 1 and 2, while "1-2-3" is refused
    // because the part after the first dash is "2-3". The two-digit limit also keeps std::stoi
    // within range.
    if (dash == std::string::npos || !number(stem.substr(0, dash)) || !number(stem.substr(dash + 1))) return;
    title = std::stoi(stem.substr(0, dash));
    chapter = std::stoi(stem.substr(dash + 1));
}

// Returns 2 so that callers can pass it straight on as the exit code; failures during the work
// itself give 1.
int Usage() {
    std::cerr << "usage:\n"
                 "  advasm asm [-o OUTDIR] [--moji BASE.tbl] FILE.asm...\n"
                 "      writes OUTDIR/Adv/Bin/TT-CC.bin for each file and OUTDIR/Adv/Bin/moji.tbl\n"
                 "      (OUTDIR defaults to the current folder; TT-CC from .chapter or the file name)\n"
                 "  advasm disasm [--moji moji.tbl] [-o OUT.asm] FILE.bin\n";
    return 2;
}

// One assembler serves all files, so they share a single character table. Work stops at the first
// failure: scripts written before it stay on disk, and moji.tbl is not written in that run.
int Assemble(const std::vector<std::string>& args) {
    std::string outDir = ".";
    std::optional<std::string> base;
    std::vector<std::string> files;
    for (size_t k = 0; k < args.size(); ++k) {
        // An option counts only when a value follows it, so a trailing "-o" is taken as a file
        // name. When an option is repeated, the last value wins.
        if (args[k] == "-o" && k + 1 < args.size()) outDir = args[++k];
        else if (args[k] == "--moji" && k + 1 < args.size()) base = args[++k];
        else files.push_back(args[k]);
    }
    if (files.empty()) return Usage();
    Adv::Assembler assembler;
    if (base) {
        auto bytes = ReadFile(*base);
        if (!bytes) {
            std::cerr << *base << ": cannot read the character table\n";
            return 1;
        }
        // Must happen before the first file is assembled, because character codes go into the
        // script bytes as each string is encoded.
        assembler.SetCharacterTable(Adv::ScriptText::DecodeMojiTable(*bytes));
    }
    const fs::path bin = fs::path(outDir) / "Adv" / "Bin";
    for (const std::string& file : files) {
        auto source = ReadFile(file);
        if (!source) {
            std::cerr << file << ":0: cannot read the file\n";
            return 1;
        }
        Adv::AssembledScript script;
        std::string error;
        if (!assembler.Assemble(std::string(source->begin(), source->end()), file, script, error)) {
            std::cerr << error << "\n";
            return 1;
        }
        int title = script.title, chapter = script.chapter;
        // Title 0 stands for "not given", so ".chapter 0, 5" in 03-04.asm still ends up as title
        // 3, chapter 4.
        if (title == 0) ChapterFromName(fs::path(file).stem().string(), title, chapter);
        if (title == 0) {
            std::cerr << file << ":1: no .chapter directive and the file name is not TT-CC\n";
            return 1;
        }
        char name[32];
        // Both numbers are at most 99, by the directive's range or the two-digit rule for names,
        // so 3 and 4 give "03-04.bin" and the buffer has room to spare.
        std::snprintf(name, sizeof name, "%02d-%02d.bin", title, chapter);
        if (!WriteFile(bin / name, script.bytes)) {
            std::cerr << (bin / name).string() << ": cannot write\n";
            return 1;
        }
    }
    // Written after the loop, when the characters of all files have been added.
    if (!WriteFile(bin / "moji.tbl", assembler.Characters().Bytes())) {
        std::cerr << (bin / "moji.tbl").string() << ": cannot write\n";
        return 1;
    }
    return 0;
}

// Takes exactly one script. Without --moji the character string handed to the disassembler is
// empty, and a file name that is not TT-CC leaves title and chapter at 0.
int Disassemble(const std::vector<std::string>& args) {
    std::optional<std::string> moji, outPath;
    std::vector<std::string> files;
    for (size_t k = 0; k < args.size(); ++k) {
        if (args[k] == "-o" && k + 1 < args.size()) outPath = args[++k];
        else if (args[k] == "--moji" && k + 1 < args.size()) moji = args[++k];
        else files.push_back(args[k]);
    }
    if (files.size() != 1) return Usage();
    auto bytes = ReadFile(files[0]);
    if (!bytes) {
        std::cerr << files[0] << ": cannot read\n";
        return 1;
    }
    std::u16string chars;
    if (moji) {
        auto table = ReadFile(*moji);
        if (!table) {
            std::cerr << *moji << ": cannot read\n";
            return 1;
        }
        chars = Adv::ScriptText::DecodeMojiTable(*table);
    }
    int title = 0, chapter = 0;
    ChapterFromName(fs::path(files[0]).stem().string(), title, chapter);
    const std::string text = Adv::Disassembler::Disassemble(*bytes, chars, title, chapter);
    if (outPath) {
        std::ofstream out(*outPath, std::ios::binary | std::ios::trunc);
        out << text;
        // One test covers both a failed open and a failed write, since writing to a stream that
        // did not open leaves it in the failed state.
        if (!out) {
            std::cerr << *outPath << ": cannot write\n";
            return 1;
        }
    } else {
        std::cout << text;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    // With only a command given, this range is empty and the chosen function prints the usage.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "asm") return Assemble(args);
    if (command == "disasm") return Disassemble(args);
    return Usage();
}
