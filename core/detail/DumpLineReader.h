#pragma once

#include "core/detail/DumpLineKinds.h"
#include "core/detail/DumpTokens.h"
#include "core/detail/SqueezedLines.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lorvane::detail {

enum class Offsets : unsigned char { Unknown, None, Labelled, Bare };

enum class SeparatorKind : unsigned char { Unknown, Space, Tab };

// What the first dump line fixes for the lines after it.
struct Shape {
    Offsets offsets = Offsets::Unknown;
    std::size_t groupDigits = 0;  // of digit groups; 0 while none has been read
    GroupForm form = GroupForm::Unknown;
    SeparatorKind separator = SeparatorKind::Unknown;
};

struct Separator {
    std::size_t spaces = 0;
    std::size_t tabs = 0;
    bool carriageReturn = false;

    // The kind of a separator of one space or one tab, else Unknown.
    [[nodiscard]] SeparatorKind SingleKind() const;
};

// First: before the line's first token. HeldFirst: the first token may be
// a bare offset or a group, as the next token tells. AfterOffset: after the
// offset, before the first group. Groups: after a group. CutShort: after a
// group cut in half, as the end of a selection may be. Column: the groups
// have ended and the rest of the line is not read. Rejected: the line is no
// dump line.
enum class Phase : unsigned char { First, HeldFirst, AfterOffset, Groups, CutShort, Column, Rejected };

// Reads a dump line by line as its characters come, told apart into those
// of tokens, blanks and line ends (DumpReader.cpp), and appends the bytes of
// each dump line to the output once the line is known to be one.
class DumpLineReader {
public:
    // Where the bytes go, and where packets start in them unless `starts`
    // is null.
    void SetOutput(std::string& bytes, std::vector<std::size_t>* starts)
    {
        m_bytes = &bytes;
        m_starts = starts;
    }

    // Whether anything but its end has been read of the line.
    [[nodiscard]] bool LineStarted() const { return m_lineStarted; }

    void ReadTokenChar(char c)
    {
        m_lineStarted = true;
        if (!m_inToken && !StartToken()) return;
        if (m_scanner.Add(c, m_pending, HeldBytesLimit)) Commit(TokenBytesKept());
    }

    void ReadSpace()
    {
        m_lineStarted = true;
        EndToken();
        ++m_separator.spaces;
    }

    void ReadTab()
    {
        m_lineStarted = true;
        EndToken();
        ++m_separator.tabs;
    }

    void ReadCarriageReturn()
    {
        m_lineStarted = true;
        EndToken();
        m_separator.carriageReturn = true;
    }

    // The rest of the line need not be read.
    [[nodiscard]] bool SkipsToLineEnd() const { return m_phase == Phase::Column || m_phase == Phase::Rejected; }

    // After a space: reads the groups of the line's full size that follow,
    // each with one space after it, the bulk of every dump line, faster
    // than character by character. Gives where it stopped.
    const char* ReadFullGroups(const char* next, const char* end);

    // Ends the line, whose text (as far as a line of a kind reaches,
    // DumpLineKinds.h) is `text`; `isLine` is false for the nothing after a
    // text's last line end. A line that gives no bytes after dump lines
    // ends a packet.
    void EndLine(std::string_view text, bool isLine);

private:
    // A line's bytes are held until the line is known to hold a dump; a
    // line longer than this is taken as one, and its bytes written as they
    // come.
    static constexpr std::size_t HeldBytesLimit = 4096;

    bool StartToken();
    void EndToken();
    void TakeFirstToken();
    void ResolveHeldFirst(const Token* next);
    void AcceptOffset(const DumpOffset& offset);
    void TakeNextGroup();
    [[nodiscard]] bool IsGroup(const Token& token) const;
    [[nodiscard]] bool FormMayStand(GroupForm form) const;
    [[nodiscard]] bool MayTurnBare() const;
    [[nodiscard]] bool HasFixedGroups() const;
    [[nodiscard]] bool IsGroupSeparator() const;
    [[nodiscard]] bool IsHalfLineGap() const;
    [[nodiscard]] bool CanReadFullGroups() const;
    void AcceptGroup(const Token& token);
    void EndGroupsAtColumn();
    void Reject();
    void DropTokenBytes() { m_scanner.DropBytes(m_pending); }
    [[nodiscard]] std::size_t TokenBytesKept() const;
    void Commit(std::size_t kept);
    void Write(std::string_view bytes);
    DumpLineKind TakeLineOfKind(std::string_view text);
    [[nodiscard]] bool FixesShape() const;
    void LearnShape();
    void StartLine();

    Shape m_shape;
    std::string* m_bytes = nullptr;
    std::vector<std::size_t>* m_starts = nullptr;
    bool m_sawBytes = false;
    bool m_packetEnded = false;  // a line without bytes came after bytes
    SqueezedLines m_squeezed;
    bool m_skipping = false;  // in a data source other than the frame

    // The line being read, and the shape it has so far.
    Shape m_line;
    Phase m_phase = Phase::First;
    bool m_inToken = false;
    TokenScanner m_scanner;
    Token m_heldFirst;
    Separator m_separator;
    std::size_t m_groups = 0;
    std::size_t m_lineBytes = 0;
    bool m_shortGroupSeen = false;
    bool m_columnFollows = false;
    DumpOffset m_lineOffset;
    bool m_hasLineOffset = false;
    std::string m_pending;
    bool m_committed = false;
    bool m_lineStarted = false;
    bool m_lineGaveBytes = false;
};

}  // namespace lorvane::detail
