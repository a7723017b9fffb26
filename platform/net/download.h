#pragma once
// A download of one address into memory, advanced without blocking from the frame (poll it
// each frame, or wait for it in a timed sequence). Certificates are verified, plain http is
// refused unless the options allow it, and the transfer ends at a time-out or a size cap.
// Nothing is written to disk.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace og {

struct DownloadOptions {
  bool allowHttp = false;                 ///< http besides https (a setting, for local servers)
  long timeoutMs = 10000;                 ///< the whole transfer, connection included
  size_t maxBytes = size_t(4) << 20;      ///< a longer body fails the download
  long maxRedirects = 3;
};

enum class DownloadState { Running, Done, Failed };

class Download {
 public:
  /// Starts fetching `url`. An address with another scheme fails at once (state Failed).
  static std::unique_ptr<Download> start(const std::string& url, const DownloadOptions& options = {});
  ~Download();
  Download(const Download&) = delete;
  Download& operator=(const Download&) = delete;

  /// Moves the transfer on without blocking; true once it has ended (done or failed).
  bool poll();
  DownloadState state() const { return state_; }
  /// The body of a finished download (empty otherwise).
  const std::vector<uint8_t>& body() const { return body_; }
  /// Hands the body over, leaving the download empty.
  std::vector<uint8_t> takeBody() { return std::move(body_); }
  /// Why a failed download failed, in one line without the address's query.
  const std::string& error() const { return error_; }
  long httpStatus() const { return status_; }

 private:
  Download() = default;
  void fail(std::string why);
  static size_t onData(char* data, size_t size, size_t count, void* self);

  void* easy_ = nullptr;
  void* multi_ = nullptr;
  DownloadOptions options_;
  DownloadState state_ = DownloadState::Running;
  std::vector<uint8_t> body_;
  std::string error_;
  long status_ = 0;
  bool oversized_ = false;
};

/// True when `url` uses a scheme the options allow (https, or http where allowed).
bool downloadSchemeAllowed(const std::string& url, const DownloadOptions& options);

}  // namespace og
