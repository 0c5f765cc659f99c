#pragma once

#include "qt/shell/NotifyEvent.h"
#include "qt/textbox/TMemoLayout.h"
#include "window/TextBoxText.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QElapsedTimer>

#include <string>
#include <string_view>

namespace lorvane {
class NarrowCodePage;
}

namespace lorvane::qt {

// A read-only, multi-line text box that holds narrow text and shows it
// through the narrow code page. The user can move the caret, select and copy.
//
// It lays out its text itself (TMemoLayout): only the lines in view are
// shaped, and a box that is hidden lays out nothing until it is shown.
class TMemo : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent = nullptr);

    // Set before any text: the box shows its narrow text through it.
    void SetCodePage(const NarrowCodePage& codePage) { m_codePage = &codePage; }

    [[nodiscard]] const std::string& Text() const { return m_text.Value(); }

    // A value equal to the current text changes nothing. Any other value is
    // taken up to its first zero character and raises OnChange once, before
    // this returns (window::TextBoxText).
    void SetText(std::string_view value);

    // Puts the caret after the last character, selects nothing and brings the
    // end of the text into view; a hidden box does so when it is shown.
    void CaretToEnd();

    // Gives the box the tooltip background of the desktop's palette.
    void UseInfoBackground();

    shell::NotifyEvent OnChange;

    // What the box shows: its text in Unicode, each CR LF as one LF. Caret
    // and selection positions count its UTF-16 units.
    [[nodiscard]] const QString& ShownText() const { return m_shown; }
    [[nodiscard]] int CaretPosition() const { return m_caret; }
    [[nodiscard]] int AnchorPosition() const { return m_anchor; }
    [[nodiscard]] bool HasSelection() const { return m_anchor != m_caret; }
    [[nodiscard]] QString SelectedText() const;

    // Selects from `anchor` to `caret`, the caret at `caret`, without scrolling.
    void Select(int anchor, int caret);
    void SelectAll();
    // Puts the selected text on the clipboard.
    void Copy();

    // In viewport coordinates: the caret, a character's cell, the caret
    // position nearest to a point and the character under it.
    [[nodiscard]] QRect CaretRect();
    [[nodiscard]] QRect CharacterRect(int position);
    [[nodiscard]] int PositionAt(QPointF point, bool onCharacter = false);
    // The start and end of the line on the screen that holds `position`,
    // and the start of the line after it (the end of the text after the last).
    [[nodiscard]] std::pair<int, int> LineAround(int position);
    [[nodiscard]] int NextLineStart(int position);
    // Scrolls as little as needed to bring `position` into view.
    void ScrollTo(int position);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Unit { Character, Word, Paragraph };
    enum class Move {
        NextCharacter, PreviousCharacter, NextWord, PreviousWord, NextLine, PreviousLine, NextPage, PreviousPage,
        StartOfLine, EndOfLine, StartOfParagraph, EndOfParagraph, StartOfText, EndOfText
    };

    void SetColours(const QColor& background);
    void EnsureLayout();
    void UpdateScrollRange();
    [[nodiscard]] qreal AvailableHeight() const;
    [[nodiscard]] int TopLineShowing(int line) const;
    void ScrollToLine(int line);
    [[nodiscard]] bool Navigate(const QKeyEvent& event);
    [[nodiscard]] int Moved(Move move, bool select);
    [[nodiscard]] int VerticallyMoved(int lines, bool scroll);
    [[nodiscard]] std::pair<int, int> UnitAround(int position, Unit unit);
    void ExtendSelectionTo(QPointF point);
    void StartDrag();
    void OfferSelection() const;

    const NarrowCodePage* m_codePage = nullptr;
    window::TextBoxText m_text;
    QString m_shown;
    TMemoLayout m_layout;
    bool m_fontsValid = false;
    int m_anchor = 0, m_caret = 0;
    qreal m_preferredX = -1;
    // The first character in view, kept when the lines are made anew.
    int m_topPosition = 0;
    bool m_atEnd = false;
    bool m_revealCaret = false;

    Unit m_unit = Unit::Character;
    std::pair<int, int> m_unitRange;
    bool m_selecting = false;
    bool m_mightDrag = false;
    QPointF m_pressPoint;
    QElapsedTimer m_sinceDoubleClick;
    QBasicTimer m_autoScroll;
};

}  // namespace lorvane::qt
