/*
 * Breaks a text into paragraphs and lines, maps between positions, points and lines, and draws the
 * lines. Update splits the text and lays out the paragraphs in order, since each line's top builds
 * on the line above. WrapPlain fills lines from the advances in TMemoGlyphs; when it gives up,
 * LayOutShaped hands the paragraph to a QTextLayout, and a paragraph.layout that is set tells the
 * other methods which way to go. The setters just mark the lines invalid, so Update must run
 * before anything is asked or drawn. Wrapping counts in whole 1/64 pixels, line tops and heights
 * in pixels.
 */
#include "qt/textbox/TMemoLayout.h"

#include <QGlyphRun>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lorvane::qt {

namespace {

using C = TMemoBreakClass;
using Kind = TMemoGlyph::Kind;

// Each of these ends a paragraph by itself, so CR LF would leave an empty one in between; TMemo's
// shown text has a single LF there.
bool IsParagraphSeparator(char16_t unit) { return unit == u'\n' || unit == u'\r' || unit == u'\u2029'; }

// Unknown, inherited and common come first in QChar::Script, so a glyph not yet learnt, with
// script 0, is not strong either.
bool IsStrong(const TMemoGlyph& glyph) { return glyph.script > QChar::Script_Common; }

qreal Pixels(std::int64_t fixed) { return qreal(fixed) / 64; }

bool Is(C value, std::initializer_list<C> classes)
{
    return std::find(classes.begin(), classes.end(), value) != classes.end();
}

}  // namespace

// Keeps a pointer, not a copy: the string must stay alive while the layout is used, and a change
// to it calls for SetText again.
void TMemoLayout::SetText(const QString& text)
{
    m_text = &text;
    m_valid = false;
}

void TMemoLayout::SetFont(const QFont& font)
{
    m_plainFont = PlainFont(font);
    m_shapedFont = ShapedFont(font);
    m_glyphs = TMemoGlyphs::For(m_plainFont);
    m_valid = false;
}

// A character's advance must not depend on its neighbours, or adding up single advances would give
// the wrong width. That rules out kerning as well as shaping.
QFont TMemoLayout::PlainFont(QFont font)
{
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    font.setKerning(false);
    return font;
}

// Clears the flag in case the caller's font carries it: this font is for the text that does need
// shaping.
QFont TMemoLayout::ShapedFont(QFont font)
{
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() & ~QFont::PreferNoShaping));
    return font;
}

void TMemoLayout::SetWidth(qreal width)
{
    // Rounded down, so that lines are not filled beyond the real width: 100.3 pixels give 6419
    // units. A negative width counts as 0.
    const auto fixed = static_cast<std::int64_t>(std::floor(std::max(width, qreal(0)) * 64));
    // A resize in height alone keeps the lines.
    if (fixed == m_width) return;
    m_width = fixed;
    m_valid = false;
}

void TMemoLayout::Update()
{
    if (m_valid) return;
    m_lines.clear();
    m_navigation.reset();
    // This points into m_paragraphs, which Split is about to clear.
    m_navigationParagraph = nullptr;
    Split();
    for (std::size_t i = 0; i < m_paragraphs.size(); ++i) LayOut(m_paragraphs[i], static_cast<int>(i));
    m_valid = true;
}

// A surrogate without its partner comes back as itself with units 1, so a walk through the text
// always moves on. The position must lie before the end of the text.
char32_t TMemoLayout::CodePointAt(int position, int& units) const
{
    const char16_t* text = reinterpret_cast<const char16_t*>(m_text->constData());
    const char16_t unit = text[position];
    if (QChar::isHighSurrogate(unit) && position + 1 < m_text->size() && QChar::isLowSurrogate(text[position + 1])) {
        units = 2;
        return QChar::surrogateToUcs4(unit, text[position + 1]);
    }
    units = 1;
    return unit;
}

// The counterpart of CodePointAt: steps back over a whole pair, otherwise over one unit. The
// position must be above 0.
int TMemoLayout::PreviousCodePoint(int position) const
{
    const char16_t* text = reinterpret_cast<const char16_t*>(m_text->constData());
    if (position >= 2 && QChar::isLowSurrogate(text[position - 1]) && QChar::isHighSurrogate(text[position - 2]))
        return position - 2;
    return position - 1;
}

