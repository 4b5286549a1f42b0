/*
 * Answers HTTP requests on a loopback port from a table of canned routes, so tests can also see
 * slow, cut-off and absent answers. The constructor starts an accept thread, which gives each
 * connection its own worker thread; the worker reads up to the blank line, records the path, looks
 * up the route and sends. One mutex guards the routes and the recorded paths. Waits are short and
 * recheck the stop flag, so the destructor can join the threads.
 */
#include "support/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

TestHttpServer::TestHttpServer() {
  listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below reads back which one.
  a.sin_port = 0;
  ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(listen_, 16);
  socklen_t len = sizeof a;
  ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  // Started last, since the loop polls the listening socket set up above.
  acceptor_ = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
  stop_ = true;
  // The acceptor is joined first: it alone adds workers, so the list can then be walked without
  // the lock.
  acceptor_.join();
  for (auto& w : workers_) w.join();
  ::close(listen_);
}

void TestHttpServer::route(const std::string& path, Route r) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = std::move(r);
}

void TestHttpServer::serve(const std::string& path, std::string body, const std::string& type) {
  Route r;
  r.body = std::move(body);
  r.headers.push_back("Content-Type: " + type);
  route(path, std::move(r));
}

std::string TestHttpServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> TestHttpServer::hits() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return hits_;
}

void TestHttpServer::acceptLoop() {
  while (!stop_) {
    pollfd p{listen_, POLLIN, 0};
    // The 20 ms timeout bounds how long a stop goes unnoticed while no client connects.
    if (::poll(&p, 1, 20) <= 0) continue;
    const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    workers_.emplace_back([this, fd] { handle(fd); });
  }
}

void TestHttpServer::handle(int fd) {
  std::string request;
  char buf[4096];
  while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    request.append(buf, static_cast<std::size_t>(n));
  }
  std::string path;
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 2 characters from 4: "/a". A
  // query string stays in the path and must be part of the route's key.
  if (const auto sp = request.find(' '); sp != std::string::npos)
    path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
  Route r;
  bool found = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    hits_.push_back(path);
    if (auto it = routes_.find(path); it != routes_.end()) {
      // Copied, so a slow answer neither holds the lock nor changes when the route is replaced.
      r = it->second;
      found = true;
    }
  }
  if (!found) {
    r.status = 404;
    r.body = "not found";
  }
  if (r.stall) {
    while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::close(fd);
    return;
  }
  std::string out = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nConnection: close\r\n";
  for (auto& h : r.headers) out += h + "\r\n";
  if (r.sendLength) out += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
  out += "\r\n";
  const std::size_t head = out.size();
  out += r.body;
  std::size_t sent = 0;
  if (r.trickleMs > 0 || r.silentAfter >= 0) {
    // The head at once, then the body slowly, or a little of it and then silence.
    auto sendAll = [&](std::size_t upTo) {
      while (sent < upTo && !stop_) {
        // MSG_NOSIGNAL turns a client's hang-up into an error return instead of a SIGPIPE that
        // would end the test process.
        const ssize_t n = ::send(fd, out.data() + sent, upTo - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
      }
      return true;
    };
    // With a 60-byte head, a 100-byte body and silentAfter 10, sending stops at 70 of 160. A
    // silentAfter beyond the body is capped at the full size, so the connection then closes
    // normally.
    const std::size_t stopAt = r.silentAfter >= 0 ? std::min(out.size(), head + static_cast<std::size_t>(r.silentAfter)) : out.size();
    bool open = sendAll(head);
    while (open && sent < stopAt && !stop_) {
      open = sendAll(r.trickleMs > 0 ? sent + 1 : stopAt);
      if (r.trickleMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(r.trickleMs));
    }
    while (open && !stop_ && stopAt < out.size()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::close(fd);
    return;
  }
  while (sent < out.size() && !stop_) {
    const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}
