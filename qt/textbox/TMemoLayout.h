#pragma once

#include "qt/textbox/TMemoGlyphs.h"

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPainter;

namespace lorvane::qt {

// The lines of a text box's text at one width. A paragraph in scripts that
// need no shaping is wrapped from the advances its characters have on their
// own, and a line of it is drawn from the glyphs those characters have on
// their own, so that the text is never shaped; any other paragraph is laid
// out whole by the toolkit. Lines wrap at the places the Unicode line
// breaking rules allow, or anywhere in a word longer than the line.
class TMemoLayout {
public:
    struct Line {
        int start = 0;
        int length = 0;
        int paragraph = 0;
        qreal top = 0;
        qreal height = 0;
        qreal ascent = 0, descent = 0;  // the baseline is ascent below the top
    };

    // `text` must outlive the layout or the next SetText.
    void SetText(const QString& text);
    void SetFont(const QFont& font);
    void SetWidth(qreal width);

    // The faces plain paragraphs are drawn in: no shaping, no kerning, so
    // that every advance stands alone. Shaped paragraphs get full shaping.
    [[nodiscard]] static QFont PlainFont(QFont font);
    [[nodiscard]] static QFont ShapedFont(QFont font);

    [[nodiscard]] bool IsValid() const { return m_valid; }
    // Makes the lines for the current text, fonts and width, if need be.
    void Update();

    [[nodiscard]] int LineCount() const { return static_cast<int>(m_lines.size()); }
    [[nodiscard]] const Line& LineAt(int line) const { return m_lines[std::size_t(line)]; }
    // The line that shows the caret at `position`.
    [[nodiscard]] int LineOf(int position) const;
    // The line at `y` from the top of the text, clamped to the text.
    [[nodiscard]] int LineAtY(qreal y) const;
    [[nodiscard]] bool IsLastLineOfParagraph(int line) const;
    [[nodiscard]] bool IsRightToLeft(int position) const;

    // Caret positions and their places, in the coordinates of the line's top left.
    [[nodiscard]] qreal CaretX(int position) const;
    // The caret position nearest to `x`, or with `onCharacter` the start of the character at `x`.
    [[nodiscard]] int PositionAt(int line, qreal x, bool onCharacter = false) const;
    [[nodiscard]] int NextPosition(int position, QTextLayout::CursorMode mode) const;
    [[nodiscard]] int PreviousPosition(int position, QTextLayout::CursorMode mode) const;

    // Draws the lines first to last, the top left of the first at `origin`,
    // `selection` highlighted and, when `caret` is not negative, the caret.
    void Draw(QPainter& painter, int first, int last, QPointF origin, const QTextLayout::FormatRange& selection,
              int caret) const;

private:
    struct Paragraph {
        int start = 0;
        int length = 0;
        int firstLine = 0;
        // Set when the toolkit lays out the whole paragraph.
        std::unique_ptr<QTextLayout> layout;
    };
    struct InScript {
        std::uint8_t script;
        char32_t context;
    };

    void Split();
    void LayOut(Paragraph& paragraph, int index);
    [[nodiscard]] bool WrapPlain(const Paragraph& paragraph, int index);
    void LayOutShaped(Paragraph& paragraph, int index);
    void AddLine(int start, int length, int paragraph, std::uint64_t faces);
    // The glyph that draws the character at `position` of a plain paragraph.
    [[nodiscard]] const TMemoGlyph& PlainGlyph(int position, char32_t codePoint, const Paragraph& paragraph) const;
    [[nodiscard]] std::uint64_t FacesOf(int start, int end, const Paragraph& paragraph) const;
    [[nodiscard]] bool DrawsAlone(int start, int end, const Paragraph& paragraph) const;
    [[nodiscard]] InScript ScriptAt(int position, int from, int to) const;
    [[nodiscard]] int BreakBefore(int position, int lineStart) const;
    [[nodiscard]] bool MayBreakBefore(int position, int paragraphStart) const;
    // The advance of each character of a plain line, calling `visit(position, glyph, x, advance)`.
    template <typename Visit>
    void ForEachPlainGlyph(const Line& line, Visit visit) const;
    void DrawPlain(QPainter& painter, const Line& line, QPointF origin, const QTextLayout::FormatRange& selection,
                   int caret) const;
    [[nodiscard]] const Paragraph& ParagraphOf(int position) const;
    [[nodiscard]] const QTextLayout& NavigationLayout(const Paragraph& paragraph) const;
    [[nodiscard]] char32_t CodePointAt(int position, int& units) const;
    [[nodiscard]] int PreviousCodePoint(int position) const;

    const QString* m_text = nullptr;
    QFont m_plainFont, m_shapedFont;
    std::shared_ptr<TMemoGlyphs> m_glyphs;
    std::int64_t m_width = 0;  // in 1/64 pixel
    bool m_valid = false;
    std::vector<Paragraph> m_paragraphs;
    std::vector<Line> m_lines;
    mutable std::unique_ptr<QTextLayout> m_navigation;
    mutable const Paragraph* m_navigationParagraph = nullptr;
};

}  // namespace lorvane::qt
