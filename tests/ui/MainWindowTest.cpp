/*
 * Drives a main window built on fake desktop services and checks what a user would meet: layout,
 * focus, keys, conversion, pasting and message boxes. Each test body builds its own WindowFixture,
 * so no window state passes from one test to the next. Text goes in through Memo1 or the fake
 * clipboard, and the result is read from Memo3, the raw bytes, and Memo2, the UTF-8 view. Tests
 * that expect a modal box register a callback before the click that opens it, and check what it
 * recorded once the click returns.
 */
#include "shell/Application.h"
#include "tests/ui/ModalBoxes.h"
#include "tests/ui/QtTestMain.h"
#include "tests/ui/WindowFixture.h"
#include "ui/TMemo.h"
#include "ui/TPageControl.h"
#include "ui/TSpeedButton.h"

#include <QCheckBox>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void storedGeometry_data();
    void storedGeometry();
    void startingStates();
    void tabOrderAndCtrlTab();
    void boxesAreReadOnly();
    void resizeRules();
    void refreshFillsBothViewsWithCaretsAtTheEnd();
    void equalTextRunsNoConversion();
    void zeroCharacterEndsTheUtf8View();
    void tabChangeMovesCaretsToTheEnd();
    void pasteTakesTextsShorterThanTheLimit_data();
    void pasteTakesTextsShorterThanTheLimit();
    void unreadableClipboardIsReportedAndChangesNothing();
    void clipboardChangesPasteOnlyWhileAlwaysOnTop();
    void activationPastes();
    void alwaysOnTopSetsTheWindowOrder();
    void captureGoesOnBehindAModalBox();
    void aboutMessage();
};


void MainWindowTest::storedGeometry_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    // Positions are relative to each control's parent, as QWidget::geometry gives them. The three
    // bands fill the client height: 89 + 111 = 200, where Panel1 starts, and 200 + 23 = 223, the
    // height that storedGeometry resizes to.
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

void MainWindowTest::storedGeometry()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    WindowFixture fixture;
    fixture.window.show();
    fixture.window.resize(343, 223);
    // Lets pending show, resize and layout events run, so that the geometry read below is the
    // settled one.
    QCoreApplication::processEvents();
    // Memo2 stands on the second page, which is hidden at first; its page is brought up before its
    // geometry is read.
    if (control == QLatin1String("Memo2")) QTest::mouseClick(fixture.window.PageControl1->Tabs(), Qt::LeftButton, {},
                                                             fixture.window.PageControl1->Tabs()->tabRect(1).center());
    auto* widget = fixture.window.findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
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
    // The doubled ampersand is Qt's escape for a plain one. A single one would mark a mnemonic and
    // give the button a shortcut, which the next check rules out; the width check at the end
    // measures the caption with the one ampersand that is drawn.
    QCOMPARE(w.SpeedButton1->text(), QStringLiteral("Paste && Convert"));
    QVERIFY(w.SpeedButton1->shortcut().isEmpty());
    QCOMPARE(w.SpeedButton1->focusPolicy(), Qt::NoFocus);
    QCOMPARE(w.SpeedButton2->focusPolicy(), Qt::NoFocus);
    QCOMPARE(w.Memo1->accessibleName(), QStringLiteral("Hex input"));
    QCOMPARE(w.Memo3->accessibleName(), QStringLiteral("Raw text"));
    QCOMPARE(w.Memo2->accessibleName(), QStringLiteral("UTF-8 text"));
    QCOMPARE(w.Memo2->palette().color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));
    QCOMPARE(w.Memo3->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    for (TMemo* memo : {w.Memo1, w.Memo2, w.Memo3}) {
        QVERIFY(memo->Text().empty());
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
    // QApplication::focusWidget is null while no window of the application is active, so the
    // window must be active before the focus is checked.
    ShowActive(w);
    QCOMPARE(QApplication::focusWidget(), w.Memo1);
    // Every caption shows whole at the designed size.
    for (QCheckBox* box : {w.CheckBox1, w.CheckBox2}) {
        QStyleOptionButton option;
        option.initFrom(box);
        // The contents rectangle is what the style leaves for the caption beside the indicator, so
        // it is narrower than the whole check box.
        const QRect caption = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) <= caption.width(), qPrintable(box->text()));
    }
    QVERIFY(w.SpeedButton1->fontMetrics().horizontalAdvance(QStringLiteral("Paste & Convert")) <= w.SpeedButton1->width());
}

