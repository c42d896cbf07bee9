#pragma once
// A shared library opened by the program when first needed, not by the
// loader at its start: the sound mixer, the font library and the HTTP
// client, with the dozens of libraries each brings, made the start several
// times longer. Opened once and kept for the rest of the
// run; the functions are called through a table filled from it:
//
//   #define MIXER_FUNCTIONS(X) X(Mix_, OpenAudio) X(Mix_, CloseAudio)
//   ADV_LIBRARY_TABLE(MixerTable, Mixer, "libSDL2_mixer-2.0.so.0", MIXER_FUNCTIONS)
//   ... if (Mixer().error.empty()) Mixer().OpenAudio(...)
//
// Members are named by what follows the library's prefix, so that a
// function its header makes a macro of (curl_easy_setopt) is still called
// through the table.
#include <string>

namespace platform {

class SharedLibrary {
public:
    // By the name the dynamic loader finds the file by (its soname).
    explicit SharedLibrary(const char* name);
    bool ok() const { return handle_ != nullptr; }
    // Why the library, or the first function missing from it, could not be
    // had; empty while all could.
    const std::string& error() const { return error_; }

    template <class F>
    void Find(F& fn, const char* symbol) {
        fn = reinterpret_cast<F>(Symbol(symbol));
    }

    // A table filled by fill(library, table) from the named library, with
    // error set when anything was missing (the table is then not to be used).
    template <class Table, class Fill>
    static Table Open(const char* name, Fill fill) {
        Table table;
        SharedLibrary library(name);
        if (library.ok()) fill(library, table);
        table.error = library.error();
        return table;
    }

private:
    void* Symbol(const char* symbol);

    void* handle_ = nullptr;
    std::string name_;
    std::string error_;
};

} // namespace platform

#define ADV_LIBRARY_MEMBER(prefix, fn) decltype(&::prefix##fn) fn = nullptr;
#define ADV_LIBRARY_FIND(prefix, fn) library.Find(table.fn, #prefix #fn);
// Declares the table type, with a member per function of the list and the
// error, and accessor(), which opens the library when first called (from
// any thread).
#define ADV_LIBRARY_TABLE(Table, accessor, soname, FUNCTIONS)                                     \
    struct Table {                                                                                \
        FUNCTIONS(ADV_LIBRARY_MEMBER)                                                             \
        std::string error;                                                                        \
    };                                                                                            \
    const Table& accessor() {                                                                     \
        static const Table table = ::platform::SharedLibrary::Open<Table>(                        \
            soname, [](::platform::SharedLibrary& library, Table& table) { FUNCTIONS(ADV_LIBRARY_FIND) }); \
        return table;                                                                             \
    }
