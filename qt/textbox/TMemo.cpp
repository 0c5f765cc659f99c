/*
 * Shows read-only text in a scroll area, with a caret, a selection, keyboard and mouse handling,
 * dragging out and accessibility events. SetText decodes narrow bytes into m_shown, and the
 * anchor, the caret and the line starts are indexes into that string, not into the bytes.
 * EnsureLayout brings the lines in m_layout up to date before painting, hit testing and caret
 * movement. The vertical scroll bar counts lines: its value is the index of the top line in view.
 * Outside SetText, the selection changes through Select, which repaints and tells accessibility
 * clients.
 */
#include "qt/textbox/TMemo.h"

#include "core/NarrowCodePage.h"
#include "qt/textbox/TMemoAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cassert>

namespace lorvane::qt {

namespace {

// Between the frame and the text, on every side.
constexpr int Margin = 4;
// In milliseconds, so a held mouse scrolls about 20 lines a second.
constexpr int AutoScrollInterval = 50;

}  // namespace

TMemo::TMemo(QWidget* parent) : QAbstractScrollArea(parent)
{
    // A static initialiser runs once, so the factory is installed once however many boxes are
    // built.
    static const bool accessible = (QAccessible::installFactory(&TMemoAccessibleFactory), true);
    Q_UNUSED(accessible);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // With the bar always there, the width for the text does not depend on how many lines it
    // makes; otherwise wrapping could show the bar, and the bar change the wrapping.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(1);
    // Opaque, so that a change of the scroll bar repaints the bar alone and not the frame under it.
    verticalScrollBar()->setAutoFillBackground(true);
    SetColours(QApplication::palette().color(QPalette::Base));
    m_layout.SetText(m_shown);
}

void TMemo::SetText(std::string_view value)
{
    // When Set answers false the call ends here: caret, selection and scroll position stay as they
    // are and OnChange is not raised.
    if (!m_text.Set(value)) return;
    assert(m_codePage);
    const std::u16string wide = m_codePage->ToWide(m_text.Value());
    QString shown = QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
    // A line break counts as one position: "a\r\nb" becomes three characters. A lone \r stays in
    // the text.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The old text is kept only when an accessibility client needs it for the update event below.
    const QString previous = QAccessible::isActive() ? m_shown : QString();
    m_shown = std::move(shown);
    m_layout.SetText(m_shown);
    // The old positions may lie beyond the new text, so they are reset before EnsureLayout uses
    // them to restore the view.
    m_anchor = m_caret = 0;
    m_topPosition = 0;
    m_atEnd = false;
    m_revealCaret = false;
    m_preferredX = -1;
    m_selecting = m_mightDrag = false;
    if (isVisible()) EnsureLayout();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent update(this, 0, previous, m_shown);
        QAccessible::updateAccessibility(&update);
    }
    // Raised last, so a handler finds the new text, caret and layout state in place.
    if (OnChange) OnChange(this);
}

void TMemo::CaretToEnd()
{
    const window::Selection end = window::CaretToEnd(static_cast<std::size_t>(m_shown.size()));
    Select(static_cast<int>(end.start), static_cast<int>(end.end));
    // A hidden box may have no lines yet, so the scrolling is left to EnsureLayout or showEvent,
    // whichever first finds the flag set in a visible box.
    if (!isVisible()) {
        m_revealCaret = true;
        return;
    }
    ScrollTo(static_cast<int>(end.end));
}

void TMemo::UseInfoBackground() { SetColours(QApplication::palette().color(QPalette::ToolTipBase)); }

// The selection shows only while the box has the keyboard focus.
void TMemo::SetColours(const QColor& background)
{
    QPalette colours = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, QPalette::Base, background);
    // The inactive group paints selected text just like unselected text. paintEvent chooses the
    // group by the box's own focus, so the selection disappears but is not lost.
    colours.setColor(QPalette::Inactive, QPalette::Highlight, background);
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, colours.color(QPalette::Inactive, QPalette::Text));
    setPalette(colours);
}

QString TMemo::SelectedText() const
{
    // The anchor may lie after the caret: anchor 7 and caret 3 give the four characters from 3.
    const int start = std::min(m_anchor, m_caret);
    return m_shown.mid(start, std::abs(m_caret - m_anchor));
}

