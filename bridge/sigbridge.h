#ifndef SIGBRIDGE_H
#define SIGBRIDGE_H
/*
 * sigbridge: the bridge between the program and the outside acquisition
 * driver.
 *
 * The first Init loads the driver "libxxdriver.so" by that bare name through
 * the dynamic loader's normal search (LD_LIBRARY_PATH, the loader cache, the
 * system folders); no folder is ever added to that search and the name never
 * comes from input. All thirteen entry points listed below must be present,
 * or the driver is unloaded again and Init returns SIGBRIDGE_NO_DRIVER; the
 * next Init then tries again. Once loaded, the driver stays loaded until the
 * process ends, and a later Init only calls Initialize again.
 *
 * Every export but Init simply forwards its arguments, in order, to one entry
 * point of the driver and returns the driver's result unchanged. While no
 * driver is loaded nothing is forwarded: integer results are
 * SIGBRIDGE_NO_DRIVER, floating-point results 0.0, text results an empty
 * text.
 *
 * Text results: the driver's zero-terminated 8-bit text is copied byte for
 * byte (no conversion of any kind) into a new block that belongs to the
 * caller. The returned pointer points at the first text byte; the block
 * holds a 32-bit byte count just before it and two zero bytes after the
 * text, so the result can also be read as an ordinary C string. Read the
 * count with SigBridgeTextLength() and release the text with
 * SigBridgeFreeText() (never with free() on the pointer itself). A driver
 * text that is a null pointer comes back as an empty text. The result is a
 * null pointer only when memory is exhausted; both helpers accept it.
 *
 * File names: Set_File_Nm takes a zero-terminated UTF-16 name and hands the
 * driver the same name in the system's 8-bit form for file names, UTF-8
 * (an unpaired surrogate becomes U+FFFD). The converted name is kept in a
 * buffer of the library that grows to any length, and stays valid until the
 * next Set_File_Nm, so a driver may keep the pointer until then.
 *
 * The library keeps its state in process-wide variables without locking:
 * call it from one thread.
 *
 * What the driver must export (C linkage, default calling convention):
 *   int32_t     Initialize(int32_t, int32_t);
 *   const char* Error_Message(int32_t code);
 *   int32_t     Read_Buffer(int32_t, int32_t, int32_t, int32_t);
 *   int32_t     Total_Channels(int32_t);
 *   double      Maximum_Value(int32_t, int32_t);
 *   double      Minimum_Value(int32_t, int32_t);
 *   double      Signal_Rate(int32_t, int32_t);
 *   const char* Signal_Name(int32_t, int32_t);
 *   int32_t     Close(int32_t);
 *   Send_Command                  (never called, must exist)
 *   int32_t     Set_File_Name(const char* name, int32_t);
 *   Read_DFT                      (never called, must exist)
 *   Is_Impedance_Mode             (never called, must exist)
 * The texts the driver returns stay the driver's; the bridge only copies
 * them.
 */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#else
#include <uchar.h>
#endif

#define SIGBRIDGE_API __attribute__((visibility("default")))

/* The bridge's one result of its own: the driver is not loaded. */
#define SIGBRIDGE_NO_DRIVER (-100)

/* Close(a). */
SIGBRIDGE_API int32_t CloseC2(int32_t a);
/* The text of Error_Message(code); the caller frees it. */
SIGBRIDGE_API char* Error_Msg(int32_t code);
/* Loads the driver when none is loaded: SIGBRIDGE_NO_DRIVER when that fails,
   else Initialize(a, b). */
SIGBRIDGE_API int32_t Init(int32_t a, int32_t b);
/* Maximum_Value(a, b). */
SIGBRIDGE_API double Max_Value(int32_t a, int32_t b);
/* Minimum_Value(a, b). */
SIGBRIDGE_API double Min_Value(int32_t a, int32_t b);
/* Read_Buffer(a, b, c, d). */
SIGBRIDGE_API int32_t Read_Buff(int32_t a, int32_t b, int32_t c, int32_t d);
/* Set_File_Name(name in UTF-8, a); a null name is passed as an empty name.
   SIGBRIDGE_NO_DRIVER also when no memory is left for the converted name
   (the driver is then not called). */
SIGBRIDGE_API int32_t Set_File_Nm(const char16_t* name, int32_t a);
/* The text of Signal_Name(a, b); the caller frees it. */
SIGBRIDGE_API char* Sig_Name(int32_t a, int32_t b);
/* Signal_Rate(a, b). */
SIGBRIDGE_API double Sig_Rate(int32_t a, int32_t b);
/* Total_Channels(a). */
SIGBRIDGE_API int32_t Tot_Channels(int32_t a);

/* The byte count of a text result (0 for a null pointer). */
static inline uint32_t SigBridgeTextLength(const char* text) {
    uint32_t n = 0;
    if (text) memcpy(&n, text - sizeof n, sizeof n);
    return n;
}

/* Releases a text result; a null pointer is ignored. */
static inline void SigBridgeFreeText(char* text) {
    if (text) free(text - sizeof(uint32_t));
}

#ifdef __cplusplus
}
#endif

#endif
