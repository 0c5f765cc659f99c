/*
 * Finds out for each code point whether it can be drawn as one unshaped glyph, and with which
 * advance and face. Learn classifies new code points by their Unicode properties, then measures
 * the plain ones together in one toolkit layout, which can still turn them down. InScript measures
 * on demand those whose fallback face follows the script around them. Results stay in a sparse
 * table of pages, and For shares one set among the users of a font. A lookup tells something only
 * after Learn has seen the character.
 */
#include "qt/textbox/TMemoGlyphs.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace lorvane::qt {

namespace {

constexpr std::size_t CodePointCount = 0x110000;

// Code point by code point: a surrogate pair as one, a lone surrogate as itself.
template <typename Visit>
void ForEachCodePoint(QStringView text, Visit visit)
{
    for (qsizetype i = 0; i < text.size();) {
        char32_t unit = text[i].unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            unit = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        visit(unit);
        i += units;
    }
}

QString FromCodePoint(char32_t codePoint) { return QString::fromUcs4(&codePoint, 1); }

// Rounds to the nearest 1/64 pixel: 7.3 pixels are 467.2 units, kept as 467. With whole numbers,
// adding up advances brings no further rounding.
std::int32_t Fixed(qreal pixels) { return static_cast<std::int32_t>(std::lround(pixels * 64)); }

// Scripts whose letters take no contextual forms, marks or reordering.
bool IsPlainScript(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Unknown:
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Armenian:
    case QChar::Script_Georgian:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
        return true;
    default:
        return false;
    }
}

// Numbers, neutrals and separators count too: with no right-to-left character in the paragraph,
// they keep the order of the text.
bool IsLeftToRight(QChar::Direction direction)
{
    switch (direction) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
    case QChar::DirS:
    case QChar::DirB:
    case QChar::DirBN:
        return true;
    default:
        return false;
    }
}

// The class among those laid out here, or false for any other.
bool BreakClassOf(char32_t codePoint, TMemoBreakClass& breakClass)
{
    using C = TMemoBreakClass;
    // A class outside this list is refused, and its characters are shaped. Some classes fold into
    // one, as UAX #14 does in rule LB1: ambiguous and unknown become AL, conditional Japanese
    // starters NS.
    switch (u_getIntPropertyValue(static_cast<UChar32>(codePoint), UCHAR_LINE_BREAK)) {
    case U_LB_ALPHABETIC:
    case U_LB_AMBIGUOUS:
    case U_LB_UNKNOWN: breakClass = C::AL; return true;
    case U_LB_NUMERIC: breakClass = C::NU; return true;
    case U_LB_SPACE: breakClass = C::SP; return true;
    case U_LB_BREAK_AFTER: breakClass = C::BA; return true;
    case U_LB_BREAK_BEFORE: breakClass = C::BB; return true;
    case U_LB_HYPHEN: breakClass = C::HY; return true;
    case U_LB_CLOSE_PUNCTUATION: breakClass = C::CL; return true;
    case U_LB_CLOSE_PARENTHESIS: breakClass = C::CP; return true;
    case U_LB_OPEN_PUNCTUATION: breakClass = C::OP; return true;
    case U_LB_QUOTATION: breakClass = C::QU; return true;
    case U_LB_EXCLAMATION: breakClass = C::EX; return true;
    case U_LB_INFIX_NUMERIC: breakClass = C::IS; return true;
    case U_LB_BREAK_SYMBOLS: breakClass = C::SY; return true;
    case U_LB_PREFIX_NUMERIC: breakClass = C::PR; return true;
    case U_LB_POSTFIX_NUMERIC: breakClass = C::PO; return true;
    case U_LB_IDEOGRAPHIC:
    case U_LB_E_BASE: breakClass = C::ID; return true;
    case U_LB_NONSTARTER:
    case U_LB_CONDITIONAL_JAPANESE_STARTER: breakClass = C::NS; return true;
    case U_LB_GLUE: breakClass = C::GL; return true;
    case U_LB_BREAK_BOTH: breakClass = C::B2; return true;
    case U_LB_INSEPARABLE: breakClass = C::IN; return true;
    case U_LB_COMBINING_MARK: breakClass = C::CM; return true;
    default: return false;
    }
}

// Half width counts as wide too: the flag serves rule LB30, which leaves out East Asian
// parentheses of all three widths.
bool IsWide(char32_t codePoint)
{
    switch (u_getIntPropertyValue(static_cast<UChar32>(codePoint), UCHAR_EAST_ASIAN_WIDTH)) {
    case U_EA_FULLWIDTH:
    case U_EA_WIDE:
    case U_EA_HALFWIDTH:
        return true;
    default:
        return false;
    }
}