// Out-of-range positions are clamped to the text. It neither scrolls nor offers the primary
// selection; callers do that where they want it.
void TMemo::Select(int anchor, int caret)
{
    const int end = static_cast<int>(m_shown.size());
    anchor = std::clamp(anchor, 0, end);
    caret = std::clamp(caret, 0, end);
    if (anchor == m_anchor && caret == m_caret) return;
    const bool caretMoved = caret != m_caret;
    // Must be worked out before the members are overwritten: HasSelection() still speaks of the
    // old selection, so collapsing 3..7 to 5 counts as a selection change and not as a mere caret
    // move.
    const bool selectionChanged = HasSelection() || anchor != caret;
    m_anchor = anchor;
    m_caret = caret;
    viewport()->update();
    if (!QAccessible::isActive()) return;
    if (selectionChanged) {
        QAccessibleTextSelectionEvent selection(this, std::min(anchor, caret), std::max(anchor, caret));
        selection.setCursorPosition(caret);
        QAccessible::updateAccessibility(&selection);
    } else if (caretMoved) {
        QAccessibleTextCursorEvent cursor(this, caret);
        QAccessible::updateAccessibility(&cursor);
    }
}

void TMemo::SelectAll()
{
    Select(0, static_cast<int>(m_shown.size()));
    OfferSelection();
}

void TMemo::Copy()
{
    if (HasSelection()) QGuiApplication::clipboard()->setText(SelectedText());
}

// On X11 the selection is also the primary selection, for a middle click elsewhere.
void TMemo::OfferSelection() const
{
    // Called when a selection is finished, not from Select, so dragging the mouse does not replace
    // the primary selection at every step. An empty selection leaves the earlier one in place.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (HasSelection() && clipboard->supportsSelection()) clipboard->setText(SelectedText(), QClipboard::Selection);
}

// The lines are made only when they are needed: for a box in view, at once
// when its text or width changes; for a hidden one, when it is shown.
void TMemo::EnsureLayout()
{
    if (!m_fontsValid) {
        m_layout.SetFont(font());
        m_fontsValid = true;
    }
    // Passed on at every call; IsValid() then tells whether the lines have to be made again.
    m_layout.SetWidth(viewport()->width() - 2 * Margin);
    if (m_layout.IsValid()) return;
    m_layout.Update();
    // Copied first because setting the range can move the scroll bar, and scrollContentsBy then
    // overwrites both members. The view is restored by text position, since the same line index
    // can show other text after rewrapping.
    const int topPosition = m_topPosition;
    const bool atEnd = m_atEnd;
    UpdateScrollRange();
    QScrollBar* scrollBar = verticalScrollBar();
    scrollBar->setValue(atEnd ? scrollBar->maximum() : m_layout.LineOf(topPosition));
    // The flag is cleared before ScrollTo because that calls this method again.
    if (m_revealCaret && isVisible()) {
        m_revealCaret = false;
        ScrollTo(m_caret);
    }
}

qreal TMemo::AvailableHeight() const { return viewport()->height() - 2 * Margin; }

// The first line to show so that `line` is the last one in full view.
int TMemo::TopLineShowing(int line) const
{
    const qreal bottom = m_layout.LineAt(line).top + m_layout.LineAt(line).height;
    int top = line;
    while (top > 0 && bottom - m_layout.LineAt(top - 1).top <= AvailableHeight()) --top;
    return top;
}

// A box that showed its end goes on showing it.
void TMemo::UpdateScrollRange()
{
    QScrollBar* scrollBar = verticalScrollBar();
    // Copied because setRange can change the value and, through scrollContentsBy, m_atEnd.
    const bool atEnd = m_atEnd;
    // The maximum is the top line that brings the last line into full view, so the box cannot
    // scroll past its end. This and the next line rely on the layout having at least one line.
    scrollBar->setRange(0, TopLineShowing(m_layout.LineCount() - 1));
    const qreal lineHeight = m_layout.LineAt(0).height;
    // A page is the number of whole lines that fit, 5 for a height of 100 and lines of 20. The
    // inner limit avoids dividing by zero, the outer one keeps a very low box scrollable by page.
    scrollBar->setPageStep(std::max(1, int(AvailableHeight() / std::max(lineHeight, qreal(1)))));
    if (atEnd) scrollBar->setValue(scrollBar->maximum());
}