// Paragraphs leave out their separator, and there is always at least one: "ab\ncd\n" gives start
// and length (0, 2), (3, 2) and (6, 0), an empty text (0, 0). The empty one at the end gives the
// caret a line after the last line feed.
void TMemoLayout::Split()
{
    m_paragraphs.clear();
    const char16_t* text = reinterpret_cast<const char16_t*>(m_text->constData());
    const char16_t* const end = text + m_text->size();
    for (const char16_t* start = text;; ++start) {
        const char16_t* const separator =
            std::find_if(start, end, [](char16_t unit) { return IsParagraphSeparator(unit); });
        Paragraph paragraph;
        paragraph.start = static_cast<int>(start - text);
        paragraph.length = static_cast<int>(separator - start);
        m_paragraphs.push_back(std::move(paragraph));
        if (separator == end) break;
        // The loop's increment then steps over the separator.
        start = separator;
    }
}

void TMemoLayout::LayOut(Paragraph& paragraph, int index)
{
    paragraph.firstLine = LineCount();
    if (WrapPlain(paragraph, index)) return;
    // WrapPlain may have added lines before it met a character it cannot place. They must go, or
    // the paragraph would have them twice.
    m_lines.resize(std::size_t(paragraph.firstLine));
    LayOutShaped(paragraph, index);
}

void TMemoLayout::AddLine(int start, int length, int paragraph, std::uint64_t faces)
{
    std::int32_t ascent = 0, descent = 0, leading = 0;
    // Bit n of `faces` stands for face n. Ascent, descent and leading are each the largest among
    // the faces used, so they may come from different ones.
    for (std::uint8_t face = 0; face < m_glyphs->FaceCount(); ++face) {
        if (!(faces >> face & 1)) continue;
        const TMemoLineMetrics& metrics = m_glyphs->FaceMetrics(face);
        ascent = std::max(ascent, metrics.ascent);
        descent = std::max(descent, metrics.descent);
        leading = std::max(leading, metrics.leading);
    }
    // Heights round up to whole pixels: 700 + 200 units are 14.06 pixels and make a line of 15.
    const qreal top = m_lines.empty() ? 0 : m_lines.back().top + m_lines.back().height;
    // The leading goes below the text, and lines are whole pixels high, as the toolkit's are.
    const qreal height = qreal((ascent + descent + leading + 63) / 64);
    m_lines.push_back({start, length, paragraph, top, height, Pixels(ascent), Pixels(descent)});
}

// Greedy filling from the characters' own advances; false when the
// paragraph holds anything that has to be shaped.
bool TMemoLayout::WrapPlain(const Paragraph& paragraph, int index)
{
    const int end = paragraph.start + paragraph.length;
    if (paragraph.length == 0) {
        // An empty paragraph still takes a line, as high as the font's own face.
        AddLine(paragraph.start, 0, index, 1);
        return true;
    }
    // Characters seen for the first time are measured a paragraph at a time.
    bool learnt = false;
    char32_t pageStart = 1;  // no page starts there
    const TMemoGlyph* page = nullptr;
    // Learning may create the page that was null a moment ago, so pageStart is reset to have the
    // page looked up again.
    const auto learn = [&] {
        if (!learnt) m_glyphs->Learn(QStringView(*m_text).mid(paragraph.start, paragraph.length));
        learnt = true;
        pageStart = 1;
    };
    const char16_t* const text = reinterpret_cast<const char16_t*>(m_text->constData());
    for (int start = paragraph.start; start < end;) {
        std::int64_t x = 0;
        std::uint64_t faces = 1;  // the font's own face: an empty line's height
        bool fallbacks = false;
        int overflow = start;
        for (int units = 1; overflow < end; overflow += units) {
            char32_t codePoint = text[overflow];
            units = 1;
            if (QChar::isSurrogate(codePoint)) codePoint = CodePointAt(overflow, units);
            // The page is fetched again only when the character lies in another block of 256.
            if ((codePoint & ~char32_t{0xFF}) != pageStart) {
                pageStart = codePoint & ~char32_t{0xFF};
                page = m_glyphs->PageOf(codePoint);
            }
            const TMemoGlyph* glyph = page ? &page[codePoint & 0xFF] : &TMemoGlyphs::Unknown();
            std::int64_t advance = glyph->advance;
            if (glyph->kind != Kind::Plain) [[unlikely]] {
                if (glyph->kind == Kind::Unknown) {
                    learn();
                    glyph = &m_glyphs->Glyph(codePoint);
                }
                if (glyph->kind == Kind::ScriptFallback) {
                    learn();  // the script may come from a character further on
                    fallbacks = true;
                    glyph = &PlainGlyph(overflow, codePoint, paragraph);
                }
                // Gives up the whole paragraph, even with lines of it already added; LayOut
                // removes them.
                if (glyph->kind != Kind::Plain) return false;
                advance = glyph->advance;
            }
            // The first character of a line is taken whatever its width, so each line moves on
            // even at width 0. Spaces hang past the edge instead of starting a new line.
            if (x + advance > m_width && overflow > start && !glyph->space) break;
            x += advance;
            faces |= std::uint64_t{1} << glyph->face;
        }
        int next = end;
        if (overflow < end) {
            // With characters of 5 pixels and a width of 20 (1280 units), "ab cd" overflows at d,
            // position 4. No break is allowed between c and d, so BreakBefore goes back to 3, and
            // the line is "ab " with its space. Where no break is found, the word is cut at the
            // overflow, which lies after start, so the loop always advances.
            next = BreakBefore(overflow, start);
            if (next <= start) next = overflow;
        }
        // The scan went past the break: the line's own faces.
        if (next != overflow && faces != 1) faces = FacesOf(start, next, paragraph);
        if (fallbacks && !DrawsAlone(start, next, paragraph)) return false;
        AddLine(start, next - start, index, faces);
        start = next;
    }
    return true;
}

