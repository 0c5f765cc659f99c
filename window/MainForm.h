#pragma once

#include "window/InputMode.h"

namespace lorvane {
class NarrowCodePage;
}

namespace lorvane::window {

class FrontEnd;
class PasteDecisions;

// The main window's form, the same in every front end: the bodies of
// TfmMain's handlers, over the front end that shows the window. Each front
// end's TfmMain keeps the controls and the handlers' names, and each handler
// calls the method of its name here.
class MainForm {
public:
    // `paste` is the application's; `inputMode` is how the window reads the
    // text it pastes, shown in `codePage`.
    MainForm(FrontEnd& frontEnd, PasteDecisions& paste, const NarrowCodePage& codePage, InputMode inputMode);

    // The paste: the clipboard's text becomes the input box's when it is
    // shorter than the mode's MaxPasteChars characters.
    void SpeedButton1Click();

    // Hooks ActivationPaste to the application's activation.
    void FormCreate();

    // The refresh of both views from the input box's text.
    void Memo1Change();

    // Both views' carets to the end.
    void PageControl1Change();

    // The window into the topmost band while "Always On Top" is ticked, to
    // the bottom of the stack when it is unticked.
    void CheckBox1Click();

    // Clicks "Paste && Convert" while "Always On Top" is ticked.
    void ClipboardViewer1ClipboardChanged();

    // The about message.
    void SpeedButton2Click();

    // The paste of an activation. Where the desktop hands the clipboard to
    // the activated program only a moment later, one that finds nothing new
    // leaves PasteDecisions waiting for the hand-over.
    void ActivationPaste();

private:
    FrontEnd& m_frontEnd;
    PasteDecisions& m_paste;
    const NarrowCodePage& m_codePage;
    InputMode m_inputMode;
};

}  // namespace lorvane::window
