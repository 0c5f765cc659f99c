/*
 * Builds the main window over a fake clipboard, window order and window frame, drives it with
 * clicks, keys and emitted signals, and reads the result from its widgets. Text that reaches
 * Memo1, by SetText or by a paste, is converted into two views: Memo3 shows the bytes in the
 * chosen code page, Memo2 shows them decoded as UTF-8. A slot ending in _data fills a table, and
 * the slot of the same name runs once for each row and fetches its columns. The fixture is new for
 * each run, but the Application object is shared, so a test that changes its settings has to put
 * them back.
 */
#include "qt/platform/QtWindowFrame.h"
#include "qt/shell/Application.h"
#include "qt/textbox/TMemo.h"
#include "qt/window/TPageControl.h"
#include "qt/window/TSpeedButton.h"
#include "tests/qt/ModalBoxes.h"
#include "tests/qt/QtTestMain.h"
#include "tests/qt/window/WindowFixture.h"
#include "window/ApplicationText.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace lorvane::qt;
using namespace lorvane::qt::shell;
using lorvane::window::InputMode;

// Lets the enum be stored in a QVariant, which addColumn and QFETCH need. The macro has to stand
// at global scope and before the first use of the type in a table.
Q_DECLARE_METATYPE(InputMode)

namespace {

// A selection of tshark -x's hex pane that starts in the middle of a line:
// offsets, spaced pairs and an ASCII column over three lines, with UTF-8 text.
const char16_t TsharkSelection[] =
    u"64 65 61 64 20 62   ...*...*.=dead b\n"
    u"0030  65 65 66 3a 20 47 72 c3 bc c3 9f 65 2c 20 63 61   eef: Gr....e, ca\n"
    u"0040  66 c3 a9 2c 20 e4 b8 ad e6 96 87 0a               f.., .......\n";

// A whole frame of tshark -x: an HTTP request in a UDP datagram, whose
// headers hold zero bytes from the third on.
const char16_t TsharkFrame[] =
    u"0000  00 00 00 00 00 00 00 00 00 00 00 00 08 00 45 00   ..............E.\n"
    u"0010  00 5a 49 a8 40 00 40 11 f2 e8 7f 00 00 01 7f 00   .ZI.@.@.........\n"
    u"0020  00 01 9e 2a b1 8e 00 46 fe 59 63 61 66 65 20 62   ...*...F.Ycafe b\n"
    u"0030  61 64 20 46 61 63 65 00 01 ff 20 47 45 54 20 2f   ad Face... GET /\n"
    u"0040  69 6e 64 65 78 2e 68 74 6d 6c 20 48 54 54 50 2f   index.html HTTP/\n"
    u"0050  31 2e 31 0d 0a 48 6f 73 74 3a 20 6c 6f 63 61 6c   1.1..Host: local\n"
    u"0060  68 6f 73 74 0d 0a 0d 0a                           host....\n";

// Lines of spaced pairs, cut to `length` characters.
QString SpacedPairLines(qsizetype length)
{
    // One line is 16 pairs, 15 spaces and a line end, 48 characters. For 65535 the loop stops at
    // 1366 lines, 65568 characters.
    QString lines;
    while (lines.size() < length) lines += QStringLiteral("48 65 6C 6C 6F 2C 20 77 6F 72 6C 64 21 20 20 20\n");
    // The cut may fall inside a line or a pair: 65535 leaves 15 characters of the last line, 65536
    // leaves 16. The length has to be exact, since the paste limit is tested to the character.
    return lines.left(length);
}

}  // namespace

// Qt Test finds its tests through the private slots and runs them in the order declared here. A
// new test that is not declared among them is not run.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void storedOuterBoundsLeaveTheFrame_data();
    void storedOuterBoundsLeaveTheFrame();
    void laterFrameStatements();
    void outerBoundsFromQtsFrame();
    void startingStates();
    void tabOrderAndCtrlTab();
    void clickOnATabFocusesTheTabRow_data();
    void clickOnATabFocusesTheTabRow();
    void boxesAreReadOnly();
    void resizeRules();
    void refreshFillsBothViewsWithCaretsAtTheEnd();
    void equalTextRunsNoConversion();
    void zeroCharacterEndsTheUtf8View();
    void characterBeyondTheBmpShowsInTheUtf8View_data();
    void characterBeyondTheBmpShowsInTheUtf8View();
    void tabChangeMovesCaretsToTheEnd();
    void pasteTakesTextsShorterThanTheLimit_data();
    void pasteTakesTextsShorterThanTheLimit();
    void pasteShowsTheBytesTheModeReads_data();
    void pasteShowsTheBytesTheModeReads();
    void ctrlVPastesWhereverTheFocusIs_data();
    void ctrlVPastesWhereverTheFocusIs();
    void unreadableClipboardIsReportedAndChangesNothing();
    void clipboardChangesPasteOnlyWhileAlwaysOnTop();
    void activationPastes();
    void activationThatFindsNothingNewTakesTheHandOver_data();
    void activationThatFindsNothingNewTakesTheHandOver();
    void alwaysOnTopSetsTheWindowOrder();
    void captureGoesOnBehindAModalBox();
    void aboutMessage();
    void rawTabNamesItsCodePage_data();
    void rawTabNamesItsCodePage();
};


