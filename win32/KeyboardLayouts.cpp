#include "win32/KeyboardLayouts.h"

#include "win32/WideText.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace lorvane::win32 {
namespace {

// The narrow code page is the ANSI code page of the thread's locale, which
// follows the user's regional format (NarrowCodePage::AnsiOfLocale), not
// the system's code page (CP_ACP) where the two differ.
bool NarrowCodePageIsDoubleByte()
{
    CPINFO info{};
    return GetCPInfo(CP_THREAD_ACP, &info) && info.MaxCharSize == 2;
}

// The name the system lists an input method under: the layout text of its
// keyboard layout's registry entry, named by the layout's 32 bits. Only an
// input method's layout (E in its top four bits) has one.
std::u16string InputMethodName(HKL layout)
{
    const auto id = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(layout));
    if ((id >> 28) != 0xE) return {};
    std::wstring key = L"SYSTEM\\CurrentControlSet\\Control\\Keyboard Layouts\\";
    for (int shift = 28; shift >= 0; shift -= 4) key += L"0123456789ABCDEF"[(id >> shift) & 0xF];
    wchar_t name[256];
    DWORD size = sizeof name;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"Layout Text", RRF_RT_REG_SZ, nullptr, name, &size) !=
        ERROR_SUCCESS)
        return {};
    return Utf16(name);
}

}  // namespace

KeyboardLayouts::KeyboardLayouts() : m_doubleByte(NarrowCodePageIsDoubleByte())
{
    if (!m_doubleByte) return;
    m_layouts.resize(static_cast<std::size_t>(GetKeyboardLayoutList(0, nullptr)));
    m_layouts.resize(static_cast<std::size_t>(
        GetKeyboardLayoutList(static_cast<int>(m_layouts.size()), m_layouts.data())));
    const HKL active = GetKeyboardLayout(0);
    auto found = std::find(m_layouts.begin(), m_layouts.end(), active);
    if (found == m_layouts.end()) found = m_layouts.insert(m_layouts.end(), active);
    m_default = static_cast<std::size_t>(std::distance(m_layouts.begin(), found));
    for (HKL layout : m_layouts) m_names.push_back(InputMethodName(layout));
}

// A layout that cannot be activated leaves the active one, with which the
// read-only box works the same.
void KeyboardLayouts::FocusChanged(window::FocusChange change, std::u16string_view inputMethod) const
{
    if (const auto layout = window::LayoutOnFocusChange(change, m_doubleByte, m_names, m_default, inputMethod))
        ActivateKeyboardLayout(m_layouts[*layout], 0);
}

}  // namespace lorvane::win32
