#pragma once

#include <cstddef>
#include <cstdint>

// The interface between lorvane-convert and ICU's code pages in a plugin of
// their own (IcuPlugin.cpp), which the filter opens the first time a code
// page needs ICU (IcuOnDemand.cpp). The filter carries its own copy of the
// C++ runtime, and the plugin uses the system's shared one, as ICU does: two
// runtimes in one process, which share no C++ object, exception or
// allocation. Hence functions of C linkage over plain data; a text that the
// plugin gives back stays its own and stays valid until the next call on the
// same code page. The functions that give a bool give false when the plugin
// runs out of memory, the one failure its code pages can meet.
extern "C" {

// One opened code page: a CodePageBackend (CodePageBackend.h) of the plugin.
struct LorvaneIcuCodePage;

struct LorvaneIcuPlugin {
    // *codePage is null when ICU has no code page of that name.
    bool (*open)(const char* name, std::size_t length, LorvaneIcuCodePage** codePage);
    void (*close)(LorvaneIcuCodePage* codePage);
    // The code page's CodePageKind.
    int (*kind)(const LorvaneIcuCodePage* codePage);
    bool (*fromWide)(LorvaneIcuCodePage* codePage, const char16_t* wide, std::size_t length, const char** narrow,
                     std::size_t* narrowLength);
    bool (*toWide)(LorvaneIcuCodePage* codePage, const char* narrow, std::size_t length, const char16_t** wide,
                   std::size_t* wideLength);
    // Writes the unit's bytes, as many as it gives back (zero to two).
    std::uint8_t (*bytesOfUnit)(const LorvaneIcuCodePage* codePage, char16_t unit, std::uint8_t bytes[2]);
    bool (*isLegacyCodeset)(const char* codeset, std::size_t length, bool* legacy);
};

// The plugin's one exported function: IcuPluginEntry below.
const LorvaneIcuPlugin* LorvaneIcuPluginV1();
}

namespace lorvane::detail {

// Changes with the interface, so that a plugin of another build fails to load.
inline constexpr const char* IcuPluginEntry = "LorvaneIcuPluginV1";

}  // namespace lorvane::detail