// The stored outer bounds are 351 by 250 at (589, 331), and `client` is what the frame leaves of
// them. For margins 1, 20, 1, 5 the left top corner is 589 + 1 and 331 + 20, the width 351 - 2 =
// 349 and the height 250 - 25 = 225.
void MainWindowTest::storedOuterBoundsLeaveTheFrame_data()
{
    QTest::addColumn<QMarginsF>("frame");
    QTest::addColumn<QRect>("client");
    QTest::newRow("no window manager") << QMarginsF() << QRect(589, 331, 351, 250);
    QTest::newRow("borders and title bar") << QMarginsF(1, 20, 1, 5) << QRect(590, 351, 349, 225);
    QTest::newRow("title bar only") << QMarginsF(0, 37, 0, 0) << QRect(589, 368, 351, 213);
    QTest::newRow("designed frame") << QMarginsF(4, 23, 4, 4) << QRect(593, 354, 343, 223);
}

void MainWindowTest::storedOuterBoundsLeaveTheFrame()
{
    QFETCH(QMarginsF, frame);
    QFETCH(QRect, client);
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    // Followed from its building on, so that a frame stated before the map counts.
    QCOMPARE(fixture.windowFrame.followed, &w);
    // Before a frame is stated the window has the client size of the designed frame: 351 - 4 - 4 =
    // 343 and 250 - 23 - 4 = 223.
    QCOMPARE(w.size(), QSize(343, 223));
    w.show();
    // Stated after the show, so the window has to move and resize itself while it is already
    // visible.
    fixture.windowFrame.State(frame);
    QCOMPARE(w.geometry(), client);
}

// A window manager may state an estimate first; once the window has been
// sized otherwise, a new statement leaves it alone.
void MainWindowTest::laterFrameStatements()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    w.show();
    fixture.windowFrame.State(QMarginsF(0, 20, 0, 0));
    // The second statement counts from the stored bounds again, not from the geometry the first
    // one left: the height is 250 - 37 = 213, where subtracting from the first result, 230, would
    // give 193.
    fixture.windowFrame.State(QMarginsF(0, 37, 0, 0));
    QCOMPARE(w.geometry(), QRect(589, 368, 351, 213));
    w.resize(500, 400);
    // Were this statement still followed, the window would go to (590, 351) and shrink to 349 by
    // 225. The expected geometry keeps the old position as well as the new size.
    fixture.windowFrame.State(QMarginsF(1, 20, 1, 5));
    QCOMPARE(w.geometry(), QRect(589, 368, 500, 400));
}

// Where no window manager states the frame, Qt's own frame margins count.
void MainWindowTest::outerBoundsFromQtsFrame()
{
    // Wired by hand, because the fixture brings the fake frame. The code page and the services are
    // declared before the window and so are destroyed after it.
    const auto codePage = *lorvane::NarrowCodePage::Open("UTF-8");
    FakeClipboard clipboard;
    FakeWindowOrder windowOrder;
    platform::QtWindowFrame windowFrame;
    TfmMain w(MainWindowServices{codePage, clipboard, windowOrder, windowFrame});
    w.show();
    // The frame margins are known only after the window system has mapped the window, so the test
    // waits for that before it reads them.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Without margins, frameGeometry() equals geometry() and the comparison below would say
    // nothing about subtracting a frame. The test therefore fails on a platform that gives its
    // windows none.
    QVERIFY(!w.windowHandle()->frameMargins().isNull());
    QCOMPARE(w.frameGeometry(), QRect(589, 331, 351, 250));
}

