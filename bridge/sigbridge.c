/* The bridge to the outside acquisition driver; see sigbridge.h for the
   contract every export keeps. */
#include "bridge/sigbridge.h"

#include <dlfcn.h>
#include <stddef.h>
#include <stdint.h>

/* The driver's fixed name. It is a bare name on purpose: the loader's own
   search finds it, never the working directory or a folder from input. */
static const char DriverName[] = "libxxdriver.so";

typedef int32_t (*InitializeFn)(int32_t, int32_t);
typedef const char* (*TextFn1)(int32_t);
typedef const char* (*TextFn2)(int32_t, int32_t);
typedef int32_t (*IntFn1)(int32_t);
typedef int32_t (*IntFn4)(int32_t, int32_t, int32_t, int32_t);
typedef double (*RealFn2)(int32_t, int32_t);
typedef int32_t (*SetFileNameFn)(const char*, int32_t);

/* Resolved in this order; every one is required. */
enum {
    EntryInitialize,
    EntryErrorMessage,
    EntryReadBuffer,
    EntryTotalChannels,
    EntryMaximumValue,
    EntryMinimumValue,
    EntrySignalRate,
    EntrySignalName,
    EntryClose,
    EntrySendCommand,
    EntrySetFileName,
    EntryReadDft,
    EntryIsImpedanceMode,
    EntryCount
};

static const char* const EntryNames[EntryCount] = {
    "Initialize",     "Error_Message", "Read_Buffer", "Total_Channels", "Maximum_Value",
    "Minimum_Value",  "Signal_Rate",   "Signal_Name", "Close",          "Send_Command",
    "Set_File_Name",  "Read_DFT",      "Is_Impedance_Mode",
};

/* Null until a load with every entry point succeeded; then never again. */
static void* Driver;
static void* Entry[EntryCount];

static char* NameBuffer;
static size_t NameCapacity;

static int LoadDriver(void) {
    void* handle = dlopen(DriverName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return 0;
    void* found[EntryCount];
    for (int i = 0; i < EntryCount; ++i) {
        found[i] = dlsym(handle, EntryNames[i]);
        if (!found[i]) {
            /* A driver that lacks one entry point is not used at all; the
               next Init tries again from scratch. */
            dlclose(handle);
            return 0;
        }
    }
    memcpy(Entry, found, sizeof Entry);
    Driver = handle;
    return 1;
}

/* A text block the caller owns: 32-bit byte count, the bytes, two zero bytes.
   A null driver text counts as empty. */
static char* NewText(const char* bytes) {
    const size_t length = bytes ? strlen(bytes) : 0;
    if (length > UINT32_MAX - sizeof(uint32_t) - 2) return NULL;
    char* block = malloc(sizeof(uint32_t) + length + 2);
    if (!block) return NULL;
    const uint32_t count = (uint32_t)length;
    memcpy(block, &count, sizeof count);
    char* text = block + sizeof count;
    if (length) memcpy(text, bytes, length);
    text[length] = 0;
    text[length + 1] = 0;
    return text;
}

/* UTF-16 to UTF-8, written by hand because the C library's c16rtomb follows
   the caller's locale, and file names here are UTF-8 whatever the locale.
   With out == NULL only counts the bytes (without a terminator). */
static size_t EncodeUtf8(const char16_t* in, char* out) {
    size_t n = 0;
    for (; *in; ++in) {
        uint32_t c = *in;
        if (c >= 0xD800 && c <= 0xDBFF && in[1] >= 0xDC00 && in[1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t)(in[1] - 0xDC00);
            ++in;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        unsigned char bytes[4];
        size_t count;
        if (c < 0x80) {
            bytes[0] = (unsigned char)c;
            count = 1;
        } else if (c < 0x800) {
            bytes[0] = (unsigned char)(0xC0 | (c >> 6));
            bytes[1] = (unsigned char)(0x80 | (c & 0x3F));
            count = 2;
        } else if (c < 0x10000) {
            bytes[0] = (unsigned char)(0xE0 | (c >> 12));
            bytes[1] = (unsigned char)(0x80 | ((c >> 6) & 0x3F));
            bytes[2] = (unsigned char)(0x80 | (c & 0x3F));
            count = 3;
        } else {
            bytes[0] = (unsigned char)(0xF0 | (c >> 18));
            bytes[1] = (unsigned char)(0x80 | ((c >> 12) & 0x3F));
            bytes[2] = (unsigned char)(0x80 | ((c >> 6) & 0x3F));
            bytes[3] = (unsigned char)(0x80 | (c & 0x3F));
            count = 4;
        }
        if (out) memcpy(out + n, bytes, count);
        n += count;
    }
    return n;
}

SIGBRIDGE_API int32_t CloseC2(int32_t a) {
    if (!Driver) return SIGBRIDGE_NO_DRIVER;
    return ((IntFn1)Entry[EntryClose])(a);
}

SIGBRIDGE_API char* Error_Msg(int32_t code) {
    if (!Driver) return NewText(NULL);
    return NewText(((TextFn1)Entry[EntryErrorMessage])(code));
}

SIGBRIDGE_API int32_t Init(int32_t a, int32_t b) {
    if (!Driver && !LoadDriver()) return SIGBRIDGE_NO_DRIVER;
    return ((InitializeFn)Entry[EntryInitialize])(a, b);
}

SIGBRIDGE_API double Max_Value(int32_t a, int32_t b) {
    if (!Driver) return 0.0;
    return ((RealFn2)Entry[EntryMaximumValue])(a, b);
}

SIGBRIDGE_API double Min_Value(int32_t a, int32_t b) {
    if (!Driver) return 0.0;
    return ((RealFn2)Entry[EntryMinimumValue])(a, b);
}

SIGBRIDGE_API int32_t Read_Buff(int32_t a, int32_t b, int32_t c, int32_t d) {
    if (!Driver) return SIGBRIDGE_NO_DRIVER;
    return ((IntFn4)Entry[EntryReadBuffer])(a, b, c, d);
}

SIGBRIDGE_API int32_t Set_File_Nm(const char16_t* name, int32_t a) {
    if (!Driver) return SIGBRIDGE_NO_DRIVER;
    static const char16_t empty[1] = {0};
    if (!name) name = empty;
    const size_t needed = EncodeUtf8(name, NULL) + 1;
    if (needed > NameCapacity) {
        size_t capacity = NameCapacity > SIZE_MAX / 2 ? needed : NameCapacity * 2;
        if (capacity < needed) capacity = needed;
        if (capacity < 256) capacity = 256;
        char* grown = realloc(NameBuffer, capacity);
        if (!grown) return SIGBRIDGE_NO_DRIVER;
        NameBuffer = grown;
        NameCapacity = capacity;
    }
    NameBuffer[EncodeUtf8(name, NameBuffer)] = 0;
    return ((SetFileNameFn)Entry[EntrySetFileName])(NameBuffer, a);
}

SIGBRIDGE_API char* Sig_Name(int32_t a, int32_t b) {
    if (!Driver) return NewText(NULL);
    return NewText(((TextFn2)Entry[EntrySignalName])(a, b));
}

SIGBRIDGE_API double Sig_Rate(int32_t a, int32_t b) {
    if (!Driver) return 0.0;
    return ((RealFn2)Entry[EntrySignalRate])(a, b);
}

SIGBRIDGE_API int32_t Tot_Channels(int32_t a) {
    if (!Driver) return SIGBRIDGE_NO_DRIVER;
    return ((IntFn1)Entry[EntryTotalChannels])(a);
}
