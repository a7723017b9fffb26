/*
 * Looks at the target without following a symbolic link, then takes one of two routes into
 * writeAndClose, which owns the descriptor from there and closes it on success and failure alike.
 * Existing special files and links are opened and truncated in place. Regular or absent targets
 * get a sibling file that is synced, closed and only then renamed over the old one.
 */
#include "platform/core/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace og {
namespace {

namespace fs = std::filesystem;

// Reads errno, so build the message before close or unlink can overwrite it.
std::string why(const std::string& what) { return what + ": " + std::strerror(errno); }

// Writes everything to `fd` and closes it; the error names `name`.
Result<void> writeAndClose(int fd, std::string_view text, const std::string& name, bool sync) {
  size_t done = 0;
  while (done < text.size()) {
    // A write may take only part of the text: if 4 of 10 bytes go out, done becomes 4 and the next
    // pass sends the other 6.
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Error e{why("cannot write " + name)};
      ::close(fd);
      return e;
    }
    done += static_cast<size_t>(n);
  }
  if (sync && ::fsync(fd) != 0) {
    Error e{why("cannot write " + name)};
    ::close(fd);
    return e;
  }
  if (::close(fd) != 0) return Error{why("cannot write " + name)};
  return {};
}

}  // namespace

Result<void> writeWholeFile(const fs::path& target, std::string_view text) {
  std::error_code ec;
  fs::file_status link = fs::symlink_status(target, ec);
  // A failed lookup also counts as absent, leaving the open below to report the cause.
  bool absent = ec || link.type() == fs::file_type::not_found;
  if (!absent && fs::is_directory(link)) return Error{target.string() + " is a folder; give a file name"};
  if (!absent && !fs::is_regular_file(link)) {
    // A device, a pipe or a link: write into it, so it stays what it is.
    int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Error{why("cannot write " + target.string())};
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(fd);
      return Error{target.string() + " leads to a folder; give a file name"};
    }
    // No sync here, because pipes and many devices reject fsync.
    return writeAndClose(fd, text, target.string(), false);
  }
  fs::path tmp = target;
  tmp += ".tmp-" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Error{why("cannot write " + tmp.string())};
  if (Result<void> w = writeAndClose(fd, text, tmp.string(), true); !w) {
    ::unlink(tmp.c_str());
    return w;
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    Error e{why("cannot move " + tmp.string() + " into place at " + target.string())};
    ::unlink(tmp.c_str());
    return e;
  }
  return {};
}

}  // namespace og