void MainWindowTest::startingStates()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    QCOMPARE(w.windowTitle(), QStringLiteral("Lorvane"));
    QCOMPARE(w.PageControl1->ActivePage(), w.TabSheet1);
    QCOMPARE(w.PageControl1->Tabs()->tabText(0), QStringLiteral("Raw"));
    QCOMPARE(w.PageControl1->Tabs()->tabText(1), QStringLiteral("UTF8 Decode"));
    QCOMPARE(w.CheckBox1->text(), QStringLiteral("Always On Top"));
    QVERIFY(!w.CheckBox1->isChecked() && w.CheckBox1->isEnabled());
    QCOMPARE(w.CheckBox2->text(), QStringLiteral("Auto Convert"));
    QVERIFY(w.CheckBox2->isChecked() && !w.CheckBox2->isEnabled());
    // Qt shows "&&" in a button's text as one ampersand. A single one would mark the next
    // character as an Alt shortcut, which the empty shortcut below rules out.
    QCOMPARE(w.SpeedButton1->text(), QStringLiteral("Paste && Convert"));
    QVERIFY(w.SpeedButton1->shortcut().isEmpty());
    // Without a focus policy the two buttons stay out of the Tab order, and a click on them leaves
    // the focus where it was.
    QCOMPARE(w.SpeedButton1->focusPolicy(), Qt::NoFocus);
    QCOMPARE(w.SpeedButton2->focusPolicy(), Qt::NoFocus);
    QCOMPARE(w.Memo1->accessibleName(), QStringLiteral("Hex input"));
    QCOMPARE(w.Memo3->accessibleName(), QStringLiteral("Raw text"));
    QCOMPARE(w.Memo2->accessibleName(), QStringLiteral("UTF-8 text"));
    // The UTF-8 view is told from the raw one by its tool tip background. Both are compared with
    // the application's palette, so the test holds under any colour scheme.
    QCOMPARE(w.Memo2->palette().color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));
    QCOMPARE(w.Memo3->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    for (TMemo* memo : {w.Memo1, w.Memo2, w.Memo3}) {
        QVERIFY(memo->Text().empty());
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
    // QApplication::focusWidget() is null as long as no window of the program is active, so a
    // plain show() would not be enough here.
    ShowActive(w);
    QCOMPARE(QApplication::focusWidget(), w.Memo1);
}

void MainWindowTest::tabOrderAndCtrlTab()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    ShowActive(w);
    QWidget* tabRow = w.PageControl1->Tabs();
    // The focused widget is looked up anew at each press, so that the key goes where the previous
    // one moved the focus.
    const auto pressTab = [](Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    };
    // The walk starts in Memo1, which has the focus at first, and the fourth press closes the
    // circle. Memo2 is missing because its page is hidden, the speed buttons because they take no
    // focus.
    const QWidget* forward[] = {tabRow, w.Memo3, w.CheckBox1, w.Memo1};
    for (const QWidget* expected : forward) {
        pressTab();
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set, so the test sends it
    // that way.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w.CheckBox1);

    // Ctrl+Tab from elsewhere does nothing; from the tab row or the shown page it switches.
    w.Memo1->setFocus();
    pressTab(Qt::ControlModifier);
    QCOMPARE(w.PageControl1->ActivePageIndex(), 0);
    w.Memo3->setFocus();
    pressTab(Qt::ControlModifier);
    QCOMPARE(w.PageControl1->ActivePageIndex(), 1);
    // Memo3 had the focus and is now hidden with its page, so the focus has to move on to the box
    // of the page that came up.
    QCOMPARE(QApplication::focusWidget(), w.Memo2);
    // With two pages, one step back and one step forward lead to the same page. This shows that
    // the backward keys switch, not in which direction.
    QTest::keyClick(w.Memo2, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.PageControl1->ActivePageIndex(), 0);
    tabRow->setFocus();
    pressTab(Qt::ControlModifier);
    QCOMPARE(w.PageControl1->ActivePageIndex(), 1);

    // With the second page shown, Tab goes from the tab row to its box.
    pressTab();
    QCOMPARE(QApplication::focusWidget(), w.Memo2);
}

void MainWindowTest::clickOnATabFocusesTheTabRow_data()
{
    // The rows hold object names, which the test looks up with findChild; a name that no child
    // carries would give a null pointer there.
    QTest::addColumn<QString>("focusedBefore");
    QTest::newRow("from the input box") << "Memo1";
    QTest::newRow("from the shown page's box") << "Memo3";
}

void MainWindowTest::clickOnATabFocusesTheTabRow()
{
    QFETCH(QString, focusedBefore);
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    ShowActive(w);
    TFlatTabBar* tabs = w.PageControl1->Tabs();
    w.findChild<QWidget*>(focusedBefore)->setFocus();
    // Without a position mouseClick hits the middle of the whole tab row, so the centre of the
    // second tab is given.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(w.PageControl1->ActivePageIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), tabs);
    // The keys of the tab row now pick the pages.
    QTest::keyClick(tabs, Qt::Key_Left);
    QCOMPARE(w.PageControl1->ActivePageIndex(), 0);
    QTest::keyClick(tabs, Qt::Key_Right);
    QCOMPARE(w.PageControl1->ActivePageIndex(), 1);
    // From the last page Ctrl+Tab wraps round to the first. The focus stays on the tab row, unlike
    // a switch from inside a page, which moves it to the new page's box.
    QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(w.PageControl1->ActivePageIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), tabs);
}