// A character of no script of its own takes the script of the one before
// it, or at the start that of the first with a script; the fallback face
// for a character the font lacks follows that script.
const TMemoGlyph& TMemoLayout::PlainGlyph(int position, char32_t codePoint, const Paragraph& paragraph) const
{
    const TMemoGlyph& glyph = m_glyphs->Glyph(codePoint);
    if (glyph.kind != Kind::ScriptFallback) return glyph;
    const InScript script = ScriptAt(position, paragraph.start, paragraph.start + paragraph.length);
    return m_glyphs->InScript(codePoint, script.script, script.context);
}

// Returns the script with the character it was found at, which InScript needs as context. Learn
// must have seen the paragraph: a character still unknown would be passed over as if it had no
// script.
TMemoLayout::InScript TMemoLayout::ScriptAt(int position, int from, int to) const
{
    // Backwards first: an arrow after Greek letters takes the last of them as its context, even
    // when Latin follows.
    for (int i = position; i > from;) {
        i = PreviousCodePoint(i);
        int units = 1;
        const char32_t codePoint = CodePointAt(i, units);
        if (const TMemoGlyph& glyph = m_glyphs->Glyph(codePoint); IsStrong(glyph)) return {glyph.script, codePoint};
    }
    int units = 1;
    for (int i = position; i < to; i += units) {
        const char32_t codePoint = CodePointAt(i, units);
        if (const TMemoGlyph& glyph = m_glyphs->Glyph(codePoint); IsStrong(glyph)) return {glyph.script, codePoint};
    }
    // No letter anywhere: context 0 has InScript measure the character alone.
    return {QChar::Script_Common, 0};
}

// Bit 0 is set from the start, so a line is at least as high as the font's own face.
std::uint64_t TMemoLayout::FacesOf(int start, int end, const Paragraph& paragraph) const
{
    std::uint64_t faces = 1;
    for (int i = start, units = 1; i < end; i += units)
        faces |= std::uint64_t{1} << PlainGlyph(i, CodePointAt(i, units), paragraph).face;
    return faces;
}

// Whether each character of [start, end), drawn as a line of its own, keeps
// the script it has in its paragraph, and with it its fallback face.
bool TMemoLayout::DrawsAlone(int start, int end, const Paragraph& paragraph) const
{
    for (int i = start, units = 1; i < end; i += units) {
        // The other characters have a face that does not depend on the script around them.
        if (m_glyphs->Glyph(CodePointAt(i, units)).kind != Kind::ScriptFallback) continue;
        // The first search stays within the line, the second spans the paragraph. They can differ
        // for an arrow at the start of a line, whose script comes from the line above.
        if (ScriptAt(i, start, end).script != ScriptAt(i, paragraph.start, paragraph.start + paragraph.length).script)
            return false;
    }
    return true;
}

