#include "win32/TCheckBox.h"

#include "win32/Geometry.h"
#include "win32/SystemError.h"
#include "win32/WideText.h"

namespace lorvane::win32 {

TCheckBox::TCheckBox(HWND parent, const window::ControlLayout& layout)
    : m_handle(CreateChild(0, L"BUTTON", WideFromUtf8(layout.caption).c_str(),
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | (layout.enabled ? 0 : WS_DISABLED),
                           parent, layout.bounds))
{
    if (!m_handle) throw SystemError("Cannot create a check box");
    if (layout.checked) SendMessageW(m_handle, BM_SETCHECK, BST_CHECKED, 0);
}

bool TCheckBox::Checked() const { return SendMessageW(m_handle, BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace lorvane::win32
