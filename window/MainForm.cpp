/*
 * Turns window events into calls on the front end, with text flowing from the clipboard into Memo1
 * and from there into both views. The click handler only sets Memo1; the change event that this
 * raises runs Memo1Change, so the views are refreshed before the paste returns.
 */
#include "window/MainForm.h"

#include "window/ApplicationText.h"
#include "window/ClipboardText.h"
#include "window/FrontEnd.h"
#include "window/PasteDecisions.h"

#include <string>

namespace lorvane::window {

MainForm::MainForm(FrontEnd& frontEnd, PasteDecisions& paste, const NarrowCodePage& codePage, InputMode inputMode)
    : m_frontEnd(frontEnd), m_paste(paste), m_codePage(codePage), m_inputMode(inputMode)
{
}

void MainForm::SpeedButton1Click()
{
    const std::string narrow = m_frontEnd.ClipboardText(m_inputMode);
    if (const auto accepted = AcceptedClipboardText(narrow, m_inputMode)) m_frontEnd.SetText(TextBox::Memo1, *accepted);
}

void MainForm::FormCreate()
{
    // The handler captures this form, so the form must outlive the hook.
    m_frontEnd.HookActivation([this] { ActivationPaste(); });
}

void MainForm::ActivationPaste()
{
    // Copied because the view that Text returns ends when the paste sets Memo1.
    const std::string shown(m_frontEnd.Text(TextBox::Memo1));
    SpeedButton1Click();
    // Not reached when the clipboard read throws, so a failed paste is not reported as ended.
    m_paste.ActivationPasteEnded(shown, m_frontEnd.Text(TextBox::Memo1), PasteDecisions::Clock::now());
}

void MainForm::Memo1Change()
{
    const HexConversion result = ConvertInput(m_frontEnd.Text(TextBox::Memo1), m_inputMode, m_codePage);
    m_frontEnd.SetText(TextBox::Memo3, result.RawText);
    m_frontEnd.SetText(TextBox::Memo2, result.Utf8Text);
    m_frontEnd.CaretToEnd(TextBox::Memo2);
    m_frontEnd.CaretToEnd(TextBox::Memo3);
}

void MainForm::PageControl1Change()
{
    m_frontEnd.CaretToEnd(TextBox::Memo2);
    m_frontEnd.CaretToEnd(TextBox::Memo3);
}

void MainForm::CheckBox1Click() { m_frontEnd.SetTopmost(m_frontEnd.AlwaysOnTopTicked()); }

void MainForm::ClipboardViewer1ClipboardChanged()
{
    // Unticked, a clipboard change leaves the input alone.
    if (m_frontEnd.AlwaysOnTopTicked()) m_frontEnd.ClickPasteButton();
}

void MainForm::SpeedButton2Click() { m_frontEnd.ShowAboutMessage(AboutText()); }

}  // namespace lorvane::window
