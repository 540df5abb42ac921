#pragma once
// The program's declarations of the bridge library's functions. The library
// (libsigbridge.so, found by the loader's normal search) is bound by name at
// the first call of one of them, so a program folder without it still
// starts. A call that cannot be bound throws platform::Error: 53 when the
// library cannot be loaded (tried again at the next call), 453 when it lacks
// the entry point.
#include <cstdint>
#include <string>

namespace bridge {

int32_t Init(int32_t a, int32_t b);
std::string Error_Msg(int32_t code);
int32_t Tot_Channels(int32_t a);
std::string Sig_Name(int32_t a, int32_t b);
double Max_Value(int32_t a, int32_t b);
double Min_Value(int32_t a, int32_t b);
double Sig_Rate(int32_t a, int32_t b);
int32_t Read_Buff(int32_t a, int32_t b, int32_t c, int32_t d);
int32_t CloseC2(int32_t a);

}  // namespace bridge

namespace shell {

// The driver close of the end-of-session timer: CloseC2(0), its result
// unused. A bridge that cannot be bound is passed over in silence.
void BridgeCloseDriver() noexcept;

}  // namespace shell