void MainWindowTest::boxesAreReadOnly()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    ShowActive(w);
    // Read-only binds the user's keys, not the program: SetText still fills the box, and the
    // conversion puts "AB" in Memo3, so both boxes have text to lose.
    w.Memo1->SetText("41 42");
    for (TMemo* memo : {w.Memo1, w.Memo3}) {
        memo->setFocus();
        const QString before = memo->ShownText();
        // The keys cover typing, deleting in both directions, the Shift+Insert paste and the
        // Ctrl+X cut, each of which an editable box would act on.
        QTest::keyClicks(memo, "zz");
        QTest::keyClick(memo, Qt::Key_Delete);
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTest::keyClick(memo, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(memo->ShownText(), before);
    }
    QCOMPARE(w.Memo1->Text(), "41 42");
    w.Memo1->setFocus();
    // Selecting must still work in a read-only box, or its text could not be marked for copying.
    QTest::keyClick(w.Memo1, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(w.Memo1->SelectedText(), QStringLiteral("41 42"));
}

void MainWindowTest::resizeRules()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    w.show();
    auto* scroller = w.findChild<QScrollArea*>();
    w.resize(600, 400);
    // Lets the pending layout and resize events run, so that the geometries read below are the
    // final ones.
    QCoreApplication::processEvents();
    // The input box keeps its height of 89 and the panel its 23 at the bottom edge; the pages take
    // the rest, 400 - 112 = 288. Only the widths follow the window.
    QCOMPARE(w.Memo1->geometry(), QRect(0, 0, 600, 89));
    QCOMPARE(w.Panel1->geometry(), QRect(0, 400 - 23, 600, 23));
    QCOMPARE(w.PageControl1->geometry(), QRect(0, 89, 600, 400 - 112));
    QCOMPARE(w.SpeedButton2->geometry(), QRect(319, 2, 23, 18));
    QVERIFY(!scroller->verticalScrollBar()->isVisible());

    // 80 is less than the 112 that the input box and the panel need together. They keep their
    // heights, the pages shrink to nothing and the window scrolls vertically; a narrow window gets
    // no horizontal bar.
    w.resize(200, 80);
    QCoreApplication::processEvents();
    QVERIFY(scroller->verticalScrollBar()->isVisible());
    QVERIFY(!scroller->horizontalScrollBar()->isVisible());
    QCOMPARE(w.PageControl1->height(), 0);
    QCOMPARE(w.Memo1->height() + w.Panel1->height(), 112);
}

void MainWindowTest::refreshFillsBothViewsWithCaretsAtTheEnd()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    w.show();
    // The last three bytes, E4 B8 AD, are one character in UTF-8. Text() is compared byte by byte,
    // ShownText() as the characters on the screen.
    w.Memo1->SetText("48 65 6C 6C 6F E4 B8 AD");
    QCOMPARE(w.Memo3->Text(), "Hello\xE4\xB8\xAD");
    QCOMPARE(w.Memo2->Text(), "Hello\xE4\xB8\xAD");
    QCOMPARE(w.Memo2->ShownText(), QString::fromUtf8("Hello中"));
    QVERIFY(CaretAtEnd(*w.Memo2));
    QVERIFY(CaretAtEnd(*w.Memo3));

    // A long output shows its end, on the hidden page too once it is shown.
    std::string longDump;
    // Each round adds one output line, "ABCD" and a line end, so 400 lines overflow both views.
    // The input is 7200 characters long: SetText is not held to the limit that a paste in this
    // mode has.
    for (int i = 0; i < 400; ++i) longDump += "41 42 43 44 0D 0A ";
    w.Memo1->SetText(longDump);
    for (TMemo* view : {w.Memo3, w.Memo2}) {
        // Memo3 is checked while its page is shown. Memo2 was filled while hidden, so its page is
        // brought up before its scroll position is read.
        if (view == w.Memo2) w.PageControl1->Tabs()->setCurrentIndex(1);
        QVERIFY(CaretAtEnd(*view));
        // A caret at the end does not prove that the view scrolled to it. The bar must have left
        // its top and the caret's rectangle must lie within the visible part.
        QVERIFY(view->verticalScrollBar()->value() > 0);
        QVERIFY(view->viewport()->rect().contains(view->CaretRect()));
    }

    // "g" is no hex digit, so not one whole pair can be read. Both views must be emptied rather
    // than keep the long output from before.
    w.Memo1->SetText("4g");
    QVERIFY(w.Memo2->Text().empty() && w.Memo3->Text().empty());
    QCOMPARE(w.Memo3->CaretPosition(), 0);
}

void MainWindowTest::equalTextRunsNoConversion()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    w.Memo1->SetText("41 42");
    // The caret serves as a marker: a conversion moves it to the end, so finding it still at 0
    // after the same text is set again shows that none ran.
    CaretToStart(*w.Memo3);
    w.Memo1->SetText("41 42");
    QCOMPARE(w.Memo3->CaretPosition(), 0);

    // A new input with equal renderings still moves the carets.
    w.Memo1->SetText("4142");
    QVERIFY(CaretAtEnd(*w.Memo3));
}

