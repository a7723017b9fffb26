/*
 * Fetches one address into memory with a libcurl multi handle that drives a single easy handle.
 * start() checks the scheme, configures the transfer and attaches it; each poll() then lets
 * libcurl advance, which calls onData() to append to the body, and finally turns the completion
 * message into Done or Failed. A download refused in start() is already Failed with null handles,
 * so poll() returns before using them.
 */
#include "platform/net/download.h"

#include <curl/curl.h>

#include <mutex>

namespace og {

namespace {

// libcurl wants one process-wide initialisation before the first handle; it is never undone
// because other handles may live until exit.
void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

bool downloadSchemeAllowed(const std::string& url, const DownloadOptions& options) {
  return startsWith(url, "https://") || (options.allowHttp && startsWith(url, "http://"));
}

std::unique_ptr<Download> Download::start(const std::string& url, const DownloadOptions& options) {
  std::unique_ptr<Download> d(new Download());  // private constructor; owned at once
  d->options_ = options;
  if (!downloadSchemeAllowed(url, options)) {
    d->fail(options.allowHttp ? "only http and https addresses are fetched" : "only https addresses are fetched");
    return d;
  }
  initialiseCurlOnce();
  CURL* easy = curl_easy_init();
  CURLM* multi = curl_multi_init();
  if (!easy || !multi) {
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    d->fail("cannot start a transfer");
    return d;
  }
  d->easy_ = easy;
  d->multi_ = multi;
  // The same list limits redirects, so an https address cannot lead to plain http unless the
  // options allow it.
  const char* protocols = options.allowHttp ? "http,https" : "https";
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.timeoutMs);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Makes a status of 400 or above end the transfer as an error instead of delivering the error
  // page as the body.
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Download::onData);
  // The raw pointer stays valid when the unique_ptr is handed to the caller, because the Download
  // itself never moves.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, d.get());
  curl_multi_add_handle(multi, easy);
  return d;
}

Download::~Download() {
  if (multi_ && easy_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy_));
  if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

size_t Download::onData(char* data, size_t size, size_t count, void* self) {
  auto* d = static_cast<Download*>(self);
  const size_t n = size * count;
  // A server that sends no length (or lies about it) is stopped at the cap all the same.
  if (d->body_.size() + n > d->options_.maxBytes) {
    d->oversized_ = true;
    // Returning fewer bytes than were offered makes libcurl abort. A body of exactly maxBytes
    // still passes.
    return 0;
  }
  d->body_.insert(d->body_.end(), data, data + n);
  return n;
}

void Download::fail(std::string why) {
  state_ = DownloadState::Failed;
  error_ = std::move(why);
  body_.clear();
  body_.shrink_to_fit();
}

bool Download::poll() {
  if (state_ != DownloadState::Running) return true;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  if (curl_multi_perform(multi, &running) != CURLM_OK) {
    fail("transfer failed");
    return true;
  }
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &status_);
    const CURLcode code = msg->data.result;
    if (code == CURLE_OK) {
      state_ = DownloadState::Done;
    } else if (oversized_ || code == CURLE_FILESIZE_EXCEEDED) {
      fail("the body is larger than " + std::to_string(options_.maxBytes) + " bytes");
    } else if (code == CURLE_HTTP_RETURNED_ERROR) {
      fail("the server answered " + std::to_string(status_));
    } else {
      fail(curl_easy_strerror(code));
    }
  }
  return state_ != DownloadState::Running;
}

}  // namespace og
