#pragma once

#include "window/FrontEnd.h"
#include "window/InputMode.h"
#include "window/Layout.h"
#include "window/MainForm.h"

#include <QMarginsF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QCheckBox;
class QFrame;

namespace lorvane {
class NarrowCodePage;
}

namespace lorvane::qt::platform {
class Clipboard;
class WindowFrame;
class WindowOrder;
}  // namespace lorvane::qt::platform

namespace Ui {
class TfmMain;
}

namespace lorvane::qt {

class TClipboardViewer;
class TMemo;
class TPageControl;
class TSpeedButton;

// What the window needs of the desktop, chosen by the application shell.
struct MainWindowServices {
    const NarrowCodePage& codePage;
    platform::Clipboard& clipboard;
    platform::WindowOrder& windowOrder;
    platform::WindowFrame& windowFrame;
};

// The program's one window: the hex input box, the raw and UTF-8 views and
// the bar of commands. Its handlers are the form's (window::MainForm), which
// reads and changes the window through window::FrontEnd.
class TfmMain : public QWidget, private window::FrontEnd {
    Q_OBJECT

public:
    // `inputMode` is how the window reads the text it pastes.
    explicit TfmMain(const MainWindowServices& services, window::InputMode inputMode = window::InputMode::HexText);
    ~TfmMain() override;

    // The controls, named as the stored layout names them; the text boxes'
    // accessible names say what each shows.
    TMemo* Memo1;                        // the hex input box, "Hex input"
    TPageControl* PageControl1;          // the two output pages, "Output pages"
    QWidget* TabSheet1;                  // the page "Raw"
    QWidget* TabSheet2;                  // the page "UTF8 Decode"
    TMemo* Memo2;                        // the UTF-8 view on "UTF8 Decode", "UTF-8 text"
    TMemo* Memo3;                        // the raw view on "Raw", "Raw text"
    QFrame* Panel1;                      // the bottom bar, "Command bar"
    QCheckBox* CheckBox1;                // "Always On Top"
    QCheckBox* CheckBox2;                // "Auto Convert", ticked and disabled
    TSpeedButton* SpeedButton1;          // "Paste && Convert"
    TClipboardViewer* ClipboardViewer1;  // the clipboard watcher, not shown
    TSpeedButton* SpeedButton2;          // "?", the about message

    void SpeedButton1Click(QObject* Sender);  // the paste
    void FormCreate(QObject* Sender);
    void Memo1Change(QObject* Sender);  // the refresh of both views
    void PageControl1Change(QObject* Sender);
    void CheckBox1Click(QObject* Sender);
    void ClipboardViewer1ClipboardChanged(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // window::FrontEnd: what the form reads and does of this window.
    [[nodiscard]] std::string ClipboardText(window::InputMode mode) override;
    [[nodiscard]] std::string_view Text(window::TextBox box) const override;
    void SetText(window::TextBox box, std::string_view text) override;
    void CaretToEnd(window::TextBox box) override;
    [[nodiscard]] bool AlwaysOnTopTicked() const override;
    void ClickPasteButton() override;
    void SetTopmost(bool topmost) override;
    void ShowAboutMessage(std::string_view text) override;
    void HookActivation(std::function<void()> paste) override;
    [[nodiscard]] TMemo& Memo(window::TextBox box) const;

    void SetTabOrder();
    void ScaleToFont();
    void ArrangeClientArea();
    void ApplyStoredOuterBounds(QMarginsF frame);
    [[nodiscard]] QRect StoredClientBounds(QMarginsF frame) const;

    std::unique_ptr<Ui::TfmMain> m_layout;
    MainWindowServices m_services;
    window::MainForm m_form;
    QMetaObject::Connection m_activation;
    window::Scale m_scale;
    // The stored outer size, scaled as the controls are.
    QSize m_outerSize;
    std::optional<QRect> m_clientBoundsAsked;
};

// The one main window, set while it exists.
extern TfmMain* fmMain;

}  // namespace lorvane::qt
