/*
 * Wraps dlopen, dlsym and dlclose so each object holds at most one library handle: open first
 * closes any earlier one and rejects names holding "/" or "\", keeping the loader's message in
 * error_; symbol returns nullptr while nothing is open.
 */
#include "platform/sharedlib.h"

#include <dlfcn.h>

namespace platform {

bool SharedLibrary::open(const std::string& name) {
    close();
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
        error_ = "A library is loaded by its bare name only: " + name;
        return false;
    }
    handle_ = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* e = ::dlerror();
        error_ = e ? e : ("Cannot load " + name);
        return false;
    }
    error_.clear();
    return true;
}

void* SharedLibrary::symbol(const char* name) const {
    if (!handle_) return nullptr;
    ::dlerror();
    return ::dlsym(handle_, name);
}

void SharedLibrary::close() noexcept {
    if (handle_) {
        ::dlclose(handle_);
        // Clearing the handle stops the destructor or a later open from closing it again.
        handle_ = nullptr;
    }
}

}  // namespace platform
