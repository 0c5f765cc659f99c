#pragma once

#include "qt/shell/NotifyEvent.h"

#include <QTabBar>
#include <QWidget>

class QStackedWidget;

namespace lorvane::qt {

// Tabs drawn as flat buttons: the active one pressed in, the others flat.
class TFlatTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit TFlatTabBar(QWidget* parent = nullptr);

    // Multiplies the room around the captions and between the tabs.
    void Scale(int numerator, int denominator);

protected:
    [[nodiscard]] QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_captionPadding = 12;
    int m_tabGap = 3;
};

// Pages under a single row of flat-button tabs, with no frame around the
// page area. Only the user changes the page; OnChange follows each change.
class TPageControl : public QWidget {
    Q_OBJECT

public:
    explicit TPageControl(QWidget* parent = nullptr);

    // Adds `page` as the last page; its window title is the tab's caption.
    void AddPage(QWidget* page);

    // The tool tip of `page`'s tab, which is also the tab's accessible description.
    void SetPageToolTip(QWidget* page, const QString& text);

    [[nodiscard]] int ActivePageIndex() const;
    [[nodiscard]] QWidget* ActivePage() const;
    [[nodiscard]] TFlatTabBar* Tabs() const { return m_tabs; }

    // Multiplies the stored metrics of the tab row and the page margins.
    void Scale(int numerator, int denominator);

    shell::NotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PageChosen(int index);
    void PlaceChildren();

    TFlatTabBar* m_tabs;
    QStackedWidget* m_pages;
    int m_tabRowHeight = 27;
    int m_tabTop = 2;
    int m_margin = 4;
};

}  // namespace lorvane::qt
