#pragma once

#include "window/InputMode.h"

#include <functional>
#include <string>
#include <string_view>

namespace lorvane::window {

// The window's three text boxes, by their names in the stored layout.
enum class TextBox {
    Memo1,  // the hex input
    Memo2,  // the UTF-8 view, on the page "UTF8 Decode"
    Memo3,  // the raw view, on the page "Raw"
};

// What the main window's form (MainForm) reads and does of the front end
// that shows it: the clipboard, the text boxes, the check box "Always On
// Top" with the button "Paste && Convert", the window's place in the stack,
// the about message and the application's activation. Each front end
// implements it over its toolkit's window.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // The clipboard's narrow text as the paste in `mode` reads it, the empty
    // text when the clipboard holds no text. A text of MaxPasteChars(mode)
    // characters or more may come cut short, but never to fewer than that.
    // Throws ClipboardError when the clipboard cannot be read.
    [[nodiscard]] virtual std::string ClipboardText(InputMode mode) = 0;

    // The box's whole text, valid until its text is next set.
    [[nodiscard]] virtual std::string_view Text(TextBox box) const = 0;

    // Sets the box's text under TextBoxText's rule: a new text raises the
    // box's change event once, before this returns (for Memo1 the form's
    // Memo1Change); the text it holds changes nothing.
    virtual void SetText(TextBox box, std::string_view text) = 0;

    // The caret-to-end step (window::CaretToEnd): the caret after the last
    // character, nothing selected, the end of the text in view.
    virtual void CaretToEnd(TextBox box) = 0;

    // Whether "Always On Top" (CheckBox1) is ticked.
    [[nodiscard]] virtual bool AlwaysOnTopTicked() const = 0;

    // Clicks "Paste && Convert" (SpeedButton1) from code: its click handler
    // runs at once; the button is not drawn pressed.
    virtual void ClickPasteButton() = 0;

    // Topmost: the window stays in front of every window that is not
    // topmost. Not topmost: the window leaves that band for the bottom of
    // the stack. Never moves or resizes the window.
    virtual void SetTopmost(bool topmost) = 0;

    // Shows `text` in the about message, captioned with the application
    // title, with no icon and one OK button, centred on the screen, modal;
    // returns when the user has closed it.
    virtual void ShowAboutMessage(std::string_view text) = 0;

    // Makes `paste` the application's activation handler: it runs once per
    // activation of the application, after the activation has been
    // processed, at a dispatch boundary.
    virtual void HookActivation(std::function<void()> paste) = 0;
};

}  // namespace lorvane::window
