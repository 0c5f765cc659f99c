/*
 * Answers a screen reader's questions about a TMemo by asking the box afresh each time, so no copy
 * of its text, caret or selection can go stale here. Offsets pass through unchanged, since both
 * sides count UTF-16 units of ShownText. Questions about lines use the lines as wrapped on the
 * screen and come together in textAtOffset; other boundaries go to QAccessibleTextInterface.
 * Requests that change something end in Select or ScrollTo, which leave the text alone.
 */
#include "qt/textbox/TMemoAccessible.h"

#include "qt/textbox/TMemo.h"

#include <QFontInfo>

namespace lorvane::qt {

TMemoAccessible::TMemoAccessible(TMemo* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

// The cast holds because the constructor takes nothing but a TMemo.
TMemo* TMemoAccessible::Memo() const { return static_cast<TMemo*>(widget()); }

QAccessible::State TMemoAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString TMemoAccessible::text(QAccessible::Text which) const
{
    return which == QAccessible::Value ? Memo()->ShownText() : QAccessibleWidget::text(which);
}

// The pointer goes out as void*, so it must first be converted to the base asked for: the two
// bases lie at different addresses within the object.
void* TMemoAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TMemoAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Memo()->HasSelection()) return;
    *startOffset = std::min(Memo()->AnchorPosition(), Memo()->CaretPosition());
    *endOffset = std::max(Memo()->AnchorPosition(), Memo()->CaretPosition());
}

int TMemoAccessible::selectionCount() const { return Memo()->HasSelection() ? 1 : 0; }

// The box has one selection at most, so adding one replaces it.
void TMemoAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

// The caret stays where it is and the anchor moves to it.
void TMemoAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) Memo()->Select(Memo()->CaretPosition(), Memo()->CaretPosition());
}

// endOffset becomes the caret; an index other than 0 is ignored.
void TMemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0) Memo()->Select(startOffset, endOffset);
}

int TMemoAccessible::cursorPosition() const { return Memo()->CaretPosition(); }

void TMemoAccessible::setCursorPosition(int position) { Memo()->Select(position, position); }

QString TMemoAccessible::text(int startOffset, int endOffset) const
{
    return Memo()->ShownText().mid(startOffset, endOffset - startOffset);
}

// Lines are the lines on the screen; every other boundary is the text's own.
QString TMemoAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                          int* endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
    const int lineStart = Memo()->LineAround(offset).first;
    if (lineStart == 0) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // The unit just before this line's start belongs to the line above, be it a character or a
    // line feed.
    return textAtOffset(lineStart - 1, boundaryType, startOffset, endOffset);
}

QString TMemoAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
    const int next = Memo()->NextLineStart(offset);
    // A next start at the end of the text can still be a line: the empty one after a final line
    // feed. There is none to report only when the current line itself runs to the end.
    if (next >= characterCount() && Memo()->LineAround(offset).second >= characterCount()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return textAtOffset(next, boundaryType, startOffset, endOffset);
}

QString TMemoAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                      int* endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    // Both offsets must be written first, as the text is cut out by them.
    std::tie(*startOffset, *endOffset) = Memo()->LineAround(offset);
    return text(*startOffset, *endOffset);
}

int TMemoAccessible::characterCount() const { return static_cast<int>(Memo()->ShownText().size()); }

QRect TMemoAccessible::characterRect(int offset) const
{
    const QRect cell = Memo()->CharacterRect(offset);
    return QRect(Memo()->viewport()->mapToGlobal(cell.topLeft()), cell.size());
}

int TMemoAccessible::offsetAtPoint(const QPoint& point) const
{
    // True asks for the character under the point, not for the caret position nearest to it.
    return Memo()->PositionAt(Memo()->viewport()->mapFromGlobal(QPointF(point)), true);
}

void TMemoAccessible::scrollToSubstring(int startIndex, int) { Memo()->ScrollTo(startIndex); }

// One run of one font over the whole text.
QString TMemoAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    if (offset < 0 || offset >= characterCount()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = characterCount();
    const QFontInfo font(Memo()->font());
    // The backslash is escaped first; later on, its turn would double the ones added for the other
    // characters. A family named A,B becomes A\,B.
    QString family = font.family();
    for (const QChar special : {u'\\', u':', u',', u'=', u';', u'"'})
        family.replace(special, QStringLiteral("\\") + special);
    return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;"
                          "text-position:baseline;text-align:left;")
        .arg(family)
        .arg(font.pointSize())
        .arg(font.weight() > QFont::Normal ? QStringLiteral("bold") : QStringLiteral("normal"))
        .arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
}

QAccessibleInterface* TMemoAccessibleFactory(const QString& className, QObject* object)
{
    // Null leaves the object to the other factories.
    if (className != QLatin1String(TMemo::staticMetaObject.className())) return nullptr;
    return new TMemoAccessible(static_cast<TMemo*>(object));
}

}  // namespace lorvane::qt
