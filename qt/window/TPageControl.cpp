/*
 * Keeps a row of tabs and a stack of pages in step by index: AddPage appends to both, and a tab
 * change picks the page of the same number. A click and Ctrl+Tab both change the tab bar's current
 * index, whose signal leads to PageChosen and from there to OnChange. PlaceChildren lays the two
 * out from the stored metrics, on each resize and after Scale.
 */
#include "qt/window/TPageControl.h"

#include "qt/shell/Application.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <qdrawutil.h>

namespace lorvane::qt {

TFlatTabBar::TFlatTabBar(QWidget* parent) : QTabBar(parent)
{
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
    // A click on a tab focuses the row, so that the keys that pick a tab work next.
    setFocusPolicy(Qt::StrongFocus);
}

void TFlatTabBar::Scale(int numerator, int denominator)
{
    // Adding half the denominator rounds to nearest: a gap of 3 at 120/96 gives (360 + 48) / 96 =
    // 4. The results replace the stored values, so a second call scales on top of the first.
    const auto scale = [=](int v) { return (v * numerator + denominator / 2) / denominator; };
    m_captionPadding = scale(m_captionPadding);
    m_tabGap = scale(m_tabGap);
}

QSize TFlatTabBar::tabSizeHint(int index) const
{
    const QSize text = fontMetrics().size(Qt::TextSingleLine, tabText(index));
    return {text.width() + m_captionPadding, height() > 0 ? height() : text.height() + 8};
}

void TFlatTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    for (int i = 0; i < count(); ++i) {
        // The gap is cut from the tab's own right edge, so it is part of the width tabSizeHint
        // returns: of the 12 pixels of padding, 3 are gap.
        QRect r = tabRect(i).adjusted(0, 0, -m_tabGap, 0);
        const bool active = i == currentIndex();
        if (active) {
            painter.fillRect(r.adjusted(2, 2, -2, -2), colours.brush(QPalette::Midlight));
            qDrawWinPanel(&painter, r, colours, true);
            // Moved only after the panel is drawn, so that the caption and the focus frame shift
            // as if pressed while the panel stays.
            r.translate(1, 1);
        }
        painter.setPen(colours.color(QPalette::ButtonText));
        painter.drawText(r, Qt::AlignCenter, tabText(i));
        if (active && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = r.adjusted(3, 3, -4, -4);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}

TPageControl::TPageControl(QWidget* parent)
    : QWidget(parent), m_tabs(new TFlatTabBar(this)), m_pages(new QStackedWidget(this))
{
    m_pages->setFrameShape(QFrame::NoFrame);
    setFocusProxy(m_tabs);
    connect(m_tabs, &QTabBar::currentChanged, this, &TPageControl::PageChosen);
}

void TPageControl::AddPage(QWidget* page)
{
    // The first tab added becomes current and would signal it, running OnChange while the pages
    // are still being set up. The stack makes its first page current by itself, so both start at
    // index 0.
    const QSignalBlocker quiet(m_tabs);
    m_pages->addWidget(page);
    m_tabs->addTab(page->windowTitle());
}

void TPageControl::SetPageToolTip(QWidget* page, const QString& text)
{
    m_tabs->setTabToolTip(m_pages->indexOf(page), text);
}

int TPageControl::ActivePageIndex() const { return m_pages->currentIndex(); }

QWidget* TPageControl::ActivePage() const { return m_pages->currentWidget(); }

void TPageControl::Scale(int numerator, int denominator)
{
    const auto scale = [=](int v) { return (v * numerator + denominator / 2) / denominator; };
    m_tabRowHeight = scale(m_tabRowHeight);
    m_tabTop = scale(m_tabTop);
    m_margin = scale(m_margin);
    m_tabs->Scale(numerator, denominator);
    PlaceChildren();
}

// Ctrl+Tab and Ctrl+Shift+Tab reach here from the tab row and the shown page.
void TPageControl::keyPressEvent(QKeyEvent* event)
{
    const bool ctrlTab = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                         (event->modifiers() & Qt::ControlModifier);
    // Fewer than two tabs leave nothing to switch to, and the test also keeps a count of zero out
    // of the remainder below.
    if (!ctrlTab || m_tabs->count() < 2) return QWidget::keyPressEvent(event);
    const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    const int count = m_tabs->count();
    // Stepping back adds count - 1 so that the sum is not negative: with three tabs, back from 0
    // is (0 + 2) % 3 = 2.
    m_tabs->setCurrentIndex((m_tabs->currentIndex() + (back ? count - 1 : 1)) % count);
}

void TPageControl::resizeEvent(QResizeEvent*) { PlaceChildren(); }

void TPageControl::PlaceChildren()
{
    // At the designed metrics the tabs are 27 - 2 - 2 = 23 high and end 2 pixels above the pages.
    // qMax keeps sizes from going negative in a control smaller than its margins.
    m_tabs->setGeometry(m_margin, m_tabTop, qMax(0, width() - m_margin), m_tabRowHeight - m_tabTop - 2);
    m_pages->setGeometry(m_margin, m_tabRowHeight, qMax(0, width() - 2 * m_margin),
                         qMax(0, height() - m_tabRowHeight - m_margin));
}

// The page is shown, and the focus moved into it if it was in the page left,
// before OnChange runs.
void TPageControl::PageChosen(int index)
{
    m_pages->setCurrentIndex(index);
    shell::DispatchEvent(OnChange, this);
}

}  // namespace lorvane::qt
