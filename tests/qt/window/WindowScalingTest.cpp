// The window at the resolution and on the screen that its test run gives it
// (see tests/CMakeLists.txt), with Qt's own scaling, without it, or rounded:
// every control is whole and in the designed proportions, in a window whose
// stored outer size is scaled alike and that opens whole on the screen at
// its stored place there.

#include "qt/window/ScreenPixels.h"
#include "qt/window/TPageControl.h"
#include "qt/window/TSpeedButton.h"
#include "tests/qt/QtTestMain.h"
#include "tests/qt/window/WindowFixture.h"

#include <QCheckBox>
#include <QFrame>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>

using namespace lorvane::qt;

class WindowScalingTest : public QObject {
    Q_OBJECT

private slots:
    void outerSizeFollowsTheResolution();
    void opensWholeAtItsPlaceOnTheScreen();
    void controlsKeepTheDesignedProportions_data();
    void controlsKeepTheDesignedProportions();
    void everyControlIsWhole();

private:
    // The window shown and given its stored outer bounds, with nothing around it.
    static void ShowUnframed(WindowFixture& fixture);
    // How much larger than designed the window is: its outer width against the stored 351.
    [[nodiscard]] static double Scale(const TfmMain& window);
};

void WindowScalingTest::ShowUnframed(WindowFixture& fixture)
{
    fixture.window.show();
    fixture.windowFrame.State(QMarginsF());
}

double WindowScalingTest::Scale(const TfmMain& window) { return window.width() / 351.0; }

void WindowScalingTest::outerSizeFollowsTheResolution()
{
    WindowFixture fixture;
    ShowUnframed(fixture);
    const TfmMain& w = fixture.window;
    const double scale = Scale(w);
    qInfo("%d logical dots per inch, scale %.3f, window %dx%d", w.logicalDpiY(), scale, w.width(), w.height());
    // The font's text height rounds, so the scale only nears the resolution's.
    QVERIFY2(std::abs(scale - w.logicalDpiY() / 96.0) <= 0.1 * scale, qPrintable(QString::number(scale)));
    QVERIFY(std::abs(w.height() - 250 * scale) <= 1);
}

// Unframed first and then framed as openbox frames it, in the screen's
// pixels, as a window manager's estimate and its real frame come. Where the
// stored bounds fit on the screen the window opens at their place and size,
// to the pixel where Qt's units reach them; elsewhere it moves in, no
// further than it takes.
void WindowScalingTest::opensWholeAtItsPlaceOnTheScreen()
{
    WindowFixture fixture;
    ShowUnframed(fixture);
    TfmMain& w = fixture.window;
    const QScreen& screen = *w.screen();
    const ScreenPixels pixels(screen);
    const QRect stored(QPoint(589, 331), pixels.ToPixels(w.size()));
    const QMargins frame(1, 32, 1, 5);
    fixture.windowFrame.State(QMarginsF(frame) / screen.devicePixelRatio());
    const QRect outer = pixels.ToPixels(w.geometry()).marginsAdded(frame);
    const QRect area = pixels.ToPixels(screen.availableGeometry());
    qInfo("ratio %.2f: outer %d,%d %dx%d on %dx%d", screen.devicePixelRatio(), outer.x(), outer.y(), outer.width(),
          outer.height(), area.width(), area.height());
    QVERIFY(area.contains(outer));
    const int slack = screen.devicePixelRatio() > 1 ? qCeil(screen.devicePixelRatio()) / 2 : 0;
    const auto near = [slack](int got, int wanted) { return std::abs(got - wanted) <= slack; };
    QVERIFY(near(outer.x(), std::min(stored.x(), area.right() + 1 - stored.width())));
    QVERIFY(near(outer.y(), std::min(stored.y(), area.bottom() + 1 - stored.height())));
    QVERIFY(near(outer.width(), stored.width()) && near(outer.height(), stored.height()));
}

