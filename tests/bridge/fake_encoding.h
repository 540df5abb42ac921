#ifndef FAKE_ENCODING_H
#define FAKE_ENCODING_H
/* What the fake acquisition driver answers. Every answer depends on each
   argument and on its position, and each entry point uses its own formula,
   so a bridge that swaps, drops or misroutes an argument gets a different
   answer. Shared by the fake driver and the tests. */
#include <stdint.h>

static inline int32_t FakeMix(uint32_t tag, const int32_t* args, int count) {
    uint32_t h = tag * 2654435761u;
    for (int i = 0; i < count; ++i) h = (h ^ (uint32_t)args[i]) * 16777619u + (uint32_t)i;
    return (int32_t)h;
}

static inline int32_t FakeInitialize(int32_t a, int32_t b) {
    const int32_t args[] = {a, b};
    return FakeMix(1, args, 2);
}
static inline int32_t FakeReadBuffer(int32_t a, int32_t b, int32_t c, int32_t d) {
    const int32_t args[] = {a, b, c, d};
    return FakeMix(3, args, 4);
}
static inline int32_t FakeTotalChannels(int32_t a) { return FakeMix(4, &a, 1); }
static inline int32_t FakeClose(int32_t a) { return FakeMix(9, &a, 1); }
static inline int32_t FakeSetFileName(int32_t length, int32_t a) {
    const int32_t args[] = {length, a};
    return FakeMix(11, args, 2);
}
/* Exact in a double for every pair of 32-bit arguments. */
static inline double FakeMaximumValue(int32_t a, int32_t b) { return a + b / 4096.0; }
static inline double FakeMinimumValue(int32_t a, int32_t b) { return a - b / 4096.0; }
static inline double FakeSignalRate(int32_t a, int32_t b) { return b + a / 4096.0; }

/* Texts: these codes give the special answers, any other the formatted one. */
#define FAKE_TEXT_NULL (-1)  /* a null pointer */
#define FAKE_TEXT_EMPTY 0    /* "" */
#define FAKE_TEXT_HIGH 1     /* bytes above 127 */
#define FAKE_HIGH_BYTES "\x80\xC4\xE9\xFF \x01 end"
/* Error_Message(code) = "error <code>", Signal_Name(a, b) = "signal <a> of <b>". */

#endif
