#pragma once

#include "win32/Component.h"
#include "win32/Font.h"
#include "win32/KeyboardLayouts.h"
#include "win32/Window.h"
#include "window/Layout.h"

#include <memory>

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
// the bar of commands.
class TfmMain final : public Window, public Component {
public:
    explicit TfmMain(const NarrowCodePage& codePage);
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

    // Handles Tab, Shift+Tab, Ctrl+Tab and Ctrl+Shift+Tab pressed in the
    // window, before the control with the focus sees them; gives whether it did.
    bool IsDialogKey(const MSG& message);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Set while the window exists, from before its construction begins.
    class Reference {
    public:
        explicit Reference(TfmMain* window);
        ~Reference();
    };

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
    [[nodiscard]] HWND NextInTabOrder(HWND from, bool backwards) const;

    Reference m_reference{this};
    const NarrowCodePage& m_codePage;
    Font m_font;
    KeyboardLayouts m_keyboardLayouts;
    window::Scale m_scale;
    HWND m_focus = nullptr;
};

// The one main window, set while it exists.
extern TfmMain* fmMain;

}  // namespace lorvane::win32
