#include "core/DumpReader.h"

#include "core/HexStages.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

namespace lorvane {
namespace detail {
namespace {

// A line's bytes are held until the line is known to hold a dump; a line
// longer than this is taken as one, and its bytes written as they come.
constexpr std::size_t HeldBytesLimit = 4096;

// Groups of any even number of digits: an unspaced stream.
constexpr std::size_t AnyGroupDigits = static_cast<std::size_t>(-1);
constexpr std::size_t UnlimitedDigits = static_cast<std::size_t>(-1);

// A bare offset has at least four digits, so that it is never a pair; no
// offset has more than sixteen.
constexpr std::size_t MinBareOffsetDigits = 4;
constexpr std::size_t MaxOffsetDigits = 16;

// hexdump -C puts two spaces between the two halves of a line.
constexpr std::size_t HalfLineBytes = 8;

enum class CharClass : unsigned char { Token, Space, Wide, LineEnd };

constexpr std::array<CharClass, 256> CharClasses = [] {
    std::array<CharClass, 256> classes{};
    classes.fill(CharClass::Token);
    classes[' '] = CharClass::Space;
    classes['\t'] = CharClass::Wide;
    classes['\r'] = CharClass::Wide;
    classes['\n'] = CharClass::LineEnd;
    return classes;
}();

enum class Offsets : unsigned char { Unknown, None, Labelled, Bare };

struct Shape {
    Offsets offsets = Offsets::Unknown;
    std::size_t groupDigits = 0;  // 0 while no group has been read
};

// Hex: digits alone so far; ZeroX: "0x" and digits; Offset: digits (after
// "0x" or not) ended by a colon; Other: anything else.
enum class TokenKind : unsigned char { Hex, ZeroX, Offset, Other };

struct Token {
    TokenKind kind = TokenKind::Hex;
    std::size_t length = 0;
    std::size_t digits = 0;
    std::size_t firstByte = 0;               // where its bytes start in the held bytes
    std::size_t decodedDigits = 0;           // it has no bytes beyond this many digits
    int highNibble = -1;
    bool startsWithZero = false;
    bool oversized = false;                  // longer than any group it could be
};

struct Separator {
    std::size_t spaces = 0;
    bool wide = false;  // holds a tab or a carriage return

    [[nodiscard]] bool IsSingleSpace() const { return !wide && spaces == 1; }
};

// First: before the line's first token. HeldFirst: the first token may be
// a bare offset or a group, as the next token tells. AfterOffset: after the
// offset, before the first group. Groups: after a group. CutShort: after a
// group cut in half, as the end of a selection may be. Column: the groups
// have ended and the rest of the line is not read. Rejected: the line is no
// dump line.
enum class Phase : unsigned char { First, HeldFirst, AfterOffset, Groups, CutShort, Column, Rejected };

}  // namespace

class DumpLineReader {
public:
    // Appends the bytes of the lines that `text` completes to `bytes`, and
    // where packets start to `starts` unless it is null.
    void Read(std::string_view text, std::string& bytes, std::vector<std::size_t>* starts)
    {
        m_bytes = &bytes;
        m_starts = starts;
        const char* next = text.data();
        const char* const end = next + text.size();
        while (next < end) {
            if (m_phase == Phase::Column || m_phase == Phase::Rejected) {
                next = static_cast<const char*>(std::memchr(next, '\n', static_cast<std::size_t>(end - next)));
                if (!next) return;
            }
            ReadChar(*next++);
        }
    }

    void Finish(std::string& bytes, std::vector<std::size_t>* starts)
    {
        m_bytes = &bytes;
        m_starts = starts;
        EndLine(m_lineStarted);
    }

private:
    void ReadChar(char c)
    {
        const CharClass charClass = CharClasses[static_cast<unsigned char>(c)];
        m_lineStarted |= charClass != CharClass::LineEnd;
        switch (charClass) {
        case CharClass::Token:
            if (!m_inToken && !StartToken()) return;
            AddTokenChar(c);
            return;
        case CharClass::Space:
            EndToken();
            ++m_separator.spaces;
            return;
        case CharClass::Wide:
            EndToken();
            m_separator.wide = true;
            return;
        case CharClass::LineEnd:
            EndLine(true);
            return;
        }
    }

