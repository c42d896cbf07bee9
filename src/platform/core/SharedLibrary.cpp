#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

SharedLibrary::SharedLibrary(const char* name) : name_(name) {
    // Never closed: the functions taken from it are used until the end.
    handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* e = dlerror();
        error_ = e ? e : "cannot open " + name_;
    }
}

void* SharedLibrary::Symbol(const char* symbol) {
    if (!handle_) return nullptr;
    void* p = dlsym(handle_, symbol);
    if (!p && error_.empty()) error_ = std::string(symbol) + " is not in " + name_;
    return p;
}

} // namespace platform
