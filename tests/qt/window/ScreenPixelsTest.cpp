// Qt's units and a screen's own pixels: the pixels Qt gives a window's
// rectangle in its units (as measured under X11), and the rectangle in
// units that comes nearest a rectangle in pixels and stays within an area.

#include "qt/window/ScreenPixels.h"
#include "tests/qt/QtTestMain.h"

#include <QTest>

using lorvane::qt::ScreenPixels;

class ScreenPixelsTest : public QObject {
    Q_OBJECT

private slots:
    void toPixelsRoundsAsQtDoes_data();
    void toPixelsRoundsAsQtDoes();
    void toUnitsComesNearestAndStaysWithin_data();
    void toUnitsComesNearestAndStaysWithin();
};

void ScreenPixelsTest::toPixelsRoundsAsQtDoes_data()
{
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("units");
    QTest::addColumn<QRect>("pixels");
    // Position and size are scaled and rounded separately. At 1.5 a width of 351 gives 526.5,
    // which rounds up to 527, and an x of 393 gives 589.5, hence 590.
    QTest::newRow("one pixel a unit") << QPoint() << 1.0 << QRect(589, 331, 351, 250) << QRect(589, 331, 351, 250);
    QTest::newRow("two pixels a unit") << QPoint() << 2.0 << QRect(294, 186, 351, 229) << QRect(588, 372, 702, 458);
    QTest::newRow("halves round up") << QPoint() << 1.5 << QRect(392, 220, 351, 225) << QRect(588, 330, 527, 338);
    QTest::newRow("odd units") << QPoint() << 1.5 << QRect(393, 221, 350, 226) << QRect(590, 332, 525, 339);
    // Only the distance from the screen's origin is scaled: 1280 + (1574 - 1280) x 2 = 1868.
    QTest::newRow("second screen") << QPoint(1280, 0) << 2.0 << QRect(1574, 165, 351, 250)
                                   << QRect(1868, 330, 702, 500);
}

void ScreenPixelsTest::toPixelsRoundsAsQtDoes()
{
    QFETCH(QPoint, origin);
    QFETCH(qreal, ratio);
    QFETCH(QRect, units);
    QFETCH(QRect, pixels);
    QCOMPARE(ScreenPixels(origin, ratio).ToPixels(units), pixels);
}

// The client areas that the window's stored bounds leave inside openbox's and
// metacity's frames, on screens of 1280 x 800 and 1920 x 1080.
void ScreenPixelsTest::toUnitsComesNearestAndStaysWithin_data()
{
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<QRect>("within");
    QTest::addColumn<QRect>("units");
    QTest::newRow("every pixel reached") << QPoint() << 1.0 << QRect(590, 363, 700, 463) << QRect(1, 32, 1918, 1043)
                                         << QRect(590, 363, 700, 463);
    // 589 lies midway between 588 and 590, and the lower unit is taken: 294. The height of 459
    // likewise becomes 229 units, or 458 pixels.
    QTest::newRow("odd pixels between units") << QPoint() << 2.0 << QRect(589, 372, 702, 459)
                                              << QRect(0, 41, 1920, 1039) << QRect(294, 186, 351, 229);
    // Units 392 and 393 give pixels 588 and 590, both one away from 589, so the lower one is taken
    // again.
    QTest::newRow("half units") << QPoint() << 1.5 << QRect(589, 331, 527, 375) << QRect(0, 0, 1920, 1080)
                                << QRect(392, 220, 351, 250);
    // The area ends at 1 + 1278 = 1279. Unit 290 would put the right edge at 580 + 700 = 1280, so
    // only 289 will do.
    QTest::newRow("the other nearest unit leaves the area") << QPoint() << 2.0 << QRect(579, 332, 700, 463)
                                                     << QRect(1, 32, 1278, 763) << QRect(289, 166, 350, 231);
    // Unit 193 is nearest at pixel 579, but the area starts at 580, so x moves on to 194, pixel
    // 582.
    QTest::newRow("the nearest unit is outside the area") << QPoint() << 3.0 << QRect(580, 400, 300, 300)
                                                 << QRect(580, 0, 1000, 1000) << QRect(194, 133, 100, 100);
    // The left edge can start no earlier than pixel 2. A width of 639 units would then end at
    // 1280, past 1279, so it drops to 638.
    QTest::newRow("filling an area that starts between units")
        << QPoint() << 2.0 << QRect(1, 32, 1278, 763) << QRect(1, 32, 1278, 763) << QRect(1, 16, 638, 381);
    // The offset from the origin is halved: (1869 - 1280) / 2 = 294.5, taken as 294, and 1280 +
    // 294 = 1574.
    QTest::newRow("second screen") << QPoint(1280, 0) << 2.0 << QRect(1869, 331, 702, 500)
                                   << QRect(1280, 0, 1920, 1080) << QRect(1574, 165, 351, 250);
}

void ScreenPixelsTest::toUnitsComesNearestAndStaysWithin()
{
    QFETCH(QPoint, origin);
    QFETCH(qreal, ratio);
    QFETCH(QRect, pixels);
    QFETCH(QRect, within);
    QFETCH(QRect, units);
    const ScreenPixels screen(origin, ratio);
    const QRect placed = screen.ToUnits(pixels, within);
    QCOMPARE(placed, units);
    // Converts the result back, so that a row whose expected units leave the area fails as well.
    QVERIFY(within.contains(screen.ToPixels(placed)));
}

LORVANE_QTEST_MAIN(ScreenPixelsTest)
#include "ScreenPixelsTest.moc"
