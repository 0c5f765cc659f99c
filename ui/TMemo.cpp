/*
 * Keeps the narrow text as the value and derives the shown text from it through the code page, so
 * Text() gives the stored bytes and not what the widget displays.
 */
#include "ui/TMemo.h"

#include "core/NarrowCodePage.h"

#include <QApplication>
#include <QTextOption>

#include <cassert>

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setUndoRedoEnabled(false);
    SetColours(QApplication::palette().color(QPalette::Base));
}

void TMemo::SetText(std::string_view value)
{
    if (value == m_text) return;
    // The value "ab\0cd" is stored as "ab". The comparison above sees the uncut value, so passing
    // it again counts as a change.
    m_text.assign(value.substr(0, value.find('\0')));
    assert(m_codePage);
    const std::u16string wide = m_codePage->ToWide(m_text);
    QString shown = QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
    // Only the shown copy loses its carriage returns; m_text keeps them.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(shown);
    // Raised last, so that a handler finds both the stored and the shown text up to date.
    if (OnChange) OnChange(this);
}

void TMemo::CaretToEnd()
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TMemo::UseInfoBackground() { SetColours(QApplication::palette().color(QPalette::ToolTipBase)); }

// The selection shows only while the box has the keyboard focus.
void TMemo::SetColours(const QColor& background)
{
    QPalette colours = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, QPalette::Base, background);
    colours.setColor(QPalette::Inactive, QPalette::Highlight, background);
    // Selected text on a highlight of the background's colour stays readable only in the ordinary
    // text colour.
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, colours.color(QPalette::Inactive, QPalette::Text));
    setPalette(colours);
}
