#include "core/detail/DumpLineReader.h"

#include "core/detail/DumpLineKinds.h"
#include "core/detail/HexStages.h"

#include <algorithm>

namespace lorvane::detail {
namespace {

// Groups of any even number of digits: an unspaced stream.
constexpr std::size_t AnyGroupDigits = static_cast<std::size_t>(-1);

// A bare offset has at least four digits, so that it is never a pair; no
// offset has more than sixteen.
constexpr std::size_t MinBareOffsetDigits = 4;
constexpr std::size_t MaxOffsetDigits = 16;

// hexdump -C puts two spaces between the two halves of a line.
constexpr std::size_t HalfLineBytes = 8;

// The largest groups read without the token machine: xxd's -g 8.
constexpr std::size_t MaxFullGroupBytes = 8;

[[nodiscard]] bool IsBareOffset(const Token& token)
{
    return token.kind == TokenKind::Hex && token.digits >= MinBareOffsetDigits && token.digits <= MaxOffsetDigits;
}

}  // namespace

SeparatorKind Separator::SingleKind() const
{
    if (carriageReturn || spaces + tabs != 1) return SeparatorKind::Unknown;
    return spaces == 1 ? SeparatorKind::Space : SeparatorKind::Tab;
}

const char* DumpLineReader::ReadFullGroups(const char* next, const char* end)
{
    if (!CanReadFullGroups()) return next;
    const std::size_t digits = m_line.groupDigits;
    const std::size_t groupBytes = digits / 2;
    // A space after a group separates groups only where tabs do not.
    const bool tabsSeparate = m_line.separator == SeparatorKind::Tab;
    while (static_cast<std::size_t>(end - next) > digits && next[digits] == ' ') {
        if (tabsSeparate && m_groups > 0) return next;
        unsigned char group[MaxFullGroupBytes];
        for (std::size_t i = 0; i < groupBytes; ++i) {
            const int high = HexDigitValue[static_cast<unsigned char>(next[2 * i])];
            const int low = HexDigitValue[static_cast<unsigned char>(next[2 * i + 1])];
            if ((high | low) < 0) return next;
            group[i] = static_cast<unsigned char>(high << 4 | low);
        }
        m_pending.append(reinterpret_cast<const char*>(group), groupBytes);
        if (m_groups > 0) m_line.separator = SeparatorKind::Space;
        ++m_groups;
        m_lineBytes += groupBytes;
        m_phase = Phase::Groups;
        m_separator = {.spaces = 1};
        next += digits + 1;
        if (m_pending.size() >= HeldBytesLimit) Commit(0);
    }
    return next;
}

// What the token machine makes of a group of the full size after the
// offset, or after a single space that follows a group.
bool DumpLineReader::CanReadFullGroups() const
{
    if (!HasFixedGroups() || m_line.groupDigits > 2 * MaxFullGroupBytes || m_shortGroupSeen) return false;
    if (m_phase == Phase::AfterOffset) return !m_separator.carriageReturn;
    return m_phase == Phase::Groups && m_separator.spaces == 1 && m_separator.tabs == 0 &&
           !m_separator.carriageReturn && m_line.separator != SeparatorKind::Tab;
}

// Gives false when the token need not be read: the groups have ended.
bool DumpLineReader::StartToken()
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
        if (!IsGroupSeparator() && !IsHalfLineGap()) {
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
    m_scanner.Start(m_pending.size(), decodedDigits, m_line.form);
    m_inToken = true;
    return true;
}

void DumpLineReader::EndToken()
{
    if (!m_inToken) return;
    m_inToken = false;
    switch (m_phase) {
    case Phase::First:
        TakeFirstToken();
        break;
    case Phase::HeldFirst:
        ResolveHeldFirst(&m_scanner.Current());
        break;
    case Phase::AfterOffset:
        if (IsGroup(m_scanner.Current())) {
            AcceptGroup(m_scanner.Current());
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

void DumpLineReader::TakeFirstToken()
{
    const Token& token = m_scanner.Current();
    switch (token.kind) {
    case TokenKind::Offset:
        DropTokenBytes();
        if (m_line.offsets == Offsets::Bare || !FormMayStand(GroupForm::Digits) || token.digits > MaxOffsetDigits) {
            return Reject();
        }
        m_line.offsets = Offsets::Labelled;
        return AcceptOffset({token.nibbles, token.digits, true});
    case TokenKind::Hex:
        if (m_line.offsets == Offsets::Labelled) return Reject();
        if (m_line.offsets == Offsets::Bare) {
            if (!IsBareOffset(token)) return Reject();
            return AcceptOffset({token.nibbles, token.digits, false});
        }
        if (IsBareOffset(token) && MayTurnBare()) {
            m_heldFirst = token;
            m_phase = Phase::HeldFirst;
            return;
        }
        return IsGroup(token) ? AcceptGroup(token) : Reject();
    case TokenKind::ZeroX:
    case TokenKind::ColonPairs:
    case TokenKind::CByte:
    case TokenKind::Escaped:
        if (m_line.offsets == Offsets::Labelled || m_line.offsets == Offsets::Bare) return Reject();
        return IsGroup(token) ? AcceptGroup(token) : Reject();
    case TokenKind::Closer:
    case TokenKind::Other:
        return Reject();
    }
}

// The held first token is a bare offset when a pair follows it, and
// otherwise the line's first group. `next` is null at the line's end.
void DumpLineReader::ResolveHeldFirst(const Token* next)
{
    if (next && next->kind == TokenKind::Hex && next->digits == 2) {
        m_pending.erase(0, next->firstByte);
        m_scanner.Current().firstByte = 0;
        m_line.offsets = Offsets::Bare;
        m_line.groupDigits = 2;
        m_line.form = GroupForm::Digits;
        AcceptOffset({m_heldFirst.nibbles, m_heldFirst.digits, false});
        AcceptGroup(*next);
        return;
    }
    if (!IsGroup(m_heldFirst)) return Reject();
    AcceptGroup(m_heldFirst);
    if (next) TakeNextGroup();
}

void DumpLineReader::AcceptOffset(const DumpOffset& offset)
{
    m_lineOffset = offset;
    m_hasLineOffset = true;
    m_phase = Phase::AfterOffset;
    m_squeezed.TakeOffset(offset, *m_bytes);
}

// A token after a group: the next group after a single separator (or the
// half-line gap); otherwise the groups end.
void DumpLineReader::TakeNextGroup()
{
    const Token& token = m_scanner.Current();
    if (!IsGroupSeparator()) {
        if (IsHalfLineGap() && IsGroup(token) && token.kind == TokenKind::Hex && token.digits == 2) {
            return AcceptGroup(token);
        }
        DropTokenBytes();
        return EndGroupsAtColumn();
    }
    if (!m_shortGroupSeen && IsGroup(token)) return AcceptGroup(token);
    if (IsCloser(token) && (m_line.form == GroupForm::Escaped || m_line.form == GroupForm::CBytes)) {
        DropTokenBytes();
        return EndGroupsAtColumn();
    }
    if (token.kind == TokenKind::Hex && !token.oversized && token.digits % 2 == 1) {
        DropTokenBytes();
        m_phase = Phase::CutShort;
        return;
    }
    Reject();
}

bool DumpLineReader::IsGroup(const Token& token) const
{
    if (!IsWholeGroup(token) || !FormMayStand(FormOf(token))) return false;
    return token.kind != TokenKind::Hex || m_line.groupDigits == 0 || token.digits <= m_line.groupDigits;
}

bool DumpLineReader::FormMayStand(GroupForm form) const
{
    return form != GroupForm::Unknown && (m_line.form == GroupForm::Unknown || m_line.form == form);
}

// Spaced pairs, or a stream, become a dump with bare offsets at the first
// line that has one: the dump began in the middle of a line.
bool DumpLineReader::MayTurnBare() const
{
    return m_line.offsets == Offsets::Unknown || m_line.groupDigits == 2 || m_line.groupDigits == AnyGroupDigits;
}

bool DumpLineReader::HasFixedGroups() const
{
    return m_line.groupDigits != 0 && m_line.groupDigits != AnyGroupDigits;
}

// One space, or one tab, as the line's groups are separated.
bool DumpLineReader::IsGroupSeparator() const
{
    const SeparatorKind kind = m_separator.SingleKind();
    return kind != SeparatorKind::Unknown && (m_line.separator == SeparatorKind::Unknown || m_line.separator == kind);
}

bool DumpLineReader::IsHalfLineGap() const
{
    return m_separator.tabs == 0 && !m_separator.carriageReturn && m_separator.spaces == 2 &&
           m_line.groupDigits == 2 && m_lineBytes == HalfLineBytes && !m_shortGroupSeen;
}

void DumpLineReader::AcceptGroup(const Token& token)
{
    if (m_line.form == GroupForm::Unknown) m_line.form = FormOf(token);
    if (m_groups > 0 && m_line.separator == SeparatorKind::Unknown) m_line.separator = m_separator.SingleKind();
    if (token.kind == TokenKind::Hex) {
        if (m_line.groupDigits == 0) m_line.groupDigits = token.digits;
        if (token.digits < m_line.groupDigits && m_line.groupDigits != AnyGroupDigits) m_shortGroupSeen = true;
        m_lineBytes += token.digits / 2;
    }
    ++m_groups;
    m_phase = Phase::Groups;
}

void DumpLineReader::EndGroupsAtColumn()
{
    m_columnFollows = true;
    m_phase = Phase::Column;
}

// A line taken as a dump line already keeps what it has read.
void DumpLineReader::Reject()
{
    if (m_committed) {
        DropTokenBytes();
        m_phase = Phase::Column;
        return;
    }
    m_pending.clear();
    m_phase = Phase::Rejected;
}

// The held bytes of the token being read, when it may still turn out to
// be no group.
std::size_t DumpLineReader::TokenBytesKept() const
{
    const Token& token = m_scanner.Current();
    return token.decodedDigits == UnlimitedDigits ? 0 : m_pending.size() - token.firstByte;
}

// Writes the held bytes of a line long enough to be a dump line, all but
// the last `kept`.
void DumpLineReader::Commit(std::size_t kept)
{
    Write(std::string_view(m_pending).substr(0, m_pending.size() - kept));
    m_pending.erase(0, m_pending.size() - kept);
    m_scanner.Current().firstByte = 0;
    if (!m_committed && m_shape.offsets == Offsets::Unknown) {
        m_shape = m_line;
        if (m_shape.offsets == Offsets::Unknown) m_shape.offsets = Offsets::None;
        if (m_shape.form == GroupForm::Unknown) m_shape.form = FormOf(m_scanner.Current());
        if (m_shape.form == GroupForm::Digits && m_shape.groupDigits == 0) m_shape.groupDigits = AnyGroupDigits;
    }
    m_committed = true;
}

// Appends a dump line's bytes: the first after a line without any start a
// packet.
void DumpLineReader::Write(std::string_view bytes)
{
    if (m_skipping || bytes.empty()) return;
    if (m_packetEnded && m_starts) m_starts->push_back(m_bytes->size());
    m_packetEnded = false;
    m_sawBytes = m_lineGaveBytes = true;
    m_bytes->append(bytes);
}

void DumpLineReader::EndLine(std::string_view text, bool isLine)
{
    EndToken();
    if (m_phase == Phase::HeldFirst) ResolveHeldFirst(nullptr);
    const bool holdsGroups =
        m_groups > 0 && (m_phase == Phase::Groups || m_phase == Phase::CutShort || m_phase == Phase::Column);
    if (holdsGroups && (m_committed || m_shape.offsets != Offsets::Unknown || FixesShape())) {
        LearnShape();
        Write(m_pending);
        if (m_hasLineOffset && !m_committed && !m_skipping) {
            m_squeezed.TakeLine(m_lineOffset, m_pending);
        } else {
            m_squeezed.TakeOtherLine();
        }
    } else if (TakeLineOfKind(text) == DumpLineKind::Squeeze) {
        // A "*" line stands for lines of the packet it is in.
        isLine = false;
    }
    if (isLine && !m_lineGaveBytes && m_sawBytes) m_packetEnded = true;
    StartLine();
}

// A line without a dump: tshark's data sources other than the frame are
// skipped up to the next line of another kind.
DumpLineKind DumpLineReader::TakeLineOfKind(std::string_view text)
{
    const DumpLineKind kind = KindOfLine(text);
    if (kind == DumpLineKind::Squeeze) {
        m_squeezed.TakeStar();
        return kind;
    }
    m_squeezed.TakeOtherLine();
    m_skipping = kind == DumpLineKind::SourceHeading;
    return kind;
}

// Whether a line read before any dump line is the first one: an offset and
// groups, several groups, one group alone on its line, or a form that prose
// does not take.
bool DumpLineReader::FixesShape() const
{
    if (m_line.offsets != Offsets::Unknown) return true;
    if (m_line.form == GroupForm::Escaped || m_line.form == GroupForm::CBytes) return true;
    return m_groups >= 2 || (m_phase == Phase::Groups && !m_columnFollows);
}

void DumpLineReader::LearnShape()
{
    if (m_committed) return;
    if (m_line.offsets == Offsets::Unknown) {
        m_line.offsets = Offsets::None;
        if (m_groups == 1 && m_line.form == GroupForm::Digits) m_line.groupDigits = AnyGroupDigits;
    }
    m_shape = m_line;
}

void DumpLineReader::StartLine()
{
    m_line = m_shape;
    m_phase = Phase::First;
    m_inToken = false;
    m_separator = {};
    m_groups = 0;
    m_lineBytes = 0;
    m_shortGroupSeen = false;
    m_columnFollows = false;
    m_hasLineOffset = false;
    m_pending.clear();
    m_committed = false;
    m_lineStarted = false;
    m_lineGaveBytes = false;
}

}  // namespace lorvane::detail
