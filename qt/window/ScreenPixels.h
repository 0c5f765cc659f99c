#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QScreen;

namespace lorvane::qt {

// A screen's own pixels and Qt's units on it. Qt puts a window's point p at
// the pixel origin + (p − origin) × ratio and gives a length l the pixels
// l × ratio, each rounded to the nearest, where the origin is the screen's
// top-left corner, the same in both measures.
class ScreenPixels {
public:
    explicit ScreenPixels(const QScreen& screen);
    ScreenPixels(QPoint origin, qreal ratio);

    // The screen that holds `point` in its own pixels, else the primary one.
    [[nodiscard]] static const QScreen& ScreenAt(QPoint point);

    [[nodiscard]] QRect ToPixels(const QRect& units) const;
    [[nodiscard]] QSize ToPixels(QSize units) const;
    [[nodiscard]] QMargins ToPixels(const QMarginsF& units) const;

    // The rectangle in Qt's units that Qt puts nearest `pixels`: no larger
    // than it, and within `within`, which holds it.
    [[nodiscard]] QRect ToUnits(const QRect& pixels, const QRect& within) const;

private:
    struct Span {
        int start;
        int length;
    };

    [[nodiscard]] int PixelAt(int unit, int origin) const;
    [[nodiscard]] Span ToUnits(Span pixels, Span within, int origin) const;

    QPoint m_origin;
    qreal m_ratio;
};

}  // namespace lorvane::qt
