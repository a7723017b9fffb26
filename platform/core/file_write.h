#pragma once
// Writing a whole file that the player named (a report, a recording). A regular or absent target
// is replaced in one step through a temporary file beside it, so a failed write never leaves a
// half file; anything else (a device, a pipe, a symbolic link) is written through and keeps what
// it is; a folder is refused. A failed write leaves no temporary file behind.

#include <filesystem>
#include <string_view>

#include "platform/core/result.h"

namespace og {

Result<void> writeWholeFile(const std::filesystem::path& target, std::string_view text);

}  // namespace og
