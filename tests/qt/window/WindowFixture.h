/*
 * Puts a real main window on fake desktop services for tests, and adds helpers that activate it
 * and that set or check a memo's caret.
 */
#pragma once

#include "core/NarrowCodePage.h"
#include "qt/textbox/TMemo.h"
#include "qt/window/uMain.h"
#include "tests/qt/window/Fakes.h"

#include <QApplication>
#include <QTest>

namespace lorvane::qt {

// The main window with fake desktop services, in the code page named,
// reading its input as `inputMode` says.
struct WindowFixture {
    explicit WindowFixture(const char* codePageName = "UTF-8",
                           window::InputMode inputMode = window::InputMode::HexText)
        : codePage(*lorvane::NarrowCodePage::Open(codePageName)),
          window(MainWindowServices{codePage, clipboard, windowOrder, windowFrame}, inputMode)
    {
    }

    FakeClipboard clipboard;
    FakeWindowOrder windowOrder;
    FakeWindowFrame windowFrame;
    lorvane::NarrowCodePage codePage;
    // Stays declared last: it is built from the members above, and members are built in
    // declaration order and destroyed in reverse.
    TfmMain window;
};

inline void ShowActive(TfmMain& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    // A failure here returns from this helper only; the calling test runs on.
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

inline bool CaretAtEnd(const TMemo& memo)
{
    return !memo.HasSelection() && memo.CaretPosition() == memo.ShownText().size();
}

inline void CaretToStart(TMemo& memo) { memo.Select(0, 0); }

}  // namespace lorvane::qt