void TMemo::ScrollToLine(int line)
{
    // Moves the view as little as possible: a line above it becomes the top line, a line below it
    // becomes the last one in full view, and a line already in view changes nothing.
    QScrollBar* scrollBar = verticalScrollBar();
    if (line < scrollBar->value())
        scrollBar->setValue(line);
    else if (TopLineShowing(line) > scrollBar->value())
        scrollBar->setValue(TopLineShowing(line));
}

void TMemo::ScrollTo(int position)
{
    EnsureLayout();
    ScrollToLine(m_layout.LineOf(position));
}

void TMemo::scrollContentsBy(int, int)
{
    const QScrollBar* scrollBar = verticalScrollBar();
    // A value beyond the last line has no start to remember.
    if (scrollBar->value() >= m_layout.LineCount()) return;
    // Remembers the top line by its text position, which stays meaningful when the lines are made
    // anew.
    m_topPosition = m_layout.LineAt(scrollBar->value()).start;
    // A maximum of 0 means that the whole text fits. That does not count as being at the end, so a
    // box made narrower later still shows its beginning.
    m_atEnd = scrollBar->maximum() > 0 && scrollBar->value() == scrollBar->maximum();
    viewport()->update();
}

void TMemo::paintEvent(QPaintEvent* event)
{
    EnsureLayout();
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    QTextLayout::FormatRange selection{std::min(m_anchor, m_caret), std::abs(m_caret - m_anchor), {}};
    selection.format.setBackground(palette().brush(group, QPalette::Highlight));
    selection.format.setForeground(palette().brush(group, QPalette::HighlightedText));
    // A read-only box shows its caret while it has the focus, without blinking.
    const int caret = hasFocus() ? m_caret : -1;
    const int top = verticalScrollBar()->value();
    // Maps layout heights to the viewport, with the top line just below the margin: if that line
    // starts at 200 the offset is -196, and a line at 220 is painted at 24.
    const qreal offset = Margin - m_layout.LineAt(top).top;
    const QRect dirty = event->rect();
    int first = -1, last = -1;
    // Narrows the work to the lines that touch the dirty rectangle. QRect::bottom() is the last
    // row inside it, hence the + 1.
    for (int line = top; line < m_layout.LineCount(); ++line) {
        const TMemoLayout::Line& shown = m_layout.LineAt(line);
        const qreal y = offset + shown.top;
        if (y >= std::min(dirty.bottom() + 1, viewport()->height())) break;
        if (y + shown.height <= dirty.top()) continue;
        if (first < 0) first = line;
        last = line;
    }
    if (first >= 0)
        m_layout.Draw(painter, first, last, QPointF(Margin, offset + m_layout.LineAt(first).top), selection, caret);
}

void TMemo::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (!isVisible()) return;
    EnsureLayout();
    // Needed even when EnsureLayout had nothing to do: a change of height alone leaves the lines
    // valid but alters the page step and the maximum.
    UpdateScrollRange();
}

void TMemo::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    EnsureLayout();
    // EnsureLayout handles the flag only when it makes the lines anew; if they were still valid,
    // the caret is brought into view here.
    if (m_revealCaret) {
        m_revealCaret = false;
        ScrollTo(m_caret);
    }
}

void TMemo::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    // Only marks the font as stale; EnsureLayout hands it to the layout when lines are next
    // needed.
    m_fontsValid = false;
    if (isVisible()) EnsureLayout();
    viewport()->update();
}

void TMemo::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The caret and the selection colours depend on the focus, so gaining or losing it needs a
    // repaint.
    viewport()->update();
}

void TMemo::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// Copy and select all stay with the box, whatever shortcuts the window has.
bool TMemo::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            // Accepting the override makes Qt deliver the keys as an ordinary key press, which
            // keyPressEvent handles, instead of triggering a shortcut.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

// Keys that neither copy, select nor move (typing, Tab, Ctrl+Tab) go on to
// the parent: the box is read-only.
void TMemo::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (!Navigate(*event)) {
        event->ignore();
    }
}

