/*
 * Wraps the bridge library's functions. Each wrapper holds a static function pointer that Bind
 * resolves by name at its first call, opening the shared library on demand. Text results are
 * copied into std::string and then released by the library's own free function. Binding failures
 * throw platform::Error, and BridgeCloseDriver swallows them.
 */
#include "app/shell/sigbridge_client.h"

#include "bridge/sigbridge.h"
#include "platform/errors.h"
#include "platform/sharedlib.h"

namespace {

constexpr const char* BridgeLibraryName = "libsigbridge.so";
constexpr int ErrEntryPointNotFound = 453;

platform::SharedLibrary& BridgeLibrary() {
    static platform::SharedLibrary library;
    return library;
}

// Resolves a declared function at its first call; the library itself is
// loaded by the first call of any of them.
template <typename Fn>
Fn Bind(Fn& slot, const char* name) {
    // Once a pointer is bound, lookups are skipped. A failed open leaves the library closed and
    // the slot null, so the next call tries again.
    if (slot) return slot;
    platform::SharedLibrary& library = BridgeLibrary();
    if (!library.isOpen() && !library.open(BridgeLibraryName))
        throw platform::Error(platform::ErrFileNotFound,
                              std::string("File not found: ") + BridgeLibraryName);
    void* address = library.symbol(name);
    if (!address)
        throw platform::Error(ErrEntryPointNotFound, std::string("Can't find entry point ") + name +
                                                         " in " + BridgeLibraryName);
    slot = reinterpret_cast<Fn>(address);
    return slot;
}

// The length comes from SigBridgeTextLength rather than a terminator scan. A null result gives an
// empty string and nothing to free.
std::string TakeText(char* text) {
    if (!text) return {};
    std::string bytes(text, SigBridgeTextLength(text));
    SigBridgeFreeText(text);
    return bytes;
}

}  // namespace

namespace bridge {

int32_t Init(int32_t a, int32_t b) {
    // decltype of the declaration in bridge/sigbridge.h gives each slot the exact signature of the
    // function it binds.
    static decltype(&::Init) fn;
    return Bind(fn, "Init")(a, b);
}

std::string Error_Msg(int32_t code) {
    static decltype(&::Error_Msg) fn;
    return TakeText(Bind(fn, "Error_Msg")(code));
}

int32_t Tot_Channels(int32_t a) {
    static decltype(&::Tot_Channels) fn;
    return Bind(fn, "Tot_Channels")(a);
}

std::string Sig_Name(int32_t a, int32_t b) {
    static decltype(&::Sig_Name) fn;
    return TakeText(Bind(fn, "Sig_Name")(a, b));
}

double Max_Value(int32_t a, int32_t b) {
    static decltype(&::Max_Value) fn;
    return Bind(fn, "Max_Value")(a, b);
}

double Min_Value(int32_t a, int32_t b) {
    static decltype(&::Min_Value) fn;
    return Bind(fn, "Min_Value")(a, b);
}

double Sig_Rate(int32_t a, int32_t b) {
    static decltype(&::Sig_Rate) fn;
    return Bind(fn, "Sig_Rate")(a, b);
}

int32_t Read_Buff(int32_t a, int32_t b, int32_t c, int32_t d) {
    static decltype(&::Read_Buff) fn;
    return Bind(fn, "Read_Buff")(a, b, c, d);
}

int32_t CloseC2(int32_t a) {
    static decltype(&::CloseC2) fn;
    return Bind(fn, "CloseC2")(a);
}

}  // namespace bridge

// Only platform::Error is caught; anything else thrown inside this noexcept function ends the
// program.
void shell::BridgeCloseDriver() noexcept {
    try {
        (void)bridge::CloseC2(0);
    } catch (const platform::Error&) {
        // Without the bridge there is no driver to close.
    }
}