// The last position at or before `overflow`, after `lineStart`, where the
// line may end; lineStart when there is none.
int TMemoLayout::BreakBefore(int overflow, int lineStart) const
{
    // Begins with overflow itself, so a word that just fits stays on the line when a break is
    // allowed right after it.
    for (int position = overflow; position > lineStart; position = PreviousCodePoint(position)) {
        if (MayBreakBefore(position, lineStart)) return position;
    }
    return lineStart;
}

// The Unicode line breaking rules for the classes laid out here (UAX #14,
// rules LB7 to LB31), between `position` and the character before it.
bool TMemoLayout::MayBreakBefore(int position, int paragraphStart) const
{
    // There just for CodePointAt to fill in; the steps back go by PreviousCodePoint.
    int units = 1;
    const auto glyphAt = [&](int at) -> const TMemoGlyph& { return m_glyphs->Glyph(CodePointAt(at, units)); };
    const TMemoGlyph& after = glyphAt(position);
    C next = after.breakClass;
    // A break comes after a run of spaces, not before or within it.
    if (next == C::SP) return false;  // LB7
    int before = PreviousCodePoint(position);
    // Marks are not plain and do not get here, but UAX #14 puts control characters in this class
    // as well.
    if (next == C::CM) {
        if (glyphAt(before).breakClass != C::SP) return false;  // LB9: a mark stays with its base
        next = C::AL;                                          // LB10
    }
    const bool closing = Is(next, {C::CL, C::CP, C::EX, C::IS, C::SY});
    // Spaces are skipped to find the character that decides. Before the b of "foo bar" that is the
    // o, with `spaces` set, and LB18 allows the break.
    bool spaces = false;
    while (glyphAt(before).breakClass == C::SP) {
        spaces = true;
        // Nothing but spaces lies between the line's start and `position`, so there is no earlier
        // character to weigh.
        if (before <= paragraphStart) return !closing;  // LB13, else LB18
        before = PreviousCodePoint(before);
    }
    // Goes back over a run of marks to their base. After a space they have none, and the mark
    // counts as AL below (LB10).
    while (glyphAt(before).breakClass == C::CM && before > paragraphStart &&
           glyphAt(PreviousCodePoint(before)).breakClass != C::SP)
        before = PreviousCodePoint(before);
    const TMemoGlyph& previousGlyph = glyphAt(before);
    const C previous = previousGlyph.breakClass == C::CM ? C::AL : previousGlyph.breakClass;

    // The first rule that fits decides, so their order matters. Down to LB18, the rules that test
    // `spaces` hold for direct neighbours; the others hold across spaces too.
    if (!spaces && previous == C::GL) return false;                                  // LB12
    if (!spaces && next == C::GL && !Is(previous, {C::BA, C::HY})) return false;     // LB12a
    if (closing) return false;                                                       // LB13
    if (previous == C::OP) return false;                                             // LB14
    if (previous == C::QU && next == C::OP) return false;                            // LB15
    if (Is(previous, {C::CL, C::CP}) && next == C::NS) return false;                 // LB16
    if (previous == C::B2 && next == C::B2) return false;                            // LB17
    if (spaces) return true;                                                         // LB18
    // From here on the two characters are direct neighbours.
    if (next == C::QU || previous == C::QU) return false;                            // LB19
    if (Is(next, {C::BA, C::HY, C::NS}) || previous == C::BB) return false;          // LB21
    if (next == C::IN) return false;                                                 // LB22
    if ((previous == C::AL && next == C::NU) || (previous == C::NU && next == C::AL)) return false;  // LB23
    if ((previous == C::PR && next == C::ID) || (previous == C::ID && next == C::PO)) return false;  // LB23a
    if ((Is(previous, {C::PR, C::PO}) && next == C::AL) || (previous == C::AL && Is(next, {C::PR, C::PO})))
        return false;                                                                // LB24
    // Numbers stay with their signs: 50% by this line, $5 by the next, -5 and the part of 3.14
    // after the point by the one after that.
    if (Is(previous, {C::CL, C::CP, C::NU}) && Is(next, {C::PO, C::PR})) return false;  // LB25
    if (Is(previous, {C::PO, C::PR}) && Is(next, {C::OP, C::NU})) return false;
    if (Is(previous, {C::HY, C::IS, C::NU, C::SY}) && next == C::NU) return false;
    if (previous == C::AL && next == C::AL) return false;                            // LB28
    if (previous == C::IS && next == C::AL) return false;                            // LB29
    // Keeps f(x) in one piece, while a full-width parenthesis may start a new line.
    if (Is(previous, {C::AL, C::NU}) && next == C::OP && !after.wide) return false;  // LB30
    if (previous == C::CP && !previousGlyph.wide && Is(next, {C::AL, C::NU})) return false;
    return true;                                                                     // LB31
}

