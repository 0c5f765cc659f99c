/*
 * Declares the accessibility interface of the text box and the factory that makes it. One object
 * serves as both the widget interface and the text interface, and interface_cast hands out the
 * second. What it reports of the text comes from the box through Memo, so it has no fields and
 * keeps nothing between calls.
 */
#pragma once

#include <QAccessibleWidget>

namespace lorvane::qt {

class TMemo;

// What a screen reader reads of a text box: a read-only, multi-line text
// with its caret, selection and lines as they wrap on the screen.
class TMemoAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The interface works on `memo` without owning it.
    explicit TMemoAccessible(TMemo* memo);

    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] QString text(QAccessible::Text which) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The one selection has index 0; both offsets are 0 when there is none.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    // For lines, both offsets come back as -1 when no line stands before this one.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    // Brings the start into view; endIndex is not used.
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    [[nodiscard]] TMemo* Memo() const;
};

// Installed with QAccessible::installFactory: the interface of each TMemo.
QAccessibleInterface* TMemoAccessibleFactory(const QString& className, QObject* object);

}  // namespace lorvane::qt
