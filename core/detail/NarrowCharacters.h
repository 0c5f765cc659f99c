#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace lorvane::detail {

class CodePageBackend;

// How a code page's narrow text falls into characters, for the renderings
// that show every byte (DumpRendering.h): the length of the character that
// starts at a place, and whether it shows as itself. UTF-8 is read here;
// for any other code page a sequence of bytes is a character when the
// backend reads it as one and writes that character back as the same
// bytes, which its substitutes for bytes it cannot read never are. What the
// backend says of one and two bytes is kept, filled in as they are met;
// longer characters, of code pages such as GB18030, are asked each time.
// Serves one thread at a time, like the code page that owns it.
class NarrowCharacters {
public:
    struct Character {
        // 0: the bytes end where the character might go on.
        std::uint8_t length = 0;
        // Shows as itself; else its `length` bytes show as stand-ins.
        bool shown = false;
    };

    // What a byte shows as where it stands alone, in a code page that
    // writes ASCII as itself: the byte where it is a character that shows,
    // '.' where it is a character that does not or none at all, and zero
    // where it may start a longer character.
    using ByteMap = std::array<char, 256>;

    // `backend` outlives the object. `asciiAsItself`: whether the code page
    // writes every ASCII unit as its own byte (and so reads it back);
    // `longestCharacter` the most bytes a character of it takes.
    NarrowCharacters(const CodePageBackend& backend, bool utf8, bool asciiAsItself, std::size_t longestCharacter);
    ~NarrowCharacters();

    // The character that starts `bytes`, which is not empty. With `more`,
    // bytes may follow, and the length is 0 where they might complete a
    // character; without, every byte that starts no character is one
    // stand-in. A character does not show when it is a control character
    // other than TAB, LF and CR (the zero byte among them), a private-use
    // character (which code pages give bytes that they do not define), or
    // no character at all.
    [[nodiscard]] Character At(std::string_view bytes, bool more);

    [[nodiscard]] bool AsciiAsItself() const { return m_asciiAsItself; }

    // Where AsciiAsItself(): every byte's entry filled in.
    [[nodiscard]] const ByteMap& Bytes();

private:
    enum class Kind : std::uint8_t { Unknown, Shown, Hidden, NoCharacter };

    [[nodiscard]] static Character Utf8At(std::string_view bytes, bool more);
    [[nodiscard]] Character LegacyAt(std::string_view bytes, bool more);
    [[nodiscard]] Kind SingleByte(std::uint8_t byte);
    [[nodiscard]] Kind DoubleByte(std::uint8_t first, std::uint8_t second);
    [[nodiscard]] Kind KindOf(std::string_view bytes) const;

    const CodePageBackend& m_backend;
    bool m_utf8;
    bool m_asciiAsItself;
    std::size_t m_longestCharacter;
    std::array<Kind, 256> m_singleBytes{};
    // Indexed by the first byte times 256 plus the second; made when a pair is first met.
    std::unique_ptr<Kind[]> m_doubleBytes;
    std::unique_ptr<ByteMap> m_bytes;
};

}  // namespace lorvane::detail