void TMemoLayout::LayOutShaped(Paragraph& paragraph, int index)
{
    // The layout gets this paragraph's text alone, so its positions count from paragraph.start and
    // have to be converted both ways.
    paragraph.layout = std::make_unique<QTextLayout>(m_text->mid(paragraph.start, paragraph.length), m_shapedFont);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    paragraph.layout->setTextOption(option);
    paragraph.layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = paragraph.layout->createLine(); line.isValid(); line = paragraph.layout->createLine()) {
        // Must be set before the height is read, so that the leading is part of it, as it is in
        // AddLine.
        line.setLeadingIncluded(true);
        line.setLineWidth(Pixels(m_width));
        line.setPosition(QPointF(0, y));
        y += line.height();
        // `top` counts from the start of the text, `y` from that of the paragraph. Both grow by
        // the same heights, and Draw relies on this when it places the layout by the paragraph's
        // first line.
        const qreal top = m_lines.empty() ? 0 : m_lines.back().top + m_lines.back().height;
        m_lines.push_back({paragraph.start + line.textStart(), line.textLength(), index, top, line.height(),
                           line.ascent(), line.descent()});
    }
    paragraph.layout->endLayout();
}

int TMemoLayout::LineOf(int position) const
{
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), position,
                                        [](int value, const Line& line) { return value < line.start; });
    return std::max(0, static_cast<int>(after - m_lines.begin()) - 1);
}

// A point above the first line gives the first, one below the last line the last.
int TMemoLayout::LineAtY(qreal y) const
{
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), y,
                                        [](qreal value, const Line& line) { return value < line.top; });
    return std::max(0, static_cast<int>(after - m_lines.begin()) - 1);
}

bool TMemoLayout::IsLastLineOfParagraph(int line) const
{
    return line + 1 >= LineCount() || m_lines[std::size_t(line) + 1].paragraph != m_lines[std::size_t(line)].paragraph;
}

// The first paragraph starts at 0, so for a position of 0 or more there is always an entry before
// `after`.
const TMemoLayout::Paragraph& TMemoLayout::ParagraphOf(int position) const
{
    const auto after = std::upper_bound(m_paragraphs.begin(), m_paragraphs.end(), position,
                                        [](int value, const Paragraph& paragraph) { return value < paragraph.start; });
    return *(after - 1);
}

// A right-to-left character has its paragraph shaped, so one without a layout runs left to right.
bool TMemoLayout::IsRightToLeft(int position) const
{
    const Paragraph& paragraph = ParagraphOf(position);
    return paragraph.layout && QStringView(*m_text).mid(paragraph.start, paragraph.length).isRightToLeft();
}

// Gives `visit` each character's position, glyph, left edge and advance, added up as in WrapPlain,
// so that caret, hit test and drawing agree with the wrapping. The glyph may lie in the table
// behind InScript, so `visit` must not look up others, which could move it.
template <typename Visit>
void TMemoLayout::ForEachPlainGlyph(const Line& line, Visit visit) const
{
    const Paragraph& paragraph = m_paragraphs[std::size_t(line.paragraph)];
    std::int64_t x = 0;
    for (int i = line.start, units = 1; i < line.start + line.length; i += units) {
        const TMemoGlyph& glyph = PlainGlyph(i, CodePointAt(i, units), paragraph);
        visit(i, glyph, x, std::int64_t{glyph.advance});
        x += glyph.advance;
    }
}

