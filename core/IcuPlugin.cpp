// ICU's code pages as a plugin of lorvane-convert (IcuPlugin.h): the ICU
// backend of the window, behind functions of C linkage. No exception crosses
// them: the only one the backend can throw, out of memory, ends as false.

#include "core/IcuPlugin.h"

#include "core/CodePageBackend.h"
#include "core/IcuCodePage.h"

#include <memory>
#include <string>

struct LorvaneIcuCodePage {
    std::unique_ptr<lorvane::detail::CodePageBackend> backend;
    // The last result, which the caller copies before its next call.
    std::string narrow;
    std::u16string wide;
};

namespace {

using lorvane::detail::CodePageBackend;

bool Open(const char* name, std::size_t length, LorvaneIcuCodePage** codePage)
try {
    *codePage = nullptr;
    std::unique_ptr<CodePageBackend> backend = lorvane::detail::OpenCodePageBackend({name, length});
    if (backend) *codePage = new LorvaneIcuCodePage{std::move(backend), {}, {}};
    return true;
} catch (...) {
    return false;
}

void Close(LorvaneIcuCodePage* codePage) { delete codePage; }

int Kind(const LorvaneIcuCodePage* codePage) { return static_cast<int>(codePage->backend->Kind()); }

bool FromWide(LorvaneIcuCodePage* codePage, const char16_t* wide, std::size_t length, const char** narrow,
              std::size_t* narrowLength)
try {
    codePage->narrow = codePage->backend->FromWide({wide, length});
    *narrow = codePage->narrow.data();
    *narrowLength = codePage->narrow.size();
    return true;
} catch (...) {
    return false;
}

bool ToWide(LorvaneIcuCodePage* codePage, const char* narrow, std::size_t length, const char16_t** wide,
            std::size_t* wideLength)
try {
    codePage->wide = codePage->backend->ToWide({narrow, length});
    *wide = codePage->wide.data();
    *wideLength = codePage->wide.size();
    return true;
} catch (...) {
    return false;
}

std::uint8_t BytesOfUnit(const LorvaneIcuCodePage* codePage, char16_t unit, std::uint8_t bytes[2])
{
    const lorvane::detail::UnitBytes unitBytes = codePage->backend->BytesOfUnit(unit);
    bytes[0] = unitBytes.bytes[0];
    bytes[1] = unitBytes.bytes[1];
    return unitBytes.length;
}

bool IsLegacyCodeset(const char* codeset, std::size_t length, bool* legacy)
try {
    *legacy = lorvane::detail::IsLegacyCodeset({codeset, length});
    return true;
} catch (...) {
    return false;
}

constexpr LorvaneIcuPlugin Plugin = {Open, Close, Kind, FromWide, ToWide, BytesOfUnit, IsLegacyCodeset};

}  // namespace

extern "C" __attribute__((visibility("default"))) const LorvaneIcuPlugin* LorvaneIcuPluginV1() { return &Plugin; }
