#pragma once

#include "core/detail/Utf8.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lorvane::detail {

class CodePageBackend;

// The bytes of each UTF-16 unit in a single- or double-byte code page, as
// its backend gives them, filled 256 units at a time as units are met.
// Converting unit by unit gives the backend's result for the whole text when
// every unit has a plain entry; surrogates, which pair up, and units the
// backend gives none have no entry. Serves one thread at a time, like the
// code page that owns it.
class UnitTable {
public:
    // `backend` outlives the table. `asciiAsItself`: whether the code page
    // writes every ASCII unit as its own byte, so that ASCII is copied.
    UnitTable(const CodePageBackend& backend, bool asciiAsItself);

    // The units converted; empty when one of them has no plain entry.
    [[nodiscard]] std::optional<std::string> Render(std::u16string_view wide);

    // The units of this program's lenient UTF-8 reading of `utf8`, read and
    // converted in one pass: the empty text when the reading fails, as the
    // rendering is then; no value when a unit has no plain entry.
    [[nodiscard]] std::optional<std::string> RenderUtf8(std::string_view utf8);

private:
    // An entry holds the first byte in its low half and the second, never
    // zero, in its high half, or one of the two marks below, which no plain
    // entry can equal. The table stores each entry plus one, so that the
    // zeros of memory never written read as NotFilled.
    using Entry = std::uint16_t;
    static constexpr Entry NoPlainEntry = 0xFFFE;
    static constexpr Entry NotFilled = 0xFFFF;
    static constexpr unsigned BlockUnits = 256;
    static constexpr unsigned Blocks = 0x10000 / BlockUnits;

    // Writes the unit's one or two bytes at `out`, which has room for two,
    // filling the unit's block first when it is met for the first time.
    // Gives the end of what it wrote, or null when the unit has no plain entry.
    char* Append(char16_t unit, char* out)
    {
        Entry entry = static_cast<Entry>(m_stored.get()[unit] - 1);
        if (entry >= NoPlainEntry) [[unlikely]] {
            entry = FilledEntryOf(unit);
            if (entry == NoPlainEntry) return nullptr;
        }
        out[0] = static_cast<char>(entry & 0xFF);
        out[1] = static_cast<char>(entry >> 8);
        return out + 1 + (entry > 0xFF);
    }

    enum class Outcome { Rendered, NotUtf8, NoPlainEntry };

    // Renders the lenient UTF-8 from `p` to `end` at `rendered`, which it
    // moves to the end of what it wrote when it succeeds.
    template <bool AsciiAsItself>
    Outcome RenderUnits(const std::uint8_t* p, const std::uint8_t* end, char*& rendered);

    // Reads the form at `p` and writes its unit at `out`, moving both past
    // them; Rendered when it did. A four-byte form gives NoPlainEntry: a
    // surrogate pair, which has no entry, or a rare overlong form, whose
    // text goes to the backend alike. With `RoomForAnyForm`, `p` is four
    // bytes or more from `end`.
    template <bool RoomForAnyForm>
    Outcome AppendForm(const std::uint8_t*& p, const std::uint8_t* end, char*& out)
    {
        char16_t unit;
        switch (ReadShortLenientForm<RoomForAnyForm>(p, end, unit)) {
        case ShortFormRead::Unit:
            out = Append(unit, out);
            return out ? Outcome::Rendered : Outcome::NoPlainEntry;
        case ShortFormRead::Malformed:
            return Outcome::NotUtf8;
        case ShortFormRead::FourByteLead:
            break;
        }
        return Outcome::NoPlainEntry;
    }

    [[nodiscard]] Entry FilledEntryOf(char16_t unit);
    [[nodiscard]] Entry EntryOf(char16_t unit) const;

    const CodePageBackend& m_backend;
    bool m_asciiAsItself;
    std::array<bool, Blocks> m_filled{};
    // Zero-filled by calloc, whose fresh pages stay unwritten, and so cost
    // no memory, until a block in them is filled.
    std::unique_ptr<Entry, void (*)(void*)> m_stored;
};

}  // namespace lorvane::detail