void MainWindowTest::zeroCharacterEndsTheUtf8View()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    // C0 80 is an overlong UTF-8 form of the zero character. The raw view keeps all four bytes,
    // while the UTF-8 view ends before the zero and shows "A".
    w.Memo1->SetText("41 C0 80 42");
    // The literal is split because B is a hex digit, and "\x80B" would be read as one escape.
    QCOMPARE(w.Memo3->Text(), std::string("A\xC0\x80" "B"));
    QCOMPARE(w.Memo2->Text(), "A");
    QVERIFY(CaretAtEnd(*w.Memo2));

    int changes = 0;
    w.Memo2->OnChange = [&](QObject*) { ++changes; };
    // The length is given because a string built from the bare literal would stop at the zero. The
    // box already holds "A" and ends up with "A" again, yet OnChange has to run once.
    w.Memo2->SetText(std::string("A\0B", 3));
    QCOMPARE(changes, 1);
    QCOMPARE(w.Memo2->Text(), "A");
}

// The bytes F0 9F 98 80 are one character, U+1F600, which takes two UTF-16 units. The raw view in
// windows-1252 shows a character for each byte instead: F0, 9F, 98 and 80 give U+00F0, U+0178,
// U+02DC and U+20AC.
void MainWindowTest::characterBeyondTheBmpShowsInTheUtf8View_data()
{
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("utf8");
    const QString emoji = QString::fromUtf8("Hi,\xF0\x9F\x98\x80");
    QTest::newRow("UTF-8") << InputMode::HexText << "UTF-8" << emoji << emoji;
    // windows-1252 has no such character: its default character stands for it.
    QTest::newRow("windows-1252") << InputMode::HexText << "windows-1252" << QString::fromUtf8("Hi,\u00F0\u0178\u02DC\u20AC")
                                  << QStringLiteral("Hi,?");
    QTest::newRow("dump in UTF-8") << InputMode::HexDump << "UTF-8" << emoji << emoji;
    QTest::newRow("dump in windows-1252") << InputMode::HexDump << "windows-1252"
                                          << QString::fromUtf8("Hi,\u00F0\u0178\u02DC\u20AC") << QStringLiteral("Hi,?");
}

void MainWindowTest::characterBeyondTheBmpShowsInTheUtf8View()
{
    QFETCH(InputMode, mode);
    QFETCH(QString, codePage);
    QFETCH(QString, raw);
    QFETCH(QString, utf8);
    WindowFixture fixture(qPrintable(codePage), mode);
    TfmMain& w = fixture.window;
    w.show();
    // The pairs stand without spaces, a form that both modes have to read. 48 69 2c is "Hi,",
    // which both views show alike in each row.
    w.Memo1->SetText("48692cf09f9880");
    QCOMPARE(w.Memo3->ShownText(), raw);
    QCOMPARE(w.Memo2->ShownText(), utf8);
    QVERIFY(CaretAtEnd(*w.Memo2));
}

void MainWindowTest::tabChangeMovesCaretsToTheEnd()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    w.show();
    w.Memo1->SetText("41 42 43");
    TFlatTabBar* tabs = w.PageControl1->Tabs();
    CaretToStart(*w.Memo2);
    CaretToStart(*w.Memo3);
    // The first page is already the shown one, so this click changes nothing and the carets stay
    // at the start.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCOMPARE(w.Memo3->CaretPosition(), 0);
    // A real change of page moves the carets of both views, including the one that has just been
    // hidden.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(w.PageControl1->ActivePage(), w.TabSheet2);
    QVERIFY(CaretAtEnd(*w.Memo2));
    QVERIFY(CaretAtEnd(*w.Memo3));
}

// A text is taken below 6000 bytes as hex text and below 65536 as a dump, counted in the code page
// and not in characters. U+4E2D takes two bytes in windows-936: 3000 of them make 6000 and are
// refused, 2999 and an "A" make 5999 and are taken. In the same way 32768 make 65536, and 32767
// with an "A" make 65535.
void MainWindowTest::pasteTakesTextsShorterThanTheLimit_data()
{
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("taken");
    const InputMode text = InputMode::HexText;
    const InputMode dump = InputMode::HexDump;
    QTest::newRow("5999") << text << "UTF-8" << QString(5999, u'4') << true;
    QTest::newRow("6000") << text << "UTF-8" << QString(6000, u'4') << false;
    QTest::newRow("double-byte counts two") << text << "windows-936" << QString(3000, QChar(0x4E2D)) << false;
    QTest::newRow("5999 in double-byte") << text << "windows-936" << QString(2999, QChar(0x4E2D)) + u'A' << true;
    QTest::newRow("empty") << text << "UTF-8" << QString() << true;
    QTest::newRow("dump of 65535") << dump << "UTF-8" << SpacedPairLines(65535) << true;
    QTest::newRow("dump of 65536") << dump << "UTF-8" << SpacedPairLines(65536) << false;
    QTest::newRow("dump on one line of 65535") << dump << "UTF-8" << QString(65535, u'4') << true;
    QTest::newRow("dump: double-byte counts two") << dump << "windows-936" << QString(32768, QChar(0x4E2D)) << false;
    QTest::newRow("dump of 65535 in double-byte")
        << dump << "windows-936" << QString(32767, QChar(0x4E2D)) + u'A' << true;
}

