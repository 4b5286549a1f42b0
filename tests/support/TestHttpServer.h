#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 (a free port) for tests: each path answers with a
// fixed status, body and headers, or stalls (accepts, reads the request, never answers).
// One thread per connection; every connection is closed after its answer.
class TestHttpServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;  // extra "Name: value" lines
    bool sendLength = true;            // false: no Content-Length, the body ends at close
    bool stall = false;                // never answer
    int trickleMs = 0;                 // > 0: the headers at once, then the body a byte at a time, this far apart
    int silentAfter = -1;              // >= 0: after this many body bytes, send nothing more (and keep the line open)
  };

  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  void route(const std::string& path, Route r);
  void serve(const std::string& path, std::string body, const std::string& type = "text/xml");
  // "http://127.0.0.1:<port>"
  std::string base() const;
  int port() const { return port_; }
  // Request paths received so far, in order.
  std::vector<std::string> hits() const;

 private:
  void acceptLoop();
  void handle(int fd);
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::vector<std::string> hits_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};