bool TMemo::Navigate(const QKeyEvent& event)
{
    struct KeyMove {
        QKeySequence::StandardKey move, select;
        Move op;
    };
    // Standard keys leave the actual combinations to the platform. Each move is paired with the
    // variant that extends the selection.
    static const KeyMove moves[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Move::NextCharacter},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Move::PreviousCharacter},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Move::NextWord},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Move::PreviousWord},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Move::NextLine},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Move::PreviousLine},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Move::NextPage},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Move::PreviousPage},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Move::StartOfLine},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Move::EndOfLine},
        {QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock, Move::StartOfParagraph},
        {QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock, Move::EndOfParagraph},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Move::StartOfText},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Move::EndOfText},
    };
    for (const KeyMove& entry : moves) {
        const bool select = event.matches(entry.select);
        if (!select && !event.matches(entry.move)) continue;
        EnsureLayout();
        const bool vertical = entry.op == Move::NextLine || entry.op == Move::PreviousLine ||
                              entry.op == Move::NextPage || entry.op == Move::PreviousPage;
        // Only a run of vertical moves keeps the remembered x, so going down through a short line
        // returns to the old column in the next long one.
        if (!vertical) m_preferredX = -1;
        const int caret = Moved(entry.op, select);
        // Without selecting, the anchor follows the caret, which clears the selection.
        Select(select ? m_anchor : caret, caret);
        // Runs even if the caret stayed put, so a key press brings a caret that was scrolled away
        // back into view.
        ScrollTo(m_caret);
        if (select) OfferSelection();
        return true;
    }
    return false;
}

// Where `move` takes the caret. Left and right follow the paragraph's
// direction; without Shift, they first close a selection at its edge.
int TMemo::Moved(Move move, bool select)
{
    const bool rightToLeft = m_layout.IsRightToLeft(m_caret);
    const int start = std::min(m_anchor, m_caret), end = std::max(m_anchor, m_caret);
    const int line = m_layout.LineOf(m_caret);
    const TMemoLayout::Line& shown = m_layout.LineAt(line);
    switch (move) {
    case Move::NextCharacter:
    case Move::PreviousCharacter: {
        // The direction flips in a right-to-left paragraph: there NextCharacter goes back in the
        // text. With 3..7 selected and no Shift, forward goes to 7 and back to 3.
        const bool forward = (move == Move::NextCharacter) != rightToLeft;
        if (HasSelection() && !select) return forward ? end : start;
        return forward ? m_layout.NextPosition(m_caret, QTextLayout::SkipCharacters)
                       : m_layout.PreviousPosition(m_caret, QTextLayout::SkipCharacters);
    }
    case Move::NextWord:
    case Move::PreviousWord:
        return (move == Move::NextWord) != rightToLeft ? m_layout.NextPosition(m_caret, QTextLayout::SkipWords)
                                                       : m_layout.PreviousPosition(m_caret, QTextLayout::SkipWords);
    case Move::NextLine: return VerticallyMoved(1, false);
    case Move::PreviousLine: return VerticallyMoved(-1, false);
    case Move::NextPage: return VerticallyMoved(verticalScrollBar()->pageStep(), true);
    case Move::PreviousPage: return VerticallyMoved(-verticalScrollBar()->pageStep(), true);
    case Move::StartOfLine: return shown.start;
    // For a wrapped line that starts at 10 with length 6 and ends in a space, the caret goes to
    // 15; 16 would be the start of the next line.
    case Move::EndOfLine:
        // A wrapped line ends before the space it broke at.
        if (!m_layout.IsLastLineOfParagraph(line) && shown.length > 0 && m_shown[shown.start + shown.length - 1] == u' ')
            return shown.start + shown.length - 1;
        return shown.start + shown.length;
    case Move::StartOfParagraph: return UnitAround(m_caret, Unit::Paragraph).first;
    case Move::EndOfParagraph: return UnitAround(m_caret, Unit::Paragraph).second;
    case Move::StartOfText: return 0;
    case Move::EndOfText: return static_cast<int>(m_shown.size());
    }
    return m_caret;
}

// Up and down keep the caret's place across the line, as near as the lines
// allow; a page up or down scrolls the view with the caret.
int TMemo::VerticallyMoved(int lines, bool scroll)
{
    const int line = m_layout.LineOf(m_caret);
    const int target = std::clamp(line + lines, 0, m_layout.LineCount() - 1);
    if (target == line) return m_caret;
    // A negative value means that no x is remembered; the first vertical move of a run sets it.
    if (m_preferredX < 0) m_preferredX = m_layout.CaretX(m_caret);
    if (scroll) verticalScrollBar()->setValue(verticalScrollBar()->value() + (target - line));
    return m_layout.PositionAt(target, m_preferredX);
}