void MainWindowTest::pasteTakesTextsShorterThanTheLimit()
{
    QFETCH(InputMode, mode);
    QFETCH(QString, codePage);
    QFETCH(QString, clipboard);
    QFETCH(bool, taken);
    WindowFixture fixture(qPrintable(codePage), mode);
    TfmMain& w = fixture.window;
    // "41" stands for the state before the paste. A refused text must leave it there, whereas the
    // empty clipboard counts as taken and clears the box.
    w.Memo1->SetText("41");
    fixture.clipboard.text = clipboard;
    QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
    QCOMPARE(fixture.clipboard.reads, 1);
    // The box holds text in the code page, so the clipboard's UTF-16 is converted the same way
    // before the two are compared.
    const std::string expected = taken ? fixture.codePage.FromWide(clipboard.toStdU16String()) : "41";
    QCOMPARE(w.Memo1->Text(), expected);
}

// The input box shows the text as copied; the views show the bytes that the
// mode reads of it.
void MainWindowTest::pasteShowsTheBytesTheModeReads_data()
{
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<std::string>("raw");
    // Hex text stops at the first line end and gives "Hello"; a dump reads on, and the 20 that
    // opens the second line is the space before "World".
    const QString lines = QStringLiteral("48 65 6C 6C 6F\r\n20 57 6F 72 6C 64\r\n");
    const QString selection = QString::fromUtf16(TsharkSelection);
    // The first ASCII column ends in "dead b", which would itself pass for hex digits, and the
    // next lines start with offsets. None of these may turn up among the bytes. The literal is
    // split after \x9F because the "e" that follows is a hex digit.
    const std::string selected = "dead beef: Gr\xC3\xBC\xC3\x9F" "e, caf\xC3\xA9, \xE4\xB8\xAD\xE6\x96\x87\n";
    QTest::newRow("hex text ends at the first line end") << InputMode::HexText << lines << std::string("Hello");
    QTest::newRow("dump of lines") << InputMode::HexDump << lines << std::string("Hello World");
    QTest::newRow("tshark -x selection") << InputMode::HexDump << selection << selected;
    // A zero byte ends the UTF-8 view, and this frame starts with twelve. Such bytes appear as
    // dots here, as in the dump's own ASCII column, so that the request behind them can be read;
    // the 0d 0a pairs stay line ends.
    QTest::newRow("whole tshark -x frame")
        << InputMode::HexDump << QString::fromUtf16(TsharkFrame)
        << std::string("..............E..ZI.@.@............*...F.Ycafe bad Face... GET /index.html HTTP/1.1\r\n"
                       "Host: localhost\r\n\r\n");
    QTest::newRow("hex text takes an ASCII column for the end") << InputMode::HexText << selection
                                                                 << std::string("dead b");
    QTest::newRow("no dump") << InputMode::HexDump << QStringLiteral("https://example.com/") << std::string();
}

void MainWindowTest::pasteShowsTheBytesTheModeReads()
{
    QFETCH(InputMode, mode);
    QFETCH(QString, clipboard);
    QFETCH(std::string, raw);
    WindowFixture fixture("UTF-8", mode);
    TfmMain& w = fixture.window;
    w.show();
    fixture.clipboard.text = clipboard;
    QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
    // The input box keeps the copied text unchanged, with its offsets, columns and line ends, even
    // in the row where no byte can be read from it.
    QCOMPARE(w.Memo1->Text(), clipboard.toStdString());
    QCOMPARE(w.Memo3->Text(), raw);
    QCOMPARE(w.Memo2->Text(), raw);
    QVERIFY(CaretAtEnd(*w.Memo3));
}

void MainWindowTest::ctrlVPastesWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focused");
    QTest::newRow("the input box") << "Memo1";
    QTest::newRow("the raw view") << "Memo3";
    QTest::newRow("the row of tabs") << "tabs";
    QTest::newRow("Always On Top") << "CheckBox1";
}

