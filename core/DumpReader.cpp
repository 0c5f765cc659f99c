#include "core/DumpReader.h"

#include "core/detail/DumpLineKinds.h"
#include "core/detail/DumpLineReader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

namespace lorvane {
namespace detail {
namespace {

// A text may start with a UTF-8 byte-order mark, which is no part of it.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// A non-breaking space reads as a space: A0 in the narrow code pages that
// have one, C2 A0 in UTF-8.
constexpr char NbspByte = '\xA0';
constexpr char Utf8NbspLead = '\xC2';

enum class CharClass : unsigned char { Token, Space, Tab, CarriageReturn, LineEnd, NbspLead };

constexpr std::array<CharClass, 256> CharClasses = [] {
    std::array<CharClass, 256> classes{};
    classes.fill(CharClass::Token);
    classes[' '] = CharClass::Space;
    classes[static_cast<unsigned char>(NbspByte)] = CharClass::Space;
    classes[static_cast<unsigned char>(Utf8NbspLead)] = CharClass::NbspLead;
    classes['\t'] = CharClass::Tab;
    classes['\r'] = CharClass::CarriageReturn;
    classes['\n'] = CharClass::LineEnd;
    return classes;
}();

}  // namespace

// Tells the characters of the text, in pieces of any size, apart for the
// line reader, and keeps what spans two pieces: a byte-order mark, the lead
// byte of a UTF-8 non-breaking space, the start of a line.
class DumpTextReader {
public:
    // Appends the bytes of the lines that `text` completes to `bytes`, and
    // where packets start to `starts` unless it is null.
    void Read(std::string_view text, std::string& bytes, std::vector<std::size_t>* starts)
    {
        m_lines.SetOutput(bytes, starts);
        ReadText(WithoutByteOrderMark(text));
    }

    void Finish(std::string& bytes, std::vector<std::size_t>* starts)
    {
        m_lines.SetOutput(bytes, starts);
        if (m_atTextStart) ReadText(ByteOrderMark.substr(0, m_byteOrderMarkRead));
        if (m_heldNbspLead) {
            m_heldNbspLead = false;
            m_lines.ReadTokenChar(Utf8NbspLead);
        }
        // What follows the text's last line end is a line only if it holds
        // something.
        EndLine(m_lineStart, m_lines.LineStarted());
        m_atTextStart = true;
        m_byteOrderMarkRead = 0;
    }

private:
    // Drops the byte-order mark at the text's start; what only began like
    // one is read as it stands.
    std::string_view WithoutByteOrderMark(std::string_view text)
    {
        while (m_atTextStart && !text.empty()) {
            if (text.front() != ByteOrderMark[m_byteOrderMarkRead]) {
                m_atTextStart = false;
                ReadText(ByteOrderMark.substr(0, m_byteOrderMarkRead));
                break;
            }
            text.remove_prefix(1);
            m_atTextStart = ++m_byteOrderMarkRead < ByteOrderMark.size();
        }
        return text;
    }

    void ReadText(std::string_view text)
    {
        const char* next = text.data();
        const char* const end = next + text.size();
        const char* lineStart = next;
        if (m_heldNbspLead && next < end) {
            m_heldNbspLead = false;
            next = ReadAfterNbspLead(next);
        }
        while (next < end) {
            if (m_lines.SkipsToLineEnd()) {
                next = static_cast<const char*>(std::memchr(next, '\n', static_cast<std::size_t>(end - next)));
                if (!next) break;
            }
            const char c = *next++;
            switch (CharClasses[static_cast<unsigned char>(c)]) {
            case CharClass::Token:
                m_lines.ReadTokenChar(c);
                break;
            case CharClass::Space:
                m_lines.ReadSpace();
                next = m_lines.ReadFullGroups(next, end);
                break;
            case CharClass::Tab:
                m_lines.ReadTab();
                break;
            case CharClass::CarriageReturn:
                m_lines.ReadCarriageReturn();
                break;
            case CharClass::NbspLead:
                if (next == end) {
                    m_heldNbspLead = true;
                } else {
                    next = ReadAfterNbspLead(next);
                }
                break;
            case CharClass::LineEnd:
                EndLine(LineText(lineStart, next - 1));
                lineStart = next;
                break;
            }
        }
        KeepLineStart(lineStart, end);
    }

    // After C2: a space when A0 follows, else C2 is a token's.
    const char* ReadAfterNbspLead(const char* next)
    {
        if (*next == NbspByte) {
            m_lines.ReadSpace();
            return next + 1;
        }
        m_lines.ReadTokenChar(Utf8NbspLead);
        return next;
    }

    void EndLine(std::string_view text, bool isLine = true)
    {
        m_lines.EndLine(text, isLine);
        m_lineStart.clear();
    }

    // The text of the line that ends at `lineEnd`, as far as a line of a
    // kind reaches; it began at `lineStart`, or in an earlier piece.
    [[nodiscard]] std::string_view LineText(const char* lineStart, const char* lineEnd)
    {
        if (m_lineStart.empty()) return {lineStart, static_cast<std::size_t>(lineEnd - lineStart)};
        KeepLineStart(lineStart, lineEnd);
        return m_lineStart;
    }

    // Keeps the start of a line that goes on in the next piece.
    void KeepLineStart(const char* from, const char* to)
    {
        if (from == to) return;
        const std::size_t room = LongestKindedLine + 1 - m_lineStart.size();
        m_lineStart.append(from, std::min(room, static_cast<std::size_t>(to - from)));
    }

    DumpLineReader m_lines;
    bool m_atTextStart = true;
    std::size_t m_byteOrderMarkRead = 0;
    bool m_heldNbspLead = false;
    std::string m_lineStart;
};

}  // namespace detail

DumpReader::DumpReader() : m_text(std::make_unique<detail::DumpTextReader>()) {}
DumpReader::DumpReader(DumpReader&&) noexcept = default;
DumpReader& DumpReader::operator=(DumpReader&&) noexcept = default;
DumpReader::~DumpReader() = default;

void DumpReader::Read(std::string_view text, std::string& bytes) { m_text->Read(text, bytes, nullptr); }

void DumpReader::Finish(std::string& bytes) { m_text->Finish(bytes, nullptr); }

void DumpReader::Read(std::string_view text, DumpPackets& packets) { m_text->Read(text, packets.bytes, &packets.starts); }

void DumpReader::Finish(DumpPackets& packets) { m_text->Finish(packets.bytes, &packets.starts); }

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