void WindowScalingTest::controlsKeepTheDesignedProportions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("designed");
    QTest::newRow("Memo1") << "Memo1" << QRect(0, 0, 343, 89);
    QTest::newRow("PageControl1") << "PageControl1" << QRect(0, 89, 343, 111);
    QTest::newRow("Panel1") << "Panel1" << QRect(0, 200, 343, 23);
    QTest::newRow("Memo3") << "Memo3" << QRect(0, 0, 335, 80);
    QTest::newRow("Memo2") << "Memo2" << QRect(0, 0, 335, 80);
    QTest::newRow("CheckBox1") << "CheckBox1" << QRect(8, 4, 97, 17);
    QTest::newRow("CheckBox2") << "CheckBox2" << QRect(128, 4, 89, 17);
    QTest::newRow("SpeedButton1") << "SpeedButton1" << QRect(222, 2, 97, 18);
    QTest::newRow("SpeedButton2") << "SpeedButton2" << QRect(319, 2, 23, 18);
}

// Until the frame is known the client area has the layout's designed size,
// scaled: every control stands where the layout puts it, scaled alike, to
// the pixel at the designed resolution, within the rounding of a few scaled
// measures elsewhere.
void WindowScalingTest::controlsKeepTheDesignedProportions()
{
    QFETCH(QString, control);
    QFETCH(QRect, designed);
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    w.show();
    QCoreApplication::processEvents();
    const double scale = w.width() / 343.0;
    QVERIFY(std::abs(w.height() - 223 * scale) <= 1);
    if (control == QLatin1String("Memo2"))
        QTest::mouseClick(w.PageControl1->Tabs(), Qt::LeftButton, {}, w.PageControl1->Tabs()->tabRect(1).center());
    auto* widget = w.findChild<QWidget*>(control);
    QVERIFY(widget);
    const QRect actual = widget->geometry();
    const double tolerance = w.logicalDpiY() == 96 ? 0 : 2.5;
    const auto near = [&](int got, int stored) { return std::abs(got - stored * scale) <= tolerance; };
    QVERIFY2(near(actual.x(), designed.x()) && near(actual.y(), designed.y()) &&
                 near(actual.width(), designed.width()) && near(actual.height(), designed.height()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 at scale %5")
                            .arg(actual.x())
                            .arg(actual.y())
                            .arg(actual.width())
                            .arg(actual.height())
                            .arg(scale)));
}

void WindowScalingTest::everyControlIsWhole()
{
    WindowFixture fixture;
    ShowUnframed(fixture);
    TfmMain& w = fixture.window;
    QCoreApplication::processEvents();
    for (QWidget* control : {static_cast<QWidget*>(w.Memo1), static_cast<QWidget*>(w.PageControl1),
                             static_cast<QWidget*>(w.Panel1), static_cast<QWidget*>(w.CheckBox1),
                             static_cast<QWidget*>(w.CheckBox2), static_cast<QWidget*>(w.SpeedButton1),
                             static_cast<QWidget*>(w.SpeedButton2), static_cast<QWidget*>(w.PageControl1->Tabs())}) {
        const QRect inWindow(control->mapTo(&w, QPoint()), control->size());
        QVERIFY2(!control->size().isEmpty() && w.rect().contains(inWindow), qPrintable(control->objectName()));
    }
    for (QCheckBox* box : {w.CheckBox1, w.CheckBox2}) {
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect caption = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) <= caption.width(), qPrintable(box->text()));
        QVERIFY2(box->rect().contains(indicator), qPrintable(box->text()));
    }
    for (TSpeedButton* button : {w.SpeedButton1, w.SpeedButton2}) {
        const QSize caption = button->fontMetrics().size(Qt::TextHideMnemonic, button->text());
        QVERIFY2(caption.width() <= button->width() && caption.height() <= button->height(),
                 qPrintable(button->text()));
    }
    TFlatTabBar* tabs = w.PageControl1->Tabs();
    for (int i = 0; i < tabs->count(); ++i) {
        QVERIFY2(tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) < tabs->tabRect(i).width(),
                 qPrintable(tabs->tabText(i)));
        QVERIFY(tabs->fontMetrics().height() <= tabs->tabRect(i).height());
    }
    QVERIFY(w.PageControl1->height() > tabs->geometry().bottom() + w.fontMetrics().height());
}

LORVANE_QTEST_MAIN(WindowScalingTest)
#include "WindowScalingTest.moc"