void MainWindowTest::ctrlVPastesWhereverTheFocusIs()
{
    QFETCH(QString, focused);
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    ShowActive(w);
    // "tabs" is no object name but this test's word for the tab row, which is reached through its
    // page control; the other rows are found by name.
    QWidget* focus = focused == "tabs" ? w.PageControl1->Tabs() : w.findChild<QWidget*>(focused);
    focus->setFocus();
    fixture.clipboard.text = QStringLiteral("48 69");
    QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
    // One read means one paste: if the focused box and the window both acted on the key, the
    // clipboard would be read twice.
    QCOMPARE(fixture.clipboard.reads, 1);
    QCOMPARE(w.Memo1->Text(), "48 69");
    QCOMPARE(w.Memo3->Text(), "Hi");
    QCOMPARE(QApplication::focusWidget(), focus);
}

void MainWindowTest::unreadableClipboardIsReportedAndChangesNothing()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    w.Memo1->SetText("41 42");
    fixture.clipboard.unreadable = true;
    SeenBox seen;
    // Set up before the click, since a modal box runs its own event loop and mouseClick does not
    // return until the box has been closed.
    RecordNextBox(seen);
    QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QStringLiteral("Cannot open clipboard."));
    QCOMPARE(seen.title, Application::Instance().Title());
    QCOMPARE(w.Memo1->Text(), "41 42");
    QCOMPARE(w.Memo3->Text(), "AB");
}

void MainWindowTest::clipboardChangesPasteOnlyWhileAlwaysOnTop()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    // Reads are compared with this count, not with zero, so the test does not depend on what
    // building the window reads.
    const int readsAtStart = fixture.clipboard.reads;
    fixture.clipboard.Copy(QStringLiteral("41"));
    // With the box unticked a change is not even read, which is stricter than reading it and
    // dropping the text.
    QCOMPARE(fixture.clipboard.reads, readsAtStart);
    QVERIFY(w.Memo1->Text().empty());

    w.show();
    // The click lands near the left edge, on the box itself. The default, the middle of the
    // widget, could lie beyond the label, where a check box takes no click.
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton, {}, QPoint(6, w.CheckBox1->height() / 2));
    QVERIFY(w.CheckBox1->isChecked());
    QCOMPARE(fixture.clipboard.reads, readsAtStart);  // ticking pastes nothing by itself
    fixture.clipboard.Copy(QStringLiteral("42 43"));
    QCOMPARE(w.Memo1->Text(), "42 43");
    QCOMPARE(w.Memo3->Text(), "BC");
    // The capture pastes by itself and must not leave the paste button looking pressed.
    QVERIFY(!w.SpeedButton1->isDown());
}

void MainWindowTest::activationPastes()
{
    WindowFixture fixture;
    fixture.clipboard.text = QStringLiteral("48 69");
    // The signal is emitted by hand, so the test needs no real change of the active program.
    emit Application::Instance().applicationStateChanged(Qt::ApplicationActive);
    // The paste does not run inside the signal but waits for the event loop, so Memo1 is still
    // empty here and filled after processEvents.
    QVERIFY(fixture.window.Memo1->Text().empty());
    QCoreApplication::processEvents();
    QCOMPARE(fixture.window.Memo3->Text(), "Hi");
}

namespace {

// A desktop that hands the clipboard to an activated program late, for one test.
struct LateHandOver {
    // A minute is far longer than the test runs, so the wait cannot end by itself between the
    // activation and the copy that follows it.
    LateHandOver() { Application::Instance().Paste().SetHandOverDelay(std::chrono::minutes(1)); }
    // The delay belongs to the shared Application, so it is put back to zero even when a failed
    // check leaves the test early.
    ~LateHandOver() { Application::Instance().Paste().SetHandOverDelay({}); }
};

}  // namespace

// In the first three rows the activation finds nothing to paste, so the window waits and takes the
// next copy, 45 46, as "EF". In the last row 43 44 is pasted at once as "CD", no wait begins, and
// the later copy is passed over.
void MainWindowTest::activationThatFindsNothingNewTakesTheHandOver_data()
{
    QTest::addColumn<QString>("atActivation");
    QTest::addColumn<std::string>("shownAfterTheHandOver");
    QTest::newRow("empty clipboard") << "" << std::string("EF");
    QTest::newRow("the text shown") << "41 42" << std::string("EF");
    QTest::newRow("a text too long to take") << QString(6000, u'4') << std::string("EF");
    QTest::newRow("a new text") << "43 44" << std::string("CD");
}

void MainWindowTest::activationThatFindsNothingNewTakesTheHandOver()
{
    QFETCH(QString, atActivation);
    QFETCH(std::string, shownAfterTheHandOver);
    // Declared before the fixture, so the delay is set before the window exists and is reset after
    // it is gone.
    const LateHandOver desktop;
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    fixture.clipboard.text = QStringLiteral("41 42");
    QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
    fixture.clipboard.Copy(QStringLiteral("47"));
    QCOMPARE(w.Memo1->Text(), "41 42");  // the button waits for nothing

    // Set directly and not through Copy, so that no change is signalled and the activation itself
    // has to find the text.
    fixture.clipboard.text = atActivation;
    emit Application::Instance().applicationStateChanged(Qt::ApplicationActive);
    QCoreApplication::processEvents();
    // Unticked, the hand-over is pasted all the same: it is the activation's paste.
    QVERIFY(!w.CheckBox1->isChecked());
    fixture.clipboard.Copy(QStringLiteral("45 46"));
    QCOMPARE(w.Memo3->Text(), shownAfterTheHandOver);
    // One hand-over for each wait.
    fixture.clipboard.Copy(QStringLiteral("47"));
    // 47 would show as "G" if the window were still waiting after it took the first hand-over.
    QCOMPARE(w.Memo3->Text(), shownAfterTheHandOver);
}

