#pragma once
// Loading a shared library by name and resolving its entry points.
#include <string>

namespace platform {

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary() { close(); }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // `name` is a bare file name ("libfoo.so.1"): the dynamic loader's normal
    // search finds it, never the working directory. A name with a path in it
    // is refused. Returns false (and keeps the loader's text in lastError())
    // when the library cannot be loaded.
    bool open(const std::string& name);
    // nullptr when the entry point is missing.
    void* symbol(const char* name) const;
    void close() noexcept;
    bool isOpen() const { return handle_ != nullptr; }
    const std::string& lastError() const { return error_; }

private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace platform