// Gives the start and the end, end not included, of the unit at a position. A character unit is
// empty, and a paragraph leaves out its separators.
std::pair<int, int> TMemo::UnitAround(int position, Unit unit)
{
    if (unit == Unit::Character) return {position, position};
    int start = position, end = position;
    const auto separator = [&](int at) {
        const QChar c = m_shown[at];
        return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
    };
    while (start > 0 && !separator(start - 1)) --start;
    while (end < m_shown.size() && !separator(end)) ++end;
    if (unit == Unit::Paragraph) return {start, end};
    // The finder sees just this paragraph, so its positions count from the paragraph's start.
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, m_shown.constData() + start, end - start);
    words.setPosition(position - start);
    // In "foo bar", position 5 lies inside "bar" and gives 4..7. Position 3, right behind "foo",
    // is a boundary but not the start of a word, so it serves as the end and gives 0..3.
    const int after = words.isAtBoundary() && !(words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                          ? int(words.position())
                          : int(words.toNextBoundary());
    // The search for the end may have moved the finder, so it is put back first.
    words.setPosition(position - start);
    const int before = words.isAtBoundary() && (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                           ? int(words.position())
                           : int(words.toPreviousBoundary());
    // The finder answers -1 when it has no further boundary; the paragraph's own edges then take
    // its place.
    return {start + std::max(before, 0), start + (after < 0 ? end - start : after)};
}

void TMemo::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return event->ignore();
    const int position = PositionAt(event->position());
    m_preferredX = -1;
    m_pressPoint = event->position();
    // Qt has no triple-click event, so a press soon enough after a double click counts as one. The
    // timer is invalidated right after, which makes a fourth press an ordinary one.
    const bool tripleClick = m_sinceDoubleClick.isValid() &&
                             m_sinceDoubleClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
    m_sinceDoubleClick.invalidate();
    const int start = std::min(m_anchor, m_caret), end = std::max(m_anchor, m_caret);
    if (tripleClick) {
        m_unit = Unit::Paragraph;
        m_unitRange = UnitAround(position, m_unit);
        Select(m_unitRange.first, m_unitRange.second);
    } else if (event->modifiers() & Qt::ShiftModifier) {
        m_unit = Unit::Character;
        Select(m_anchor, position);
    } else if (HasSelection() && position >= start && position < end) {
        // A press on the selection may begin a drag or be a plain click, so the selection stays
        // until the mouse moves far enough or the button is released.
        m_mightDrag = true;
        return;
    } else {
        m_unit = Unit::Character;
        Select(position, position);
    }
    m_selecting = true;
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return event->ignore();
    m_mightDrag = false;
    m_unit = Unit::Word;
    // The range is kept so that dragging on in either direction leaves the first word selected.
    m_unitRange = UnitAround(PositionAt(event->position()), m_unit);
    Select(m_unitRange.first, m_unitRange.second);
    m_selecting = true;
    m_sinceDoubleClick.start();
}

void TMemo::mouseMoveEvent(QMouseEvent* event)
{
    if (m_mightDrag) {
        if ((event->position() - m_pressPoint).manhattanLength() > QApplication::startDragDistance()) {
            // Cleared before the drag starts, as exec returns only when the drag is over; later
            // moves then do not start another.
            m_mightDrag = false;
            StartDrag();
        }
        return;
    }
    if (!m_selecting || !(event->buttons() & Qt::LeftButton)) return;
    ExtendSelectionTo(event->position());
    const bool outside = event->position().y() < 0 || event->position().y() >= viewport()->height();
    // A mouse held still outside sends no move events, so a timer carries on the scrolling. It is
    // not restarted while active, since constant movement would keep putting off its next tick.
    if (outside && !m_autoScroll.isActive())
        m_autoScroll.start(AutoScrollInterval, this);
    else if (!outside)
        m_autoScroll.stop();
}

void TMemo::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return event->ignore();
    m_autoScroll.stop();
    // Still set means that no drag came of the press on the selection: it was a click, so the
    // caret goes there and the selection is dropped.
    if (m_mightDrag) {
        m_mightDrag = false;
        const int position = PositionAt(event->position());
        Select(position, position);
    }
    m_selecting = false;
    OfferSelection();
}

