/*
 * Paints a flat button from its present state at each repaint, and runs OnClick both for the
 * user's clicks and for calls from code.
 */
#include "qt/window/TSpeedButton.h"

#include "qt/shell/Application.h"

#include <QPainter>
#include <qdrawutil.h>

namespace lorvane::qt {

TSpeedButton::TSpeedButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Repaints the button when the pointer enters or leaves, which the raised edge in paintEvent
    // depends on.
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] { shell::DispatchEvent(OnClick, this); });
}

void TSpeedButton::Click()
{
    // Bypasses the clicked signal and DispatchEvent, so an exception from the handler reaches the
    // caller; an empty OnClick does nothing.
    if (OnClick) OnClick(this);
}

QSize TSpeedButton::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextHideMnemonic, this->text());
    return {text.width() + 8, text.height() + 6};
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    QRect caption = rect();
    if (isDown()) {
        qDrawShadeRect(&painter, rect(), colours, true, 1);
        caption.translate(1, 1);
    } else if (underMouse() && isEnabled()) {
        qDrawShadeRect(&painter, rect(), colours, false, 1);
    }
    // Naming the group keeps the caption's colour the same in an inactive window.
    painter.setPen(colours.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // The caption's "&&" is shown as one ampersand; a single '&' marks no access key.
    painter.drawText(caption, Qt::AlignCenter | Qt::TextHideMnemonic, text());
}

}  // namespace lorvane::qt