    // Gives false when the token need not be read: the groups have ended.
    bool StartToken()
    {
        std::size_t decodedDigits = UnlimitedDigits;
        switch (m_phase) {
        case Phase::First:
            if (m_line.offsets == Offsets::Labelled || m_line.offsets == Offsets::Bare) {
                decodedDigits = 0;
            } else if (HasFixedGroups()) {
                decodedDigits = std::max(m_line.groupDigits, MaxOffsetDigits);
            }
            break;
        case Phase::HeldFirst:
            decodedDigits = std::max<std::size_t>(2, m_heldFirst.digits);
            break;
        case Phase::Groups:
            if (!m_separator.IsSingleSpace() && !IsHalfLineGap()) {
                EndGroupsAtColumn();
                return false;
            }
            [[fallthrough]];
        case Phase::AfterOffset:
            if (HasFixedGroups()) decodedDigits = m_line.groupDigits;
            break;
        case Phase::CutShort:
            Reject();
            return false;
        case Phase::Column:
        case Phase::Rejected:
            return false;
        }
        m_token = Token{};
        m_token.firstByte = m_pending.size();
        m_token.decodedDigits = decodedDigits;
        m_inToken = true;
        return true;
    }

    void AddTokenChar(char c)
    {
        Token& token = m_token;
        if (++token.length == 1) token.startsWithZero = c == '0';
        const int value = HexDigitValue[static_cast<unsigned char>(c)];
        switch (token.kind) {
        case TokenKind::Hex:
            if (value != NotHexDigit) {
                AddDigit(value);
            } else if ((c == 'x' || c == 'X') && token.length == 2 && token.startsWithZero) {
                DropTokenBytes();
                token.kind = TokenKind::ZeroX;
                token.digits = 0;
            } else {
                DropTokenBytes();
                token.kind = c == ':' && token.digits > 0 ? TokenKind::Offset : TokenKind::Other;
            }
            return;
        case TokenKind::ZeroX:
            if (value != NotHexDigit) {
                ++token.digits;
            } else {
                token.kind = c == ':' && token.digits > 0 ? TokenKind::Offset : TokenKind::Other;
            }
            return;
        case TokenKind::Offset:
            token.kind = TokenKind::Other;
            return;
        case TokenKind::Other:
            return;
        }
    }

    void AddDigit(int value)
    {
        Token& token = m_token;
        ++token.digits;
        if (token.oversized) return;
        if (token.digits > token.decodedDigits) {
            DropTokenBytes();
            token.oversized = true;
            return;
        }
        if (token.highNibble < 0) {
            token.highNibble = value;
            return;
        }
        m_pending.push_back(static_cast<char>(token.highNibble << 4 | value));
        token.highNibble = -1;
        if (m_pending.size() >= HeldBytesLimit) Commit();
    }

    void EndToken()
    {
        if (!m_inToken) return;
        m_inToken = false;
        switch (m_phase) {
        case Phase::First:
            TakeFirstToken();
            break;
        case Phase::HeldFirst:
            ResolveHeldFirst(&m_token);
            break;
        case Phase::AfterOffset:
            if (IsGroup(m_token)) {
                AcceptGroup(m_token);
            } else {
                Reject();
            }
            break;
        case Phase::Groups:
            TakeNextGroup();
            break;
        case Phase::CutShort:
        case Phase::Column:
        case Phase::Rejected:
            break;
        }
        m_separator = {};
    }

    void TakeFirstToken()
    {
        const Token& token = m_token;
        switch (token.kind) {
        case TokenKind::Offset:
            if (m_line.offsets == Offsets::Bare || token.digits > MaxOffsetDigits) return Reject();
            m_line.offsets = Offsets::Labelled;
            m_phase = Phase::AfterOffset;
            return;
        case TokenKind::Hex:
            if (m_line.offsets == Offsets::Labelled) return Reject();
            if (m_line.offsets == Offsets::Bare) {
                if (!IsBareOffset(token)) return Reject();
                m_phase = Phase::AfterOffset;
                return;
            }
            if (IsBareOffset(token) && MayTurnBare()) {
                m_heldFirst = token;
                m_phase = Phase::HeldFirst;
                return;
            }
            return IsGroup(token) ? AcceptGroup(token) : Reject();
        case TokenKind::ZeroX:
        case TokenKind::Other:
            return Reject();
        }
    }

