#pragma once
// A small HTTP/1.0 server on the loopback address for download tests: each path answers with a
// status and a body, optionally after a delay, or stalls after the headers until it stops.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace og::test {

class LocalHttpServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    int delayMs = 0;      ///< before the answer
    bool stall = false;   ///< send the headers, then nothing
  };

  explicit LocalHttpServer(std::map<std::string, Route> routes) : routes_(std::move(routes)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    ::listen(fd_, 16);
    thread_ = std::thread([this] { serve(); });
  }
  ~LocalHttpServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
    for (auto& t : clients_) t.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  void serve() {
    while (!stop_) {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      clients_.emplace_back([this, c] { answer(c); });
    }
  }
  void answer(int c) {
    std::string request;
    char buf[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    const size_t s = request.find(' ');
    const std::string path = s == std::string::npos ? "" : request.substr(s + 1, request.find(' ', s + 1) - s - 1);
    auto it = routes_.find(path);
    Route r = it == routes_.end() ? Route{404, "not found"} : it->second;
    wait(r.delayMs);
    std::string head = "HTTP/1.0 " + std::to_string(r.status) + " X\r\nContent-Type: application/octet-stream\r\n";
    if (!r.stall) head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    head += "\r\n";
    ::send(c, head.data(), head.size(), MSG_NOSIGNAL);
    if (r.stall) {
      while (!stop_) wait(20);
    } else {
      ::send(c, r.body.data(), r.body.size(), MSG_NOSIGNAL);
    }
    ::close(c);
  }
  void wait(int ms) {
    for (int waited = 0; waited < ms && !stop_; waited += 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  std::map<std::string, Route> routes_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::vector<std::thread> clients_;
};

}  // namespace og::test