void MainWindowTest::tabOrderAndCtrlTab()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    ShowActive(w);
    QWidget* tabRow = w.PageControl1->Tabs();
    const auto pressTab = [](Qt::KeyboardModifiers modifiers = {}) {
        // The key goes to whichever widget has the focus now, so each press carries on from where
        // the last one led.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    };
    // The order after Memo1, round to Memo1 again. The speed buttons take no focus, CheckBox2 is
    // disabled and Memo2 is on the hidden page, so Tab passes over all four.
    const QWidget* forward[] = {tabRow, w.Memo3, w.CheckBox1, w.Memo1};
    for (const QWidget* expected : forward) {
        pressTab();
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w.CheckBox1);

    // Ctrl+Tab from elsewhere does nothing; from the tab row or the shown page it switches.
    w.Memo1->setFocus();
    pressTab(Qt::ControlModifier);
    QCOMPARE(w.PageControl1->ActivePageIndex(), 0);
    w.Memo3->setFocus();
    pressTab(Qt::ControlModifier);
    QCOMPARE(w.PageControl1->ActivePageIndex(), 1);
    // The focus was in the page being hidden, so it has to move to the memo of the page that
    // replaces it.
    QCOMPARE(QApplication::focusWidget(), w.Memo2);
    // Qt reports Tab with Shift held as Key_Backtab, so the backward switch is sent as that key
    // with both modifiers.
    QTest::keyClick(w.Memo2, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.PageControl1->ActivePageIndex(), 0);
    tabRow->setFocus();
    pressTab(Qt::ControlModifier);
    QCOMPARE(w.PageControl1->ActivePageIndex(), 1);

    // With the second page shown, Tab goes from the tab row to its box.
    pressTab();
    QCOMPARE(QApplication::focusWidget(), w.Memo2);
}

void MainWindowTest::boxesAreReadOnly()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    ShowActive(w);
    // Fills both boxes, Memo3 with "AB", so that there is text for the keys below to delete or
    // cut. SetText works on a read-only box; only the user's editing is barred.
    w.Memo1->SetText("41 42");
    for (TMemo* memo : {w.Memo1, w.Memo3}) {
        memo->setFocus();
        const QString before = memo->ShownText();
        QTest::keyClicks(memo, "zz");
        QTest::keyClick(memo, Qt::Key_Delete);
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(memo->ShownText(), before);
    }
    QCOMPARE(w.Memo1->Text(), "41 42");
    w.Memo1->setFocus();
    // Selecting by keyboard must go on working although editing does not.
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
    QCoreApplication::processEvents();
    // Extra room goes to the page control alone: Memo1 keeps its height of 89 at the top and
    // Panel1 its 23 at the bottom, which leaves 400 - 112 = 288 between them. The buttons stay at
    // their distance from the left.
    QCOMPARE(w.Memo1->geometry(), QRect(0, 0, 600, 89));
    QCOMPARE(w.Panel1->geometry(), QRect(0, 400 - 23, 600, 23));
    QCOMPARE(w.PageControl1->geometry(), QRect(0, 89, 600, 400 - 112));
    QCOMPARE(w.SpeedButton2->geometry(), QRect(319, 2, 23, 18));
    QVERIFY(!scroller->verticalScrollBar()->isVisible());

    // A height of 80 is less than the 112 that Memo1 and Panel1 need together. The page control
    // shrinks to nothing and the rest scrolls vertically; no horizontal bar appears, though
    // SpeedButton2 ends at 342, beyond the width of 200.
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
    // The first five bytes are "Hello" and E4 B8 AD is the UTF-8 form of U+4E2D. Text() gives the
    // bytes, equal in both views, while ShownText() gives characters: six of them from eight
    // bytes.
    w.Memo1->SetText("48 65 6C 6C 6F E4 B8 AD");
    QCOMPARE(w.Memo3->Text(), "Hello\xE4\xB8\xAD");
    QCOMPARE(w.Memo2->Text(), "Hello\xE4\xB8\xAD");
    QCOMPARE(w.Memo2->ShownText(), QString::fromUtf8("Hello中"));
    QVERIFY(CaretAtEnd(*w.Memo2));
    QVERIFY(CaretAtEnd(*w.Memo3));

    // A long output shows its end, on the hidden page too once it is shown.
    std::string longDump;
    // Each round adds one line, "ABCD" with its line break, so the 400 lines are far taller than a
    // view and the end can only be seen by scrolling.
    for (int i = 0; i < 400; ++i) longDump += "41 42 43 44 0D 0A ";
    w.Memo1->SetText(longDump);
    for (TMemo* view : {w.Memo3, w.Memo2}) {
        if (view == w.Memo2) w.PageControl1->Tabs()->setCurrentIndex(1);
        QVERIFY(CaretAtEnd(*view));
        QVERIFY(view->verticalScrollBar()->value() > 0);
        QVERIFY(view->viewport()->rect().contains(view->CaretRect()));
    }

    // "g" is no hex digit, so the input does not convert and both views are emptied rather than
    // left with the previous output.
    w.Memo1->SetText("4g");
    QVERIFY(w.Memo2->Text().empty() && w.Memo3->Text().empty());
    QCOMPARE(w.Memo3->CaretPosition(), 0);
}