    // The held first token is a bare offset when a pair follows it, and
    // otherwise the line's first group. `next` is null at the line's end.
    void ResolveHeldFirst(const Token* next)
    {
        if (next && next->kind == TokenKind::Hex && next->digits == 2) {
            m_pending.erase(0, next->firstByte);
            m_token.firstByte = 0;
            m_line = {Offsets::Bare, 2};
            AcceptGroup(*next);
            return;
        }
        if (!IsGroup(m_heldFirst)) return Reject();
        AcceptGroup(m_heldFirst);
        if (next) TakeNextGroup();
    }

    // A token after a group: the next group after a single space (or the
    // half-line gap); otherwise the groups end.
    void TakeNextGroup()
    {
        const Token& token = m_token;
        if (!m_separator.IsSingleSpace()) {
            if (IsHalfLineGap() && IsGroup(token) && token.digits == 2) return AcceptGroup(token);
            DropTokenBytes();
            m_columnFollows = true;
            m_phase = Phase::Column;
            return;
        }
        if (!m_shortGroupSeen && IsGroup(token)) return AcceptGroup(token);
        if (token.kind == TokenKind::Hex && !token.oversized && token.digits % 2 == 1) {
            DropTokenBytes();
            m_phase = Phase::CutShort;
            return;
        }
        Reject();
    }

    [[nodiscard]] bool IsGroup(const Token& token) const
    {
        if (token.kind != TokenKind::Hex || token.oversized || token.digits == 0 || token.digits % 2 != 0) return false;
        return m_line.groupDigits == 0 || token.digits <= m_line.groupDigits;
    }

    [[nodiscard]] static bool IsBareOffset(const Token& token)
    {
        return token.kind == TokenKind::Hex && token.digits >= MinBareOffsetDigits && token.digits <= MaxOffsetDigits;
    }

    // Spaced pairs, or a stream, become a dump with bare offsets at the
    // first line that has one: the dump began in the middle of a line.
    [[nodiscard]] bool MayTurnBare() const
    {
        return m_line.offsets == Offsets::Unknown || m_line.groupDigits == 2 || m_line.groupDigits == AnyGroupDigits;
    }

    [[nodiscard]] bool HasFixedGroups() const { return m_line.groupDigits != 0 && m_line.groupDigits != AnyGroupDigits; }

    [[nodiscard]] bool IsHalfLineGap() const
    {
        return !m_separator.wide && m_separator.spaces == 2 && m_line.groupDigits == 2 && m_lineBytes == HalfLineBytes &&
               !m_shortGroupSeen;
    }

    void AcceptGroup(const Token& token)
    {
        if (m_line.groupDigits == 0) m_line.groupDigits = token.digits;
        if (token.digits < m_line.groupDigits && m_line.groupDigits != AnyGroupDigits) m_shortGroupSeen = true;
        ++m_groups;
        m_lineBytes += token.digits / 2;
        m_phase = Phase::Groups;
    }

    void EndGroupsAtColumn()
    {
        m_columnFollows = true;
        m_phase = Phase::Column;
    }

    // A line taken as a dump line already keeps what it has read.
    void Reject()
    {
        if (m_committed) {
            DropTokenBytes();
            m_phase = Phase::Column;
            return;
        }
        m_pending.clear();
        m_phase = Phase::Rejected;
    }

    void DropTokenBytes() { m_pending.resize(std::min(m_pending.size(), m_token.firstByte)); }

    // Writes the held bytes of a line long enough to be a dump line: all of
    // them, except those of a token that may still turn out to be no group.
    void Commit()
    {
        const std::size_t kept = m_token.decodedDigits == UnlimitedDigits ? 0 : m_pending.size() - m_token.firstByte;
        AppendBytes(std::string_view(m_pending).substr(0, m_pending.size() - kept));
        m_pending.erase(0, m_pending.size() - kept);
        m_token.firstByte = 0;
        if (!m_committed && m_shape.offsets == Offsets::Unknown) {
            m_shape = m_line;
            if (m_shape.offsets == Offsets::Unknown) m_shape.offsets = Offsets::None;
            if (m_shape.groupDigits == 0) m_shape.groupDigits = AnyGroupDigits;
        }
        m_committed = true;
    }