qreal TMemoLayout::CaretX(int position) const
{
    const int index = LineOf(position);
    const Line& line = m_lines[std::size_t(index)];
    const Paragraph& paragraph = m_paragraphs[std::size_t(line.paragraph)];
    if (paragraph.layout) return paragraph.layout->lineAt(index - paragraph.firstLine).cursorToX(position - paragraph.start);
    // Ends up as the right edge of the last character before the position: after advances of 448
    // and 512 units that is 960, or 15 pixels. At the line's start it stays 0.
    std::int64_t caret = 0;
    ForEachPlainGlyph(line, [&](int at, const TMemoGlyph&, std::int64_t x, std::int64_t advance) {
        if (at < position) caret = x + advance;
    });
    return Pixels(caret);
}

int TMemoLayout::PositionAt(int index, qreal x, bool onCharacter) const
{
    const Line& line = m_lines[std::size_t(index)];
    const Paragraph& paragraph = m_paragraphs[std::size_t(line.paragraph)];
    if (paragraph.layout) {
        const QTextLine textLine = paragraph.layout->lineAt(index - paragraph.firstLine);
        return paragraph.start +
               textLine.xToCursor(x, onCharacter ? QTextLine::CursorOnCharacter : QTextLine::CursorBetweenCharacters);
    }
    // Without onCharacter, the middle of a cell divides: in a first cell of 10 pixels, x = 4 gives
    // the position before the character and x = 6 the one after it. With onCharacter, the whole
    // cell gives its own character. A negative x gives the line's start.
    const auto fixed = static_cast<std::int64_t>(x * 64);
    int position = -1;
    ForEachPlainGlyph(line, [&](int at, const TMemoGlyph&, std::int64_t left, std::int64_t advance) {
        if (position < 0 && fixed < left + (onCharacter ? advance : advance / 2)) position = at;
    });
    if (position >= 0) return position;
    // Past the end of a wrapped line, the caret stays before the space the line broke at.
    const int end = line.start + line.length;
    // The position after that space is the start of the next line to LineOf, so the caret would
    // appear one line down.
    if (!IsLastLineOfParagraph(index) && line.length > 0 && (*m_text)[end - 1] == u' ') return end - 1;
    return end;
}

// A plain paragraph has no layout, so one is made to find cursor positions, which needs no lines.
// It is kept until another paragraph is asked for, so that moving along does not build it anew at
// each step.
const QTextLayout& TMemoLayout::NavigationLayout(const Paragraph& paragraph) const
{
    if (paragraph.layout) return *paragraph.layout;
    if (m_navigationParagraph != &paragraph) {
        m_navigation = std::make_unique<QTextLayout>(m_text->mid(paragraph.start, paragraph.length), m_plainFont);
        m_navigationParagraph = &paragraph;
    }
    return *m_navigation;
}

int TMemoLayout::NextPosition(int position, QTextLayout::CursorMode mode) const
{
    if (position >= m_text->size()) return static_cast<int>(m_text->size());
    const Paragraph& paragraph = ParagraphOf(position);
    // The separator is not part of the paragraph's layout, so it is stepped over here, into the
    // next paragraph. The test above has made sure that one follows.
    if (position == paragraph.start + paragraph.length) return position + 1;
    return paragraph.start + NavigationLayout(paragraph).nextCursorPosition(position - paragraph.start, mode);
}

int TMemoLayout::PreviousPosition(int position, QTextLayout::CursorMode mode) const
{
    if (position <= 0) return 0;
    const Paragraph& paragraph = ParagraphOf(position);
    // Steps back over the separator to the end of the paragraph before.
    if (position == paragraph.start) return position - 1;
    return paragraph.start + NavigationLayout(paragraph).previousCursorPosition(position - paragraph.start, mode);
}