// A character drawn the same alone as among others: left to right, of a
// plain script, no mark, no format control, a grapheme cluster of its own,
// and with an advance that does not depend on where it stands.
bool IsPlain(char32_t codePoint)
{
    // A line separator would end the one line in which Measure puts the characters.
    if (QChar::isSurrogate(codePoint) || codePoint == u'\t' || codePoint == QChar::LineSeparator) return false;
    // Vertical tab, form feed and next line end lines.
    if (codePoint == 0x0B || codePoint == 0x0C || codePoint == 0x85) return false;
    if (!IsPlainScript(QChar::script(codePoint)) || !IsLeftToRight(QChar::direction(codePoint))) return false;
    if (QChar::isMark(codePoint) || QChar::category(codePoint) == QChar::Other_Format) return false;
    // Controls have a cluster class of their own and are held against that one. Anything else must
    // be Other, which turns away what joins with its neighbours.
    const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
    return u_getIntPropertyValue(static_cast<UChar32>(codePoint), UCHAR_GRAPHEME_CLUSTER_BREAK) ==
           (control ? U_GCB_CONTROL : U_GCB_OTHER);
}

bool SameFace(const QRawFont& a, const QRawFont& b)
{
    return a.familyName() == b.familyName() && a.styleName() == b.styleName() && a.pixelSize() == b.pixelSize();
}

}  // namespace

// The glyph runs of a one-line layout of `text`.
struct TMemoGlyphs::MeasuringLine {
    MeasuringLine(const QString& text, const QFont& font) : layout(text, font)
    {
        layout.beginLayout();
        line = layout.createLine();
        // So wide that the text is not wrapped: the measures are read from this one line.
        line.setLineWidth(1e6);
        layout.endLayout();
    }

    QTextLayout layout;
    QTextLine line;
};

const TMemoGlyph TMemoGlyphs::s_unknown;

// The font's own face is entered before anything is measured, so that it gets index 0.
TMemoGlyphs::TMemoGlyphs(const QFont& plainFont) : m_font(plainFont) { FaceIndex(QRawFont::fromFont(plainFont)); }

std::shared_ptr<TMemoGlyphs> TMemoGlyphs::For(const QFont& plainFont)
{
    // Weak pointers let a set go with its last user. The entry stays behind, and the next request
    // for that font fills it again.
    static std::map<QString, std::weak_ptr<TMemoGlyphs>> shared;
    std::weak_ptr<TMemoGlyphs>& entry = shared[plainFont.key()];
    std::shared_ptr<TMemoGlyphs> glyphs = entry.lock();
    if (!glyphs) {
        glyphs = std::make_shared<TMemoGlyphs>(plainFont);
        entry = glyphs;
    }
    return glyphs;
}

// Makes the page on first use and returns the entry for writing: U+20AC lies in page 32 at place
// 172. Pages are held by pointer, so references into them stay good while others are added.
TMemoGlyph& TMemoGlyphs::Slot(char32_t codePoint)
{
    // 4352 page pointers, one for each 256 code points up to U+10FFFF.
    if (m_pages.empty()) m_pages.resize(CodePointCount / PageSize);
    std::unique_ptr<Page>& page = m_pages[codePoint / PageSize];
    if (!page) page = std::make_unique<Page>();
    return (*page)[codePoint % PageSize];
}

void TMemoGlyphs::Learn(QStringView text)
{
    std::vector<char32_t> unmeasured;
    ForEachCodePoint(text, [&](char32_t codePoint) {
        TMemoGlyph& glyph = Slot(codePoint);
        // Classify sets the kind at once, so a character that comes twice in the text is measured
        // once.
        if (glyph.kind != TMemoGlyph::Kind::Unknown) return;
        Classify(codePoint, glyph);
        if (glyph.kind == TMemoGlyph::Kind::Plain) unmeasured.push_back(codePoint);
    });
    if (!unmeasured.empty()) Measure(unmeasured);
}

void TMemoGlyphs::Classify(char32_t codePoint, TMemoGlyph& glyph)
{
    glyph.script = static_cast<std::uint8_t>(QChar::script(codePoint));
    glyph.wide = IsWide(codePoint);
    glyph.space = QChar::isSpace(codePoint);
    // The break class is looked up for plain characters alone. The others keep AL, which goes
    // unused because their paragraph is shaped.
    glyph.kind = IsPlain(codePoint) && BreakClassOf(codePoint, glyph.breakClass) ? TMemoGlyph::Kind::Plain
                                                                                 : TMemoGlyph::Kind::Shaped;
}