    // Ends the line being read; `isLine` is false for the nothing after a
    // text's last line end.
    void EndLine(bool isLine)
    {
        EndToken();
        if (m_phase == Phase::HeldFirst) ResolveHeldFirst(nullptr);
        const bool holdsGroups = m_groups > 0 &&
                                 (m_phase == Phase::Groups || m_phase == Phase::CutShort || m_phase == Phase::Column);
        if (holdsGroups && (m_committed || m_shape.offsets != Offsets::Unknown || FixesShape())) {
            LearnShape();
            AppendBytes(m_pending);
        }
        if (isLine && !m_lineGaveBytes && m_sawBytes) m_packetEnded = true;
        StartLine();
    }

    // Appends a dump line's bytes: the first after a line without any start a packet.
    void AppendBytes(std::string_view bytes)
    {
        if (bytes.empty()) return;
        if (m_packetEnded && m_starts) m_starts->push_back(m_bytes->size());
        m_packetEnded = false;
        m_sawBytes = m_lineGaveBytes = true;
        m_bytes->append(bytes);
    }

    // Whether a line read before any dump line is the first one: an offset
    // and groups, several groups, or one group alone on its line.
    [[nodiscard]] bool FixesShape() const
    {
        if (m_line.offsets != Offsets::Unknown) return true;
        return m_groups >= 2 || (m_phase == Phase::Groups && !m_columnFollows);
    }

    void LearnShape()
    {
        if (m_committed) return;
        if (m_line.offsets == Offsets::Unknown) {
            m_line.offsets = Offsets::None;
            if (m_groups == 1) m_line.groupDigits = AnyGroupDigits;
        }
        m_shape = m_line;
    }

    void StartLine()
    {
        m_line = m_shape;
        m_phase = Phase::First;
        m_inToken = false;
        m_separator = {};
        m_groups = 0;
        m_lineBytes = 0;
        m_shortGroupSeen = false;
        m_columnFollows = false;
        m_pending.clear();
        m_committed = false;
        m_lineStarted = false;
        m_lineGaveBytes = false;
    }

    Shape m_shape;
    std::string* m_bytes = nullptr;
    std::vector<std::size_t>* m_starts = nullptr;
    bool m_sawBytes = false;
    bool m_packetEnded = false;  // a line without bytes came after bytes

    // The line being read, and the shape it has so far.
    Shape m_line;
    Phase m_phase = Phase::First;
    bool m_inToken = false;
    Token m_token;
    Token m_heldFirst;
    Separator m_separator;
    std::size_t m_groups = 0;
    std::size_t m_lineBytes = 0;
    bool m_shortGroupSeen = false;
    bool m_columnFollows = false;
    std::string m_pending;
    bool m_committed = false;
    bool m_lineStarted = false;
    bool m_lineGaveBytes = false;
};

}  // namespace detail

DumpReader::DumpReader() : m_lines(std::make_unique<detail::DumpLineReader>()) {}
DumpReader::DumpReader(DumpReader&&) noexcept = default;
DumpReader& DumpReader::operator=(DumpReader&&) noexcept = default;
DumpReader::~DumpReader() = default;

void DumpReader::Read(std::string_view text, std::string& bytes) { m_lines->Read(text, bytes, nullptr); }

void DumpReader::Finish(std::string& bytes) { m_lines->Finish(bytes, nullptr); }

void DumpReader::Read(std::string_view text, DumpPackets& packets) { m_lines->Read(text, packets.bytes, &packets.starts); }

void DumpReader::Finish(DumpPackets& packets) { m_lines->Finish(packets.bytes, &packets.starts); }

std::string ReadDump(std::string_view text)
{
    DumpReader reader;
    std::string bytes;
    reader.Read(text, bytes);
    reader.Finish(bytes);
    return bytes;
}

DumpPackets ReadDumpPackets(std::string_view text)
{
    DumpReader reader;
    DumpPackets packets;
    reader.Read(text, packets);
    reader.Finish(packets);
    return packets;
}

}  // namespace lorvane
