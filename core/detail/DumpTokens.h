#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The tokens of a dump line: runs of characters between blanks.
namespace lorvane::detail {

// What a group of a dump line is: hex digits ("4745", as dumps print
// them), colon-joined pairs ("47:45:54"), escaped bytes ("\x47\x45",
// quoted or not) or C bytes ("0x47," as in a followed stream's C arrays).
enum class GroupForm : unsigned char { Unknown, Digits, ColonPairs, Escaped, CBytes };

// Hex: digits alone so far; ZeroX: "0x" and digits; Offset: digits (after
// "0x" or not) ended by a colon; ColonPairs: pairs joined by colons; CByte:
// "0x", two digits and a comma; Escaped: "\x" and two digits, repeated, in
// double quotes or not; Closer: what ends a C array's or an escaped
// string's line ("};", "}" or "\"); Other: anything else.
enum class TokenKind : unsigned char { Hex, ZeroX, Offset, ColonPairs, CByte, Escaped, Closer, Other };

// Where an escaped token is: before a backslash (or the closing quote),
// before the "x", before the first or the second digit, or after the
// closing quote.
enum class EscapeStep : unsigned char { Backslash, X, HighDigit, LowDigit, Closed };

// Digits are no offset's beyond this many.
inline constexpr std::size_t UnlimitedDigits = static_cast<std::size_t>(-1);

struct Token {
    TokenKind kind = TokenKind::Hex;
    std::size_t length = 0;
    std::size_t digits = 0;                  // of a Hex or ZeroX token
    std::size_t firstByte = 0;               // where its bytes start in the held bytes
    std::size_t decodedDigits = 0;           // it has no bytes beyond this many digits
    std::uint64_t nibbles = 0;               // its digits, for an offset
    std::size_t pairs = 0;                   // of a ColonPairs or Escaped token
    std::size_t pairDigits = 0;              // of a ColonPairs token, since its last colon
    EscapeStep escape = EscapeStep::Backslash;
    int highNibble = -1;
    bool startsWithZero = false;
    bool quoted = false;
    bool oversized = false;                  // longer than any group it could be
};

// The form of group the token would be, Unknown for none.
[[nodiscard]] GroupForm FormOf(const Token& token);

// Whether the token is a whole group of its form, whatever the line's.
[[nodiscard]] bool IsWholeGroup(const Token& token);

// A lone backslash is the line continuation after an escaped string.
[[nodiscard]] bool IsCloser(const Token& token);

// Reads a token character by character and adds the bytes of its digits to
// the bytes held for the line, dropping them again once it is plainly no
// group: of another form than the line's `lineForm`, or longer than
// `decodedDigits` digits.
class TokenScanner {
public:
    void Start(std::size_t firstByte, std::size_t decodedDigits, GroupForm lineForm);

    // Gives true when the held bytes have grown to `heldLimit`.
    [[nodiscard]] bool Add(char c, std::string& held, std::size_t heldLimit);

    // Drops the bytes the token added.
    void DropBytes(std::string& held) const;

    [[nodiscard]] Token& Current() { return m_token; }
    [[nodiscard]] const Token& Current() const { return m_token; }

private:
    void AddToHex(char c);
    void AddToEscaped(char c, int value);
    void AddColonPairDigit(int value);
    void Become(TokenKind kind);
    void BecomeGroup(TokenKind kind);
    void AddDigit(int value);
    void AddGroupNibble(int value);
    void AddNibble(int value);

    Token m_token;
    GroupForm m_lineForm = GroupForm::Unknown;
    std::string* m_held = nullptr;
    bool m_heldFull = false;
    std::size_t m_heldLimit = 0;
};

}  // namespace lorvane::detail
