#include "qt/window/ScreenPixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

#include <cstdlib>
#include <optional>

namespace lorvane::qt {

ScreenPixels::ScreenPixels(const QScreen& screen) : ScreenPixels(screen.geometry().topLeft(), screen.devicePixelRatio())
{
}

ScreenPixels::ScreenPixels(QPoint origin, qreal ratio) : m_origin(origin), m_ratio(ratio) {}

const QScreen& ScreenPixels::ScreenAt(QPoint point)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (ScreenPixels(*screen).ToPixels(screen->geometry()).contains(point)) return *screen;
    }
    return *QGuiApplication::primaryScreen();
}

QRect ScreenPixels::ToPixels(const QRect& units) const
{
    return {PixelAt(units.x(), m_origin.x()), PixelAt(units.y(), m_origin.y()), qRound(units.width() * m_ratio),
            qRound(units.height() * m_ratio)};
}

QSize ScreenPixels::ToPixels(QSize units) const { return units * m_ratio; }

QMargins ScreenPixels::ToPixels(const QMarginsF& units) const { return (units * m_ratio).toMargins(); }

QRect ScreenPixels::ToUnits(const QRect& pixels, const QRect& within) const
{
    const Span horizontal = ToUnits({pixels.x(), pixels.width()}, {within.x(), within.width()}, m_origin.x());
    const Span vertical = ToUnits({pixels.y(), pixels.height()}, {within.y(), within.height()}, m_origin.y());
    return {horizontal.start, vertical.start, horizontal.length, vertical.length};
}

int ScreenPixels::PixelAt(int unit, int origin) const { return origin + qRound((unit - origin) * m_ratio); }

// The longest length whose pixels do not exceed the span's, placed at the
// start nearest the span's of those that keep it within `within`. Where a
// unit is more than a pixel, a length that fills `within` may leave no such
// start: one unit shorter leaves room for one.
ScreenPixels::Span ScreenPixels::ToUnits(Span pixels, Span within, int origin) const
{
    for (int length = qCeil(pixels.length / m_ratio); length >= 0; --length) {
        const int lengthPixels = qRound(length * m_ratio);
        if (lengthPixels > pixels.length) continue;
        const int guess = origin + qFloor((pixels.start - origin) / m_ratio);
        std::optional<int> nearest;
        int nearestPixel = 0;
        for (int start = guess - 1; start <= guess + 2; ++start) {
            const int at = PixelAt(start, origin);
            if (at < within.start || at + lengthPixels > within.start + within.length) continue;
            if (nearest && std::abs(at - pixels.start) >= std::abs(nearestPixel - pixels.start)) continue;
            nearest = start;
            nearestPixel = at;
        }
        if (nearest) return {*nearest, length};
    }
    return {origin + qRound((pixels.start - origin) / m_ratio), 0};
}

}  // namespace lorvane::qt