void MainWindowTest::equalTextRunsNoConversion()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    w.Memo1->SetText("41 42");
    // The caret serves as the probe: a conversion would send it to the end, so a caret still at 0
    // shows that none ran.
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
    // C0 80 is the overlong two-byte form of the zero character. The raw view keeps all four
    // bytes, while the UTF-8 view ends before the zero and shows only "A".
    w.Memo1->SetText("41 C0 80 42");
    // The literal is split because a hex escape takes every hex digit that follows, and the "B"
    // would be read as part of it.
    QCOMPARE(w.Memo3->Text(), std::string("A\xC0\x80" "B"));
    QCOMPARE(w.Memo2->Text(), "A");
    QVERIFY(CaretAtEnd(*w.Memo2));

    int changes = 0;
    w.Memo2->OnChange = [&](QObject*) { ++changes; };
    // The length is given because the constructor from a plain literal would stop at the zero. The
    // box already holds "A" and ends up with "A" again, yet the change is reported, once.
    w.Memo2->SetText(std::string("A\0B", 3));
    QCOMPARE(changes, 1);
    QCOMPARE(w.Memo2->Text(), "A");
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
    // The first tab is already current, so this click changes no page and must leave the caret
    // alone. The click on the second tab then moves both carets, also the one in the view being
    // hidden.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCOMPARE(w.Memo3->CaretPosition(), 0);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(w.PageControl1->ActivePage(), w.TabSheet2);
    QVERIFY(CaretAtEnd(*w.Memo2));
    QVERIFY(CaretAtEnd(*w.Memo3));
}

void MainWindowTest::pasteTakesTextsShorterThanTheLimit_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("taken");
    // The limit counts bytes in the code page, not characters, and a text must stay below 6000. In
    // windows-936 this Chinese character takes two bytes: 3000 of them make 6000 and are refused,
    // while 2999 and an "A" make 5999 and are taken. An empty text is taken too and clears the
    // input.
    QTest::newRow("5999") << "UTF-8" << QString(5999, u'4') << true;
    QTest::newRow("6000") << "UTF-8" << QString(6000, u'4') << false;
    QTest::newRow("double-byte counts two") << "windows-936" << QString(3000, QChar(0x4E2D)) << false;
    QTest::newRow("5999 in double-byte") << "windows-936" << QString(2999, QChar(0x4E2D)) + u'A' << true;
    QTest::newRow("empty") << "UTF-8" << QString() << true;
}

void MainWindowTest::pasteTakesTextsShorterThanTheLimit()
{
    QFETCH(QString, codePage);
    QFETCH(QString, clipboard);
    QFETCH(bool, taken);
    WindowFixture fixture(qPrintable(codePage));
    TfmMain& w = fixture.window;
    // Gives the input a known text, which must still be there if the paste is refused.
    w.Memo1->SetText("41");
    fixture.clipboard.text = clipboard;
    QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
    // The clipboard is read exactly once for a click, whether or not the text is then taken.
    QCOMPARE(fixture.clipboard.reads, 1);
    const std::string expected = taken ? fixture.codePage.FromWide(clipboard.toStdU16String()) : "41";
    QCOMPARE(w.Memo1->Text(), expected);
}

void MainWindowTest::unreadableClipboardIsReportedAndChangesNothing()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    w.Memo1->SetText("41 42");
    fixture.clipboard.unreadable = true;
    SeenBox seen;
    RecordNextBox(seen);
    QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QStringLiteral("Cannot open clipboard."));
    QCOMPARE(seen.title, Application::Instance().Title());
    QCOMPARE(w.Memo1->Text(), "41 42");
    // "AB" is the conversion of the input set before, so a failed read clears neither the input
    // nor its output.
    QCOMPARE(w.Memo3->Text(), "AB");
}