void MainWindowTest::alwaysOnTopSetsTheWindowOrder()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    w.show();
    const QRect before = w.geometry();
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton, {}, QPoint(6, w.CheckBox1->height() / 2));
    QTest::keyClick(w.CheckBox1, Qt::Key_Space);
    // The click ticks the box and the space key unticks it, and each has to send exactly one
    // request. The geometry is compared afterwards because a change of order must not move or
    // resize the window.
    QCOMPARE(fixture.windowOrder.requests, (std::vector<bool>{true, false}));
    QCOMPARE(w.geometry(), before);
}

void MainWindowTest::captureGoesOnBehindAModalBox()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    w.show();
    w.CheckBox1->setChecked(true);
    std::string shownWhileOpen;
    // Runs while the box is open, inside the click below. The view is copied to a local there and
    // compared after the click, which shows that the paste did not wait for the box to close.
    WhenNextBoxOpens([&](QMessageBox&) {
        fixture.clipboard.Copy(QStringLiteral("41 42"));
        shownWhileOpen = w.Memo3->Text();
    });
    QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);
    QCOMPARE(shownWhileOpen, "AB");
}

void MainWindowTest::aboutMessage()
{
    WindowFixture fixture;
    fixture.window.show();
    SeenBox seen;
    QPoint centre;
    // The box can be examined only while it is open, so its properties are copied out for the
    // checks after the click. A failed QCOMPARE in here returns from the lambda, not from the
    // test.
    WhenNextBoxOpens([&](QMessageBox& box) {
        seen = {true, box.windowTitle(), box.text(), box.icon(), static_cast<int>(box.buttons().size())};
        QCOMPARE(box.defaultButton(), box.button(QMessageBox::Ok));
        // The cast gives both sides the type QAbstractButton*, as QCOMPARE wants. With OK as the
        // escape button too, the Esc key closes the box.
        QCOMPARE(box.escapeButton(), static_cast<QAbstractButton*>(box.button(QMessageBox::Ok)));
        QVERIFY(box.isModal());
        centre = box.frameGeometry().center();
    });
    QTest::mouseClick(fixture.window.SpeedButton2, Qt::LeftButton);
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, Application::Instance().Title());
    QCOMPARE(seen.text, QString::fromStdString(lorvane::window::AboutText()));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, 1);
    // Centred, give or take the window frame's own measures.
    QVERIFY((centre - fixture.window.screen()->geometry().center()).manhattanLength() <= 8);
}

// The tool tip gives the name the code page was opened by, and in dump mode a note on the input
// follows it.
void MainWindowTest::rawTabNamesItsCodePage_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("named");
    QTest::newRow("windows-936") << "windows-936" << InputMode::HexText << "Code page: windows-936";
    QTest::newRow("UTF-8") << "UTF-8" << InputMode::HexText << "Code page: UTF-8";
    QTest::newRow("windows-1252, dumps")
        << "windows-1252" << InputMode::HexDump << "Code page: windows-1252; reads hex dumps";
}

void MainWindowTest::rawTabNamesItsCodePage()
{
    QFETCH(QString, codePage);
    QFETCH(InputMode, mode);
    QFETCH(QString, named);
    WindowFixture fixture(qPrintable(codePage), mode);
    const TFlatTabBar* tabs = fixture.window.PageControl1->Tabs();
    QCOMPARE(tabs->tabToolTip(0), named);
    QVERIFY(tabs->tabToolTip(1).isEmpty());
    // The query takes a pointer to a non-const QObject, hence the cast.
    QAccessibleInterface* tabRow = QAccessible::queryAccessibleInterface(const_cast<TFlatTabBar*>(tabs));
    // Ends the test here if there is no accessible interface, since the lines below would
    // otherwise go through a null pointer.
    QVERIFY(tabRow && tabRow->child(0));
    // The name stays the tab's own label; the code page goes into the description, so a screen
    // reader gets what the tool tip shows.
    QCOMPARE(tabRow->child(0)->text(QAccessible::Name), QStringLiteral("Raw"));
    QCOMPARE(tabRow->child(0)->text(QAccessible::Description), named);
}

// The test class is declared in a source file, so the code that moc generates for it is included
// below, after the declaration it depends on.
LORVANE_QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
