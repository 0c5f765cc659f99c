#pragma once

#include "win32/Component.h"
#include "win32/Font.h"
#include "win32/KeyboardLayouts.h"
#include "win32/MainWindow.h"
#include "win32/Window.h"
#include "window/FrontEnd.h"
#include "window/InputMode.h"
#include "window/Layout.h"
#include "window/MainForm.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lorvane {
class NarrowCodePage;
}

namespace lorvane::win32 {

class TCheckBox;
class TClipboardViewer;
class TMemo;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;

// The program's one window: the hex input box, the raw and UTF-8 views and
// the bar of commands. Its handlers are the form's (window::MainForm), which
// reads and changes the window through window::FrontEnd.
class TfmMain final : public Window, public Component, public MainWindow, private window::FrontEnd {
public:
    // `inputMode` is how the window reads the text it pastes.
    explicit TfmMain(const NarrowCodePage& codePage, window::InputMode inputMode = window::InputMode::HexText);
    ~TfmMain() override;

    std::unique_ptr<TMemo> Memo1;                  // the hex input
    std::unique_ptr<TPageControl> PageControl1;    // the two views
    std::unique_ptr<TTabSheet> TabSheet1;          // "Raw"
    std::unique_ptr<TTabSheet> TabSheet2;          // "UTF8 Decode"
    std::unique_ptr<TMemo> Memo2;                  // the UTF-8 view
    std::unique_ptr<TMemo> Memo3;                  // the raw view
    std::unique_ptr<TPanel> Panel1;                // the bottom bar
    std::unique_ptr<TCheckBox> CheckBox1;          // "Always On Top"
    std::unique_ptr<TCheckBox> CheckBox2;          // "Auto Convert"
    std::unique_ptr<TSpeedButton> SpeedButton1;    // "Paste && Convert"
    std::unique_ptr<TClipboardViewer> ClipboardViewer1;
    std::unique_ptr<TSpeedButton> SpeedButton2;    // "?"

    void SpeedButton1Click(Component* Sender);
    void FormCreate(Component* Sender);
    void Memo1Change(Component* Sender);
    void PageControl1Change(Component* Sender);
    void CheckBox1Click(Component* Sender);
    void ClipboardViewer1ClipboardChanged(Component* Sender);
    void SpeedButton2Click(Component* Sender);

    [[nodiscard]] HWND NativeWindow() const override { return Handle(); }

    // Ctrl+V, Tab, Shift+Tab, Ctrl+Tab and Ctrl+Shift+Tab pressed in the
    // window, before the control with the focus sees them.
    [[nodiscard]] bool TakeKey(const MSG& message) override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Set while the window exists, from before its construction begins.
    class Reference {
    public:
        explicit Reference(TfmMain* window);
        ~Reference();
    };

    bool IsShortCut(const MSG& message);
    bool IsDialogKey(const MSG& message);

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

    void CreateControls();
    void HookEvents();
    void ApplyScale(int dpi);
    [[nodiscard]] window::Bounds OpeningBounds() const;
    void ArrangeClientArea();
    void Scroll(int request);
    void DpiChanged(int dpi, const RECT& suggested);
    bool Activate(int state, bool minimised);
    void RestoreFocus();
    void Command(HWND control, int code);
    void Notified(const NMHDR& notice);
    [[nodiscard]] const TMemo* MemoOf(HWND control) const;
    [[nodiscard]] std::vector<HWND> TabStops() const;
    [[nodiscard]] HWND NextInTabOrder(HWND from, bool backwards) const;
    // The window made for a control of the stored layout.
    [[nodiscard]] HWND HandleOf(const window::ControlLayout& control) const;

    Reference m_reference{this};
    const NarrowCodePage& m_codePage;
    window::MainForm m_form;
    Font m_font;
    KeyboardLayouts m_keyboardLayouts;
    window::Scale m_scale;
    HWND m_focus = nullptr;
    std::vector<HWND> m_tabStops;
};

// The one main window, set while it exists.
extern TfmMain* fmMain;

}  // namespace lorvane::win32
