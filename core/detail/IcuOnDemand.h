#pragma once

#include <memory>
#include <string_view>

namespace lorvane::detail {

class CodePageBackend;

// ICU's code page of that name from the plugin (IcuPlugin.h), as
// OpenCodePageBackend opens every code page it has no shortcut for; null
// when ICU has none of that name. Throws std::runtime_error when the plugin
// cannot be loaded.
[[nodiscard]] std::unique_ptr<CodePageBackend> OpenIcuPluginCodePage(std::string_view name);

}  // namespace lorvane::detail