// Draws lines `first` to `last`, which must both exist, with `origin` at the top left of `first`.
// Selection and caret count in the whole text, and a negative caret draws none.
void TMemoLayout::Draw(QPainter& painter, int first, int last, QPointF origin,
                       const QTextLayout::FormatRange& selection, int caret) const
{
    const int caretLine = caret >= 0 ? LineOf(caret) : -1;
    for (int index = first; index <= last;) {
        const Line& line = m_lines[std::size_t(index)];
        const Paragraph& paragraph = m_paragraphs[std::size_t(line.paragraph)];
        const QPointF lineOrigin = origin + QPointF(0, line.top - m_lines[std::size_t(first)].top);
        if (!paragraph.layout) {
            DrawPlain(painter, line, lineOrigin, selection, caretLine == index ? caret : -1);
            ++index;
            continue;
        }
        // The lines of a shaped paragraph in view are drawn in one go, so
        // that marks reaching into a neighbouring line are drawn whole.
        const int lastInParagraph = std::min(last, paragraph.firstLine + paragraph.layout->lineCount() - 1);
        const Line& bottom = m_lines[std::size_t(lastInParagraph)];
        // The first line in view may lie in the middle of the paragraph. The layout draws from its
        // own first line, so its origin moves up by the height of the lines above, and the clip
        // holds those back.
        const QPointF layoutOrigin = lineOrigin - QPointF(0, line.top - m_lines[std::size_t(paragraph.firstLine)].top);
        QList<QTextLayout::FormatRange> selections;
        const int from = std::max(selection.start, paragraph.start);
        const int to = std::min(selection.start + selection.length, paragraph.start + paragraph.length);
        // The selection may miss this paragraph or cover just its separator; neither leaves
        // anything to mark.
        if (to > from) selections.append({from - paragraph.start, to - from, selection.format});
        // Bounded in height by the lines in view, but with a text width to spare on either side.
        const QRectF clip(lineOrigin.x() - Pixels(m_width), lineOrigin.y(), 3 * Pixels(m_width) + 1,
                          bottom.top + bottom.height - line.top);
        paragraph.layout->draw(&painter, layoutOrigin, selections, clip);
        if (caretLine >= index && caretLine <= lastInParagraph)
            paragraph.layout->drawCursor(&painter, layoutOrigin, caret - paragraph.start, 1);
        index = lastInParagraph + 1;
    }
}

// A plain line is drawn glyph by glyph at the advances it was wrapped with,
// one run for each face, the selected glyphs in the selection's colours.
void TMemoLayout::DrawPlain(QPainter& painter, const Line& line, QPointF origin,
                            const QTextLayout::FormatRange& selection, int caret) const
{
    struct Run {
        std::uint8_t face;
        bool selected;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<Run> runs;
    std::int64_t selectionLeft = -1, selectionRight = -1;
    ForEachPlainGlyph(line, [&](int at, const TMemoGlyph& glyph, std::int64_t x, std::int64_t advance) {
        const bool selected = at >= selection.start && at < selection.start + selection.length;
        if (selected) {
            if (selectionLeft < 0) selectionLeft = x;
            selectionRight = x + advance;
        }
        // Comes after the selection's edges are taken, so that selected spaces are highlighted
        // although they have no glyph to draw.
        if (!glyph.hasGlyph) return;
        auto run = std::find_if(runs.begin(), runs.end(),
                                [&](const Run& r) { return r.face == glyph.face && r.selected == selected; });
        // A pen colours a whole run, so selected and unselected glyphs of one face go into
        // separate runs.
        if (run == runs.end()) run = runs.insert(runs.end(), Run{glyph.face, selected, {}, {}});
        run->glyphs.append(glyph.glyphIndex);
        run->positions.append(QPointF(Pixels(x), 0));
    });
    // Filled before the glyphs are drawn, or it would cover them. One rectangle is enough, as the
    // characters run left to right and the selected ones are adjacent.
    if (selectionLeft >= 0) {
        painter.fillRect(QRectF(origin.x() + Pixels(selectionLeft), origin.y(), Pixels(selectionRight - selectionLeft),
                                line.height),
                         selection.format.background());
    }
    const QPen pen = painter.pen();
    const QPointF baseline(origin.x(), origin.y() + line.ascent);
    for (const Run& run : runs) {
        painter.setPen(run.selected ? QPen(selection.format.foreground(), 1) : pen);
        QGlyphRun glyphs;
        glyphs.setRawFont(m_glyphs->Face(run.face));
        glyphs.setGlyphIndexes(run.glyphs);
        glyphs.setPositions(run.positions);
        painter.drawGlyphRun(baseline, glyphs);
    }
    // The caller's pen is put back for the lines that follow, and the caret takes its colour from
    // it.
    painter.setPen(pen);
    if (caret >= 0) {
        const QRectF bar(origin.x() + CaretX(caret), baseline.y() - line.ascent, 1, line.ascent + line.descent);
        painter.fillRect(bar, pen.brush());
    }
}

}  // namespace lorvane::qt
