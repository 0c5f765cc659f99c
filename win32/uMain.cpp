#include "win32/uMain.h"

#include "core/NarrowCodePage.h"
#include "win32/Application.h"
#include "win32/Clipboard.h"
#include "win32/Geometry.h"
#include "win32/SystemError.h"
#include "win32/TCheckBox.h"
#include "win32/TClipboardViewer.h"
#include "win32/TMemo.h"
#include "win32/TPageControl.h"
#include "win32/TPanel.h"
#include "win32/TSpeedButton.h"
#include "win32/WideText.h"
#include "window/ApplicationText.h"
#include "window/Placement.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace lorvane::win32 {

TfmMain* fmMain = nullptr;

namespace stored = window::stored;

namespace {

// A line of the window's vertical scroll bar, at the designed resolution.
constexpr int ScrollLine = 8;

Font CreateStoredFont(int pixelHeight)
{
    Font font(CreateFontW(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                          WideFromUtf8(window::StoredFontFamily).c_str()));
    if (!font) throw SystemError("Cannot create the window's font");
    return font;
}

// The height of the font's characters, as a text's height is measured.
int TextHeight(HFONT font)
{
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}

HICON ApplicationIcon()
{
    const HICON icon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    return icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

}  // namespace

TfmMain::Reference::Reference(TfmMain* window) { fmMain = window; }
TfmMain::Reference::~Reference() { fmMain = nullptr; }

TfmMain::TfmMain(const NarrowCodePage& codePage, window::InputMode inputMode)
    : m_codePage(codePage), m_form(*this, Application::Instance().Paste(), codePage, inputMode)
{
    Create({L"TfmMain", GetSysColorBrush(COLOR_BTNFACE), ApplicationIcon()}, 0,
           WideFromUtf8(stored::TfmMain.caption).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, nullptr,
           ToRect(stored::TfmMain.outerBounds));
    CreateControls();
    PageControl1->SetPageToolTip(*TabSheet1, WideFromUtf8(window::RawPageToolTip(codePage.Name(), inputMode)));
    if (inputMode == window::InputMode::HexDump) {
        Memo2->ShowLineFeedsAsBreaks();
        Memo3->ShowLineFeedsAsBreaks();
    }
    m_tabStops = TabStops();
    HookEvents();
    ApplyScale(static_cast<int>(GetDpiForWindow(Handle())));
    // Made at its stored bounds, the window is moved only where it must open
    // elsewhere or at another size: under Wine even a move to where it stands
    // delays its first paint by half a millisecond.
    const window::Bounds outer = OpeningBounds();
    if (outer != stored::TfmMain.outerBounds)
        SetWindowPos(Handle(), nullptr, outer.left, outer.top, outer.width, outer.height, SWP_NOZORDER | SWP_NOACTIVATE);
    ArrangeClientArea();
    ClipboardViewer1->Loaded();
    Application::Instance().Dispatch([this](Component* sender) { FormCreate(sender); }, this);
}

TfmMain::~TfmMain() { Destroy(); }

// The stored outer bounds, frame included, their size scaled as the controls
// are: the position is a place on the screen, kept wherever the window lies
// whole in the work area of the monitor that holds it.
window::Bounds TfmMain::OpeningBounds() const
{
    const window::Bounds stored = stored::TfmMain.outerBounds;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint({stored.left, stored.top}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    return window::PlaceWithin({stored.left, stored.top, m_scale(stored.width), m_scale(stored.height)},
                               {work.left, work.top, work.right - work.left, work.bottom - work.top});
}

// In the order of the stored layout, a parent before its children, each at
// its stored bounds, where the designed resolution leaves it: a tab control
// made narrower than its row of tabs would make itself a scroll control.
void TfmMain::CreateControls()
{
    Memo1 = std::make_unique<TMemo>(Handle(), stored::Memo1, m_codePage);
    PageControl1 = std::make_unique<TPageControl>(Handle(), stored::PageControl1);
    TabSheet1 = std::make_unique<TTabSheet>(PageControl1->Handle(), stored::TabSheet1);
    PageControl1->AddPage(*TabSheet1);
    Memo3 = std::make_unique<TMemo>(TabSheet1->Handle(), stored::Memo3, m_codePage);
    TabSheet2 = std::make_unique<TTabSheet>(PageControl1->Handle(), stored::TabSheet2);
    PageControl1->AddPage(*TabSheet2);
    Memo2 = std::make_unique<TMemo>(TabSheet2->Handle(), stored::Memo2, m_codePage, TMemo::Background::Info);
    Panel1 = std::make_unique<TPanel>(Handle(), stored::Panel1);
    SpeedButton1 = std::make_unique<TSpeedButton>(Panel1->Handle(), stored::SpeedButton1);
    SpeedButton2 = std::make_unique<TSpeedButton>(Panel1->Handle(), stored::SpeedButton2);
    CheckBox1 = std::make_unique<TCheckBox>(Panel1->Handle(), stored::CheckBox1);
    CheckBox2 = std::make_unique<TCheckBox>(Panel1->Handle(), stored::CheckBox2);
    ClipboardViewer1 = std::make_unique<TClipboardViewer>();
}

// The events the stored layout names a handler for; CheckBox1's click comes
// as its notice to the window (Command).
void TfmMain::HookEvents()
{
    Memo1->OnChange = [this](Component* sender) { Memo1Change(sender); };
    PageControl1->OnChange = [this](Component* sender) { PageControl1Change(sender); };
    SpeedButton1->OnClick = [this](Component* sender) { SpeedButton1Click(sender); };
    SpeedButton2->OnClick = [this](Component* sender) { SpeedButton2Click(sender); };
    ClipboardViewer1->OnClipboardChanged = [this](Component* sender) { ClipboardViewer1ClipboardChanged(sender); };
}

void TfmMain::SpeedButton1Click(Component*) { m_form.SpeedButton1Click(); }

void TfmMain::FormCreate(Component*) { m_form.FormCreate(); }

void TfmMain::Memo1Change(Component*) { m_form.Memo1Change(); }

void TfmMain::PageControl1Change(Component*) { m_form.PageControl1Change(); }

void TfmMain::CheckBox1Click(Component*) { m_form.CheckBox1Click(); }

void TfmMain::ClipboardViewer1ClipboardChanged(Component*) { m_form.ClipboardViewer1ClipboardChanged(); }

void TfmMain::SpeedButton2Click(Component*) { m_form.SpeedButton2Click(); }

std::string TfmMain::ClipboardText(window::InputMode mode)
{
    return TakeClipboardText(Handle(), window::MaxPasteChars(mode));
}

std::string_view TfmMain::Text(window::TextBox box) const { return Memo(box).Text(); }

void TfmMain::SetText(window::TextBox box, std::string_view text) { Memo(box).SetText(text); }

void TfmMain::CaretToEnd(window::TextBox box) { Memo(box).CaretToEnd(); }

bool TfmMain::AlwaysOnTopTicked() const { return CheckBox1->Checked(); }

void TfmMain::ClickPasteButton() { SpeedButton1->Click(); }

// Not topmost, the window leaves the band for the bottom of the order.
// Windows takes a topmost window out of the band with HWND_BOTTOM alone;
// Wine keeps it in the band unless it is first taken out with HWND_NOTOPMOST.
void TfmMain::SetTopmost(bool topmost)
{
    if (topmost) {
        SetWindowPos(fmMain->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return;
    }
    SetWindowPos(fmMain->Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(fmMain->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TfmMain::ShowAboutMessage(std::string_view text)
{
    Application::Instance().ShowMessageBox(Handle(), WideFromUtf8(text), MB_OK);
}

void TfmMain::HookActivation(std::function<void()> paste)
{
    Application::Instance().OnActivate = [paste = std::move(paste)](Component*) { paste(); };
}

TMemo& TfmMain::Memo(window::TextBox box) const
{
    TMemo* const boxes[] = {Memo1.get(), Memo2.get(), Memo3.get()};
    return *boxes[static_cast<std::size_t>(box)];
}

LRESULT TfmMain::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATEAPP:
        Application::Instance().Activated(Handle(), wParam != FALSE);
        break;
    case Application::ActivationNotice:
        Application::Instance().ActivationNoticeTaken();
        return 0;
    case WM_ACTIVATE:
        if (Activate(LOWORD(wParam), HIWORD(wParam) != 0)) return 0;
        break;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_SIZE:
        ArrangeClientArea();
        return 0;
    case WM_VSCROLL:
        Scroll(LOWORD(wParam));
        return 0;
    case WM_DPICHANGED:
        DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_COMMAND:
        Command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY:
        Notified(*reinterpret_cast<const NMHDR*>(lParam));
        return 0;
    case WM_CTLCOLORSTATIC:
        if (const TMemo* memo = MemoOf(reinterpret_cast<HWND>(lParam)))
            return reinterpret_cast<LRESULT>(memo->Colours(reinterpret_cast<HDC>(wParam)));
        break;
    // Asked whether the session may end, the window answers yes.
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam) Application::Instance().EndSession();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

void TfmMain::Command(HWND control, int code)
{
    if (control == CheckBox1->Handle() && code == BN_CLICKED) CheckBox1Click(CheckBox1.get());
    if (code != EN_SETFOCUS && code != EN_KILLFOCUS) return;
    if (const TMemo* memo = MemoOf(control))
        m_keyboardLayouts.FocusChanged(code == EN_SETFOCUS ? window::FocusChange::Gained : window::FocusChange::Lost,
                                       memo->ImeName);
}

void TfmMain::Notified(const NMHDR& notice)
{
    if (notice.hwndFrom == PageControl1->Handle() && notice.code == TCN_SELCHANGE) PageControl1->Changed();
}

const TMemo* TfmMain::MemoOf(HWND control) const
{
    for (const TMemo* memo : {Memo1.get(), Memo2.get(), Memo3.get()})
        if (memo->Handle() == control) return memo;
    return nullptr;
}

// On a screen of another resolution than 96 pixels per inch the font is
// scaled by the resolution, and every stored position and size by
// window::ScaleForFont.
void TfmMain::ApplyScale(int dpi)
{
    Font font = CreateStoredFont(MulDiv(window::StoredFontPointSize, dpi, 72));
    if (dpi == window::DesignedDpi) {
        m_scale = {};
    } else {
        const Font designed = CreateStoredFont(window::DesignedFontPixelSize);
        m_scale = window::ScaleForFont(dpi, TextHeight(font.get()), TextHeight(designed.get()));
    }
    // Every control is given the font; the bar and the pages draw no text.
    for (const window::ControlLayout* control : stored::Controls)
        SendMessageW(HandleOf(*control), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    m_font = std::move(font);
    for (const window::ControlLayout* control : stored::Controls)
        if (control->parent == stored::Panel1.name) Place(HandleOf(*control), m_scale(control->bounds));
    PageControl1->SetScale(m_scale);
    PageControl1->FitPages();
}

// The strips follow the client area, which scrolls vertically when it is
// lower than they need.
void TfmMain::ArrangeClientArea()
{
    RECT client;
    GetClientRect(Handle(), &client);
    const int needed = window::ArrangeClientArea(client.right, client.bottom, m_scale).height;
    SCROLLINFO range{};
    range.cbSize = sizeof range;
    range.fMask = SIF_RANGE | SIF_PAGE;
    range.nMax = needed - 1;
    range.nPage = static_cast<UINT>(client.bottom);
    // Showing or hiding the scroll bar changes the client area's width.
    SetScrollInfo(Handle(), SB_VERT, &range, TRUE);
    GetClientRect(Handle(), &client);
    const window::ClientArrangement placed = window::ArrangeClientArea(client.right, client.bottom, m_scale);
    const int scrolled = GetScrollPos(Handle(), SB_VERT);
    const std::pair<HWND, window::Bounds> strips[] = {{Memo1->Handle(), placed.Memo1},
                                                      {PageControl1->Handle(), placed.PageControl1},
                                                      {Panel1->Handle(), placed.Panel1}};
    for (auto [control, bounds] : strips) {
        bounds.top -= scrolled;
        Place(control, bounds);
    }
    PageControl1->FitPages();
}

void TfmMain::Scroll(int request)
{
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_ALL;
    GetScrollInfo(Handle(), SB_VERT, &bar);
    int position = bar.nPos;
    const int line = m_scale(ScrollLine);
    const int page = static_cast<int>(bar.nPage);
    switch (request) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK: position = bar.nTrackPos; break;
    case SB_TOP: position = bar.nMin; break;
    case SB_BOTTOM: position = bar.nMax; break;
    default: return;
    }
    SetScrollPos(Handle(), SB_VERT, position, TRUE);
    ArrangeClientArea();
}

// The window moved to a screen of another resolution: it takes the size
// Windows suggests, and its font and controls are scaled anew.
void TfmMain::DpiChanged(int dpi, const RECT& suggested)
{
    ApplyScale(dpi);
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ArrangeClientArea();
}

// The focus leaves with the window and comes back where it was; at the
// first activation it goes to the first control of the tab order.
bool TfmMain::Activate(int state, bool minimised)
{
    if (state == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (IsChild(Handle(), focus)) m_focus = focus;
        return false;
    }
    if (minimised) return false;
    RestoreFocus();
    return true;
}

void TfmMain::RestoreFocus()
{
    const bool canReturn = m_focus && IsWindowVisible(m_focus) && IsWindowEnabled(m_focus);
    if (HWND focus = canReturn ? m_focus : NextInTabOrder(nullptr, false)) SetFocus(focus);
}

bool TfmMain::TakeKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN) return false;
    if (message.hwnd != Handle() && !IsChild(Handle(), message.hwnd)) return false;
    return IsShortCut(message) || IsDialogKey(message);
}

// Ctrl+V pastes and converts as a click on "Paste && Convert" does, wherever
// the focus is in the window. Ctrl+Alt, which some layouts type characters
// with, is no Ctrl.
bool TfmMain::IsShortCut(const MSG& message)
{
    const bool ctrlAlone = GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0;
    if (message.wParam != 'V' || !ctrlAlone) return false;
    Application::Instance().Dispatch([this](Component* sender) { SpeedButton1Click(sender); }, SpeedButton1.get());
    return true;
}

bool TfmMain::IsDialogKey(const MSG& message)
{
    if (message.wParam != VK_TAB) return false;
    const bool backwards = GetKeyState(VK_SHIFT) < 0;
    if (GetKeyState(VK_CONTROL) < 0) {
        if (PageControl1->HoldsFocus(GetFocus()))
            Application::Instance().Dispatch([this, backwards](Component*) { PageControl1->SelectNextPage(backwards); },
                                             PageControl1.get());
    } else if (HWND next = NextInTabOrder(GetFocus(), backwards)) {
        SendMessageW(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        SetFocus(next);
    }
    return true;
}

// The stored tab order (window::TabOrder) over the controls made to take
// the focus from Tab (WS_TABSTOP), which the bar is not.
std::vector<HWND> TfmMain::TabStops() const
{
    std::vector<HWND> stops;
    for (const window::ControlLayout* control : window::TabOrder()) {
        const HWND handle = HandleOf(*control);
        if (GetWindowLongPtrW(handle, GWL_STYLE) & WS_TABSTOP) stops.push_back(handle);
    }
    return stops;
}

// Hidden and disabled controls are passed over.
HWND TfmMain::NextInTabOrder(HWND from, bool backwards) const
{
    const std::size_t count = m_tabStops.size();
    const auto at = std::find(m_tabStops.begin(), m_tabStops.end(), from);
    std::size_t index = at != m_tabStops.end() ? static_cast<std::size_t>(at - m_tabStops.begin())
                                               : (backwards ? 0 : count - 1);
    for (std::size_t step = 0; step < count; ++step) {
        index = (index + (backwards ? count - 1 : 1)) % count;
        if (IsWindowVisible(m_tabStops[index]) && IsWindowEnabled(m_tabStops[index])) return m_tabStops[index];
    }
    return nullptr;
}

HWND TfmMain::HandleOf(const window::ControlLayout& control) const
{
    const std::pair<const window::ControlLayout*, HWND> handles[] = {
        {&stored::Memo1, Memo1->Handle()},
        {&stored::PageControl1, PageControl1->Handle()},
        {&stored::TabSheet1, TabSheet1->Handle()},
        {&stored::Memo3, Memo3->Handle()},
        {&stored::TabSheet2, TabSheet2->Handle()},
        {&stored::Memo2, Memo2->Handle()},
        {&stored::Panel1, Panel1->Handle()},
        {&stored::SpeedButton1, SpeedButton1->Handle()},
        {&stored::SpeedButton2, SpeedButton2->Handle()},
        {&stored::CheckBox1, CheckBox1->Handle()},
        {&stored::CheckBox2, CheckBox2->Handle()},
    };
    for (const auto& [layout, handle] : handles)
        if (layout == &control) return handle;
    throw std::logic_error("No window for the stored control " + std::string(control.name));
}

}  // namespace lorvane::win32
