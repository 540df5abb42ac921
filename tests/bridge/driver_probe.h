#pragma once
// What the tests need to look at the fake driver from outside the bridge.
// CTest starts one process per situation, with LD_LIBRARY_PATH pointing at the
// folder where the bridge must find (or not find) libxxdriver.so:
//   BRIDGE_SCENARIO  full | none | missing
//   BRIDGE_STAGE     the folder on LD_LIBRARY_PATH that a test may fill
//   BRIDGE_VARIANT   the driver build that lacks BRIDGE_MISSING
//   BRIDGE_FULL      the complete driver build
#include <dlfcn.h>
#include <link.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace probe {

inline std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

#define REQUIRE_SCENARIO(name)                                                    \
    if (probe::Env("BRIDGE_SCENARIO") != name)                                    \
    GTEST_SKIP() << "runs under CTest with BRIDGE_SCENARIO=" name

// Whether any object named libxxdriver.so is mapped into the process.
inline bool DriverMapped() {
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("/libxxdriver.so")) *static_cast<bool*>(data) = true;
            return 0;
        },
        &found);
    return found;
}

// Calls a Fake_ accessor of the driver the bridge has loaded, without
// loading one of our own.
template <typename Result>
Result Ask(const char* accessor) {
    void* handle = dlopen("libxxdriver.so", RTLD_NOW | RTLD_NOLOAD);
    if (!handle) {
        ADD_FAILURE() << "the driver is not loaded";
        return Result{};
    }
    auto* fn = reinterpret_cast<Result (*)()>(dlsym(handle, accessor));
    Result r = fn ? fn() : Result{};
    if (!fn) ADD_FAILURE() << "the driver has no " << accessor;
    dlclose(handle);
    return r;
}

// Puts a driver build into the stage folder under the fixed name. A rename
// replaces the file whole, so an earlier driver's mapping is never written to.
inline void Stage(const std::string& build) {
    namespace fs = std::filesystem;
    const fs::path stage = Env("BRIDGE_STAGE");
    ASSERT_FALSE(stage.empty());
    const fs::path temp = stage / "libxxdriver.so.new";
    fs::copy_file(build, temp, fs::copy_options::overwrite_existing);
    fs::rename(temp, stage / "libxxdriver.so");
}

}  // namespace probe