void MainWindowTest::clipboardChangesPasteOnlyWhileAlwaysOnTop()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    const int readsAtStart = fixture.clipboard.reads;
    fixture.clipboard.Copy(QStringLiteral("41"));
    QCOMPARE(fixture.clipboard.reads, readsAtStart);
    QVERIFY(w.Memo1->Text().empty());

    w.show();
    // Clicks near the left edge at half height, where the indicator is, rather than in the middle
    // of the control.
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton, {}, QPoint(6, w.CheckBox1->height() / 2));
    QVERIFY(w.CheckBox1->isChecked());
    QCOMPARE(fixture.clipboard.reads, readsAtStart);  // ticking pastes nothing by itself
    // Copy emits Changed directly, so the paste and its conversion are done when it returns and no
    // events need processing.
    fixture.clipboard.Copy(QStringLiteral("42 43"));
    QCOMPARE(w.Memo1->Text(), "42 43");
    QCOMPARE(w.Memo3->Text(), "BC");
    // A paste that the clipboard sets off must not leave the button looking pressed.
    QVERIFY(!w.SpeedButton1->isDown());
}

void MainWindowTest::activationPastes()
{
    WindowFixture fixture;
    fixture.clipboard.text = QStringLiteral("48 69");
    emit Application::Instance().applicationStateChanged(Qt::ApplicationActive);
    // Activation only schedules the paste: nothing has arrived right after the signal, and the
    // text comes once events are processed.
    QVERIFY(fixture.window.Memo1->Text().empty());
    QCoreApplication::processEvents();
    QCOMPARE(fixture.window.Memo3->Text(), "Hi");
}

void MainWindowTest::alwaysOnTopSetsTheWindowOrder()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    w.show();
    const QRect before = w.geometry();
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton, {}, QPoint(6, w.CheckBox1->height() / 2));
    // The click ticked the box and the space bar unticks it, so the window order is asked for true
    // and then false, one request for each toggle.
    QTest::keyClick(w.CheckBox1, Qt::Key_Space);
    QCOMPARE(fixture.windowOrder.requests, (std::vector<bool>{true, false}));
    QCOMPARE(w.geometry(), before);
}

void MainWindowTest::captureGoesOnBehindAModalBox()
{
    WindowFixture fixture;
    TfmMain& w = fixture.window;
    w.show();
    w.CheckBox1->setChecked(true);
    // Filled while the box is open, since a paste made only after it closed would look the same
    // from outside. It stays empty, and the comparison fails, if the callback never runs.
    std::string shownWhileOpen;
    WhenNextBoxOpens([&](QMessageBox&) {
        fixture.clipboard.Copy(QStringLiteral("41 42"));
        shownWhileOpen = w.Memo3->Text();
    });
    QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);
    QCOMPARE(shownWhileOpen, "AB");
}

void MainWindowTest::aboutMessage()
{
    QCOMPARE(AboutText().toUtf8(),
             QByteArray("Lorvane 0.9 (Designed for Sniffer Pro/EtherPeek/OmniPeek)\r\n"
                        "Produced by lorvane@example.org\r\n"
                        "Welcome to visit https://lorvane.example.org/"));
    WindowFixture fixture;
    fixture.window.show();
    SeenBox seen;
    QPoint centre;
    WhenNextBoxOpens([&](QMessageBox& box) {
        // Recorded before the comparisons below, because a failing QCOMPARE returns from this
        // lambda at once; the checks after the click then still have the box's data.
        seen = {true, box.windowTitle(), box.text(), box.icon(), static_cast<int>(box.buttons().size())};
        QCOMPARE(box.defaultButton(), box.button(QMessageBox::Ok));
        // The cast gives both sides one type: escapeButton returns a QAbstractButton pointer and
        // button a QPushButton pointer.
        QCOMPARE(box.escapeButton(), static_cast<QAbstractButton*>(box.button(QMessageBox::Ok)));
        QVERIFY(box.isModal());
        centre = box.frameGeometry().center();
    });
    QTest::mouseClick(fixture.window.SpeedButton2, Qt::LeftButton);
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, Application::Instance().Title());
    QCOMPARE(seen.text, AboutText());
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, 1);
    // Centred, give or take the window frame's own measures.
    QVERIFY((centre - fixture.window.screen()->geometry().center()).manhattanLength() <= 8);
}

LORVANE_QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
