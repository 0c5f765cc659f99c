#pragma once

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace lorvane::qt {

// The line-breaking classes of the characters a text box lays out itself.
// Every other class makes a paragraph go to the toolkit's full text layout.
enum class TMemoBreakClass : std::uint8_t {
    AL, NU, SP, BA, BB, HY, CL, CP, OP, QU, EX, IS, SY, PR, PO, ID, NS, GL, B2, IN, CM
};

// What a text box knows of one code point in its font.
struct TMemoGlyph {
    enum class Kind : std::uint8_t {
        Unknown,
        // Drawn unshaped with an advance of its own, whatever stands around it.
        Plain,
        // A character of no script of its own that the font lacks: the
        // fallback font, and so the advance, follow the script around it.
        ScriptFallback,
        // Needs shaping, bidirectional reordering or grapheme clusters, or
        // its advance depends on where it stands (a tab).
        Shaped
    };

    // For Plain: the advance in 1/64 pixel, and the glyph that draws it in
    // which face; none for a character that leaves no mark, a space say.
    std::int32_t advance = 0;
    std::uint32_t glyphIndex = 0;
    bool hasGlyph = false;
    std::uint8_t face = 0;
    Kind kind = Kind::Unknown;
    TMemoBreakClass breakClass = TMemoBreakClass::AL;
    std::uint8_t script = 0;  // QChar::Script
    bool wide = false;        // East Asian wide, full or half width
    bool space = false;       // may stand past the end of a line
};

// Vertical metrics in 1/64 pixel of one of the faces a line draws with.
struct TMemoLineMetrics {
    std::int32_t ascent = 0, descent = 0, leading = 0;
};

// The advances and classes of the code points a font draws without shaping,
// learnt once and shared by every text box of that font: measuring a
// character with the toolkit's layout costs far more than looking it up.
class TMemoGlyphs {
public:
    explicit TMemoGlyphs(const QFont& plainFont);

    // The one set for `plainFont` (a font that asks for no shaping).
    [[nodiscard]] static std::shared_ptr<TMemoGlyphs> For(const QFont& plainFont);

    [[nodiscard]] static const TMemoGlyph& Unknown() { return s_unknown; }

    // Classifies and measures every code point of `text` not seen before.
    void Learn(QStringView text);

    // Kind Unknown until Learn has seen the code point.
    [[nodiscard]] const TMemoGlyph& Glyph(char32_t codePoint) const
    {
        const TMemoGlyph* page = PageOf(codePoint);
        return page ? page[codePoint % PageSize] : s_unknown;
    }

    // The glyphs of the 256 code points from codePoint & ~0xFF on; null
    // while Learn has seen none of them.
    [[nodiscard]] const TMemoGlyph* PageOf(char32_t codePoint) const
    {
        const std::size_t page = codePoint / PageSize;
        return page < m_pages.size() && m_pages[page] ? m_pages[page]->data() : nullptr;
    }
    static constexpr std::size_t PageSize = 256;

    // A ScriptFallback character after `context`, a character of `script`;
    // measured on first use.
    [[nodiscard]] const TMemoGlyph& InScript(char32_t codePoint, std::uint8_t script, char32_t context);

    // Face 0 is the font's own; a line's mask of faces tells them apart.
    static constexpr std::size_t MaxFaces = 64;
    [[nodiscard]] const QRawFont& Face(std::uint8_t face) const { return m_faces[face]; }
    [[nodiscard]] const TMemoLineMetrics& FaceMetrics(std::uint8_t face) const { return m_metrics[face]; }
    [[nodiscard]] std::size_t FaceCount() const { return m_faces.size(); }

private:
    using Page = std::array<TMemoGlyph, PageSize>;
    static const TMemoGlyph s_unknown;
    struct MeasuringLine;

    TMemoGlyph& Slot(char32_t codePoint);
    static void Classify(char32_t codePoint, TMemoGlyph& glyph);
    void Measure(const std::vector<char32_t>& codePoints);
    // Takes the advance and glyph a one-line layout gave `glyph`; false when
    // its face is one too many or the character does not draw as one glyph.
    bool TakeMeasure(TMemoGlyph& glyph, const MeasuringLine& line, int from, int length);
    // The face's index, or -1 when there are already as many as a line can tell apart.
    int FaceIndex(const QRawFont& face);

    QFont m_font;
    std::vector<std::unique_ptr<Page>> m_pages;
    QHash<quint64, TMemoGlyph> m_inScript;
    std::vector<QRawFont> m_faces;
    std::vector<TMemoLineMetrics> m_metrics;
};

}  // namespace lorvane::qt
