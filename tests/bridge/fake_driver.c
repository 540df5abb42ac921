/* A stand-in for the outside acquisition driver. Compiled once in full and
   once per entry point with OMIT_<entry point> defined, which leaves that one
   out. The Fake_ functions let the tests see what reached the driver. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "fake_encoding.h"

/* Default visibility keeps each entry point exported by name, even in a build that hides symbols
   by default. */
#define EXPORT __attribute__((visibility("default")))

/* These persist for as long as the library stays loaded, so the tests can read what reached the
   driver. */
static int32_t InitializeCalls;
static int32_t CloseCalls;
static int32_t LastCloseArg;
static char* LastFileName;
static char TextBuffer[64];

/* The three special codes give fixed answers; any other is formatted into one static buffer that
   the next formatted answer overwrites, cut to 63 characters. */
static const char* Text(int32_t code, const char* format, int32_t a, int32_t b) {
    switch (code) {
    case FAKE_TEXT_NULL: return NULL;
    case FAKE_TEXT_EMPTY: return "";
    case FAKE_TEXT_HIGH: return FAKE_HIGH_BYTES;
    default: snprintf(TextBuffer, sizeof TextBuffer, format, a, b); return TextBuffer;
    }
}

#ifndef OMIT_Initialize
EXPORT int32_t Initialize(int32_t a, int32_t b) {
    ++InitializeCalls;
    return FakeInitialize(a, b);
}
#endif

#ifndef OMIT_Error_Message
EXPORT const char* Error_Message(int32_t code) { return Text(code, "error %d", code, 0); }
#endif

#ifndef OMIT_Read_Buffer
EXPORT int32_t Read_Buffer(int32_t a, int32_t b, int32_t c, int32_t d) { return FakeReadBuffer(a, b, c, d); }
#endif

#ifndef OMIT_Total_Channels
EXPORT int32_t Total_Channels(int32_t a) { return FakeTotalChannels(a); }
#endif

#ifndef OMIT_Maximum_Value
EXPORT double Maximum_Value(int32_t a, int32_t b) { return FakeMaximumValue(a, b); }
#endif

#ifndef OMIT_Minimum_Value
EXPORT double Minimum_Value(int32_t a, int32_t b) { return FakeMinimumValue(a, b); }
#endif

#ifndef OMIT_Signal_Rate
EXPORT double Signal_Rate(int32_t a, int32_t b) { return FakeSignalRate(a, b); }
#endif

#ifndef OMIT_Signal_Name
/* The first argument doubles as the text code: (7, 2) gives "signal 7 of 2", (0, 2) the empty
   text. */
EXPORT const char* Signal_Name(int32_t a, int32_t b) { return Text(a, "signal %d of %d", a, b); }
#endif

#ifndef OMIT_Close
/* Two closes, with 5 then 0, leave a count of 2 and a last argument of 0. */
EXPORT int32_t Close(int32_t a) {
    ++CloseCalls;
    LastCloseArg = a;
    return FakeClose(a);
}
#endif

/* The bridge never calls these three: a call would be a fault worth seeing. */
#ifndef OMIT_Send_Command
EXPORT int32_t Send_Command(void) { abort(); }
#endif

#ifndef OMIT_Set_File_Name
/* Keeps its own copy, freeing the previous one, so the tests can read it after the caller's string
   is gone; the answer mixes the name's length, not its text. */
EXPORT int32_t Set_File_Name(const char* name, int32_t a) {
    const size_t length = strlen(name);
    free(LastFileName);
    LastFileName = malloc(length + 1);
    memcpy(LastFileName, name, length + 1);
    return FakeSetFileName((int32_t)length, a);
}
#endif

#ifndef OMIT_Read_DFT
EXPORT int32_t Read_DFT(void) { abort(); }
#endif

#ifndef OMIT_Is_Impedance_Mode
EXPORT int32_t Is_Impedance_Mode(void) { abort(); }
#endif

/* Found by name in the already loaded driver; they change nothing. */
EXPORT int32_t Fake_Initialize_Calls(void) { return InitializeCalls; }
EXPORT int32_t Fake_Close_Calls(void) { return CloseCalls; }
EXPORT int32_t Fake_Last_Close_Arg(void) { return LastCloseArg; }
EXPORT const char* Fake_Last_File_Name(void) { return LastFileName; }