// One layout of every new character in turn gives each one's advance and
// glyph: no script needs shaping here, so each character stands alone. A
// character of no script of its own that the font lacks waits for the
// script around it.
void TMemoGlyphs::Measure(const std::vector<char32_t>& codePoints)
{
    QString text;
    for (char32_t codePoint : codePoints) text += FromCodePoint(codePoint);
    const MeasuringLine line(text, m_font);
    int position = 0;
    for (char32_t codePoint : codePoints) {
        // Positions in the layout count UTF-16 units, so a character beyond U+FFFF takes two.
        const int units = QChar::requiresSurrogates(codePoint) ? 2 : 1;
        TMemoGlyph& glyph = Slot(codePoint);
        // A face other than 0 means that a fallback font stepped in. For a character without a
        // script of its own, the choice depends on the surrounding text, so the measure taken here
        // does not hold elsewhere.
        if (!TakeMeasure(glyph, line, position, units))
            glyph.kind = TMemoGlyph::Kind::Shaped;
        else if (glyph.script <= QChar::Script_Common && glyph.face != 0)
            glyph.kind = TMemoGlyph::Kind::ScriptFallback;
        position += units;
    }
}

const TMemoGlyph& TMemoGlyphs::InScript(char32_t codePoint, std::uint8_t script, char32_t context)
{
    // The script fills the low 8 bits: U+2192 in script 3 gives 0x219203. The context is not part
    // of the key, so the first one met speaks for its script.
    const quint64 key = (quint64{codePoint} << 8) | script;
    auto found = m_inScript.find(key);
    if (found != m_inScript.end()) return *found;
    TMemoGlyph glyph = Glyph(codePoint);
    const QString prefix = context ? FromCodePoint(context) : QString();
    const QString character = FromCodePoint(codePoint);
    // The context goes in front so that the toolkit picks the fallback font for its script; the
    // measure covers just the units after it.
    const MeasuringLine line(prefix + character, m_font);
    glyph.kind = TakeMeasure(glyph, line, int(prefix.size()), int(character.size())) ? TMemoGlyph::Kind::Plain
                                                                                      : TMemoGlyph::Kind::Shaped;
    // The reference points into a hash table, and a later insertion may move the entry, so callers
    // use it before asking for another.
    return *m_inScript.insert(key, glyph);
}

bool TMemoGlyphs::TakeMeasure(TMemoGlyph& glyph, const MeasuringLine& line, int from, int length)
{
    glyph.advance = Fixed(line.line.cursorToX(from + length) - line.line.cursorToX(from));
    const QList<QGlyphRun> runs = line.layout.glyphRuns(from, length);
    // One entry holds one glyph index and one face, so a character drawn with more cannot be
    // stored.
    if (runs.size() > 1 || (runs.size() == 1 && runs.first().glyphIndexes().size() > 1)) return false;
    // InScript passes in a copy of an earlier measure, whose glyph and face must not linger.
    glyph.hasGlyph = false;
    glyph.face = 0;
    if (runs.isEmpty() || runs.first().glyphIndexes().isEmpty()) return true;
    const QRawFont face = runs.first().rawFont();
    const int index = FaceIndex(face);
    if (index < 0) return false;
    glyph.face = static_cast<std::uint8_t>(index);
    glyph.glyphIndex = runs.first().glyphIndexes().first();
    // A space has a glyph with an empty box: it keeps its advance and face but is not drawn.
    glyph.hasGlyph = !face.boundingRect(glyph.glyphIndex).isEmpty();
    return true;
}

int TMemoGlyphs::FaceIndex(const QRawFont& face)
{
    const auto same = [&](const QRawFont& known) { return SameFace(known, face); };
    const auto found = std::find_if(m_faces.begin(), m_faces.end(), same);
    if (found != m_faces.end()) return static_cast<int>(found - m_faces.begin());
    // A line records its faces as bits of a 64-bit mask, which has no room for another.
    if (m_faces.size() == MaxFaces) return -1;
    m_faces.push_back(face);
    // Kept in step with m_faces, as one index serves both.
    m_metrics.push_back({Fixed(face.ascent()), Fixed(face.descent()), Fixed(face.leading())});
    return static_cast<int>(m_faces.size() - 1);
}

}  // namespace lorvane::qt