void TMemo::ExtendSelectionTo(QPointF point)
{
    const int position = PositionAt(point);
    // With "two" (4..7) double-clicked in "one two three", dragging to position 1 selects from 7
    // back to 0, and dragging to 10 selects 4..13. The anchor changes sides so that "two" stays
    // selected.
    const auto [unitStart, unitEnd] = UnitAround(position, m_unit);
    if (m_unit == Unit::Character)
        Select(m_anchor, position);
    else if (position < m_unitRange.first)
        Select(m_unitRange.second, unitStart);
    else
        Select(m_unitRange.first, std::max(unitEnd, m_unitRange.second));
}

// While the mouse is held above or below the box, it scrolls a line at a time.
void TMemo::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_autoScroll.timerId()) return QAbstractScrollArea::timerEvent(event);
    // Reads the pointer afresh, since it need not have moved since the last event.
    const QPointF pointer = viewport()->mapFromGlobal(QCursor::pos());
    QScrollBar* scrollBar = verticalScrollBar();
    scrollBar->setValue(scrollBar->value() + (pointer.y() < 0 ? -1 : 1));
    // Scrolling has put other text under the pointer, so the selection must follow.
    ExtendSelectionTo(pointer);
}

void TMemo::StartDrag()
{
    auto* data = new QMimeData;
    data->setText(SelectedText());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // Offers copying alone, as a read-only box cannot give its text away by a move. The drag owns
    // the data set on it.
    drag->exec(Qt::CopyAction);
}

void TMemo::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("&Copy"), this, &TMemo::Copy);
    // Makes the menu show the keys; while no menu is open, keyPressEvent handles them.
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(HasSelection());
    menu.addSeparator();
    QAction* selectAll = menu.addAction(tr("Select All"), this, &TMemo::SelectAll);
    selectAll->setShortcut(QKeySequence::SelectAll);
    selectAll->setEnabled(!m_shown.isEmpty());
    menu.exec(event->globalPos());
}

int TMemo::PositionAt(QPointF point, bool onCharacter)
{
    EnsureLayout();
    // The reverse of paintEvent's offset: with the top line at 200, a point at 24 maps to 220 in
    // the layout.
    const qreal y = point.y() - Margin + m_layout.LineAt(verticalScrollBar()->value()).top;
    return m_layout.PositionAt(m_layout.LineAtY(y), point.x() - Margin, onCharacter);
}

QRect TMemo::CaretRect()
{
    EnsureLayout();
    const TMemoLayout::Line& line = m_layout.LineAt(m_layout.LineOf(m_caret));
    // In viewport coordinates, so a caret line scrolled off above the view gives a negative y.
    const qreal y = Margin + line.top - m_layout.LineAt(verticalScrollBar()->value()).top;
    return QRectF(Margin + m_layout.CaretX(m_caret), y, 1, line.height).toAlignedRect();
}

QRect TMemo::CharacterRect(int position)
{
    EnsureLayout();
    const int next = m_layout.NextPosition(position, QTextLayout::SkipCharacters);
    const TMemoLayout::Line& line = m_layout.LineAt(m_layout.LineOf(position));
    const qreal x = m_layout.CaretX(position);
    // When the next position lies on another line, as after a line break, its x says nothing about
    // this character, and the width is 0.
    const qreal width = next <= line.start + line.length ? std::abs(m_layout.CaretX(next) - x) : 0;
    const qreal y = Margin + line.top - m_layout.LineAt(verticalScrollBar()->value()).top;
    return QRectF(Margin + std::min(x, x + width), y, width, line.height).toAlignedRect();
}

std::pair<int, int> TMemo::LineAround(int position)
{
    EnsureLayout();
    const TMemoLayout::Line& line = m_layout.LineAt(m_layout.LineOf(position));
    // The length includes the space that a wrapped line broke at, unlike the place Move::EndOfLine
    // goes to.
    return {line.start, line.start + line.length};
}

int TMemo::NextLineStart(int position)
{
    EnsureLayout();
    const int line = m_layout.LineOf(position);
    // On the last line the answer is the end of the text.
    return line + 1 < m_layout.LineCount() ? m_layout.LineAt(line + 1).start : static_cast<int>(m_shown.size());
}

}  // namespace lorvane::qt
