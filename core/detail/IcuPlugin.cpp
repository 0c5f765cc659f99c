// ICU's code pages as a plugin of lorvane-convert (IcuPlugin.h): the ICU
// backend of the window, behind functions of C linkage. No exception crosses
// them: the only one the backend can throw, out of memory, ends as false.

#include "core/detail/IcuPlugin.h"

#include "core/detail/CodePageBackend.h"
#include "core/detail/IcuCodePage.h"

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

// Runs `step`; false when it throws, which the backend does only when it
// runs out of memory.
template <typename Step>
bool Completes(Step&& step)
{
    try {
        step();
        return true;
    } catch (...) {
        return false;
    }
}

// Keeps `text` as the code page's last result and gives it out.
template <typename Text>
void GiveOut(Text& kept, Text text, const typename Text::value_type** data, std::size_t* length)
{
    kept = std::move(text);
    *data = kept.data();
    *length = kept.size();
}

bool Open(const char* name, std::size_t length, LorvaneIcuCodePage** codePage)
{
    *codePage = nullptr;
    return Completes([&] {
        std::unique_ptr<CodePageBackend> backend = lorvane::detail::OpenCodePageBackend({name, length});
        if (backend) *codePage = new LorvaneIcuCodePage{std::move(backend), {}, {}};
    });
}

void Close(LorvaneIcuCodePage* codePage) { delete codePage; }

int Kind(const LorvaneIcuCodePage* codePage) { return static_cast<int>(codePage->backend->Kind()); }

bool FromWide(LorvaneIcuCodePage* codePage, const char16_t* wide, std::size_t length, const char** narrow,
              std::size_t* narrowLength)
{
    return Completes([&] { GiveOut(codePage->narrow, codePage->backend->FromWide({wide, length}), narrow, narrowLength); });
}

bool ToWide(LorvaneIcuCodePage* codePage, const char* narrow, std::size_t length, const char16_t** wide,
            std::size_t* wideLength)
{
    return Completes([&] { GiveOut(codePage->wide, codePage->backend->ToWide({narrow, length}), wide, wideLength); });
}

std::uint8_t BytesOfUnit(const LorvaneIcuCodePage* codePage, char16_t unit, std::uint8_t bytes[2])
{
    const lorvane::detail::UnitBytes unitBytes = codePage->backend->BytesOfUnit(unit);
    bytes[0] = unitBytes.bytes[0];
    bytes[1] = unitBytes.bytes[1];
    return unitBytes.length;
}

bool IsLegacyCodeset(const char* codeset, std::size_t length, bool* legacy)
{
    return Completes([&] { *legacy = lorvane::detail::IsLegacyCodeset({codeset, length}); });
}

constexpr LorvaneIcuPlugin Plugin = {Open, Close, Kind, FromWide, ToWide, BytesOfUnit, IsLegacyCodeset};

}  // namespace

extern "C" __attribute__((visibility("default"))) const LorvaneIcuPlugin* LorvaneIcuPluginV1() { return &Plugin; }
