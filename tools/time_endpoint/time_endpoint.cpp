// The endpoint on cpp-httplib. Handlers run on the library's worker threads, so the
// behaviour is read under a lock and a slow answer waits on a condition it can be woken from.
#include "tools/time_endpoint/time_endpoint.h"

#include <httplib.h>

#include <chrono>

#include "engine/core/device_clock.h"
#include "tools/time_endpoint/reply_format.h"

namespace time_endpoint {

namespace {
constexpr std::string_view kNames[] = {"none", "no-reply", "wrong-form", "slow", "server-error"};
}

std::optional<Failure> ParseFailure(std::string_view name) {
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) return static_cast<Failure>(i);
  return std::nullopt;
}

std::string_view FailureName(Failure f) { return kNames[static_cast<size_t>(f)]; }

Server::Server(Behaviour behaviour) : behaviour_(std::move(behaviour)) {}

Server::~Server() { stop(); }

std::string Server::answerNow() const {
  Behaviour b = behaviour();
  engine::Micros now = b.fixedUtc ? *b.fixedUtc : engine::SystemDeviceClock().utcNowMicros();
  return FormatReply(now + b.shift);
}

void Server::setBehaviour(const Behaviour& behaviour) {
  std::lock_guard lock(mutex_);
  behaviour_ = behaviour;
}

Behaviour Server::behaviour() const {
  std::lock_guard lock(mutex_);
  return behaviour_;
}

bool Server::running() const { return http_ && http_->is_running(); }

std::string Server::url() const { return "http://" + host_ + ":" + std::to_string(port_) + "/now"; }

bool Server::start(const std::string& host, int port) {
  stop();
  http_ = std::make_unique<httplib::Server>();
  // One answer per connection: a client that keeps its connection open must not hold the
  // server's stop back until the read times out.
  http_->set_keep_alive_max_count(1);
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
  }
  http_->Get(R"(/(now)?)", [this](const httplib::Request&, httplib::Response& res) {
    ++requests_;
    Behaviour b = behaviour();
    std::string text = answerNow();
    switch (b.failure) {
      case Failure::None: break;
      case Failure::NoReply:
        // A provider that gives up at once: the status line goes out, then the connection
        // drops before the promised body.
        res.set_content_provider(text.size(), "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
      case Failure::WrongForm: text = "Thursday, " + text.substr(0, 10) + " at " + text.substr(11); break;
      case Failure::Slow: {
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, std::chrono::milliseconds(b.slowMs), [this] { return stopping_; });
        break;
      }
      case Failure::ServerError: res.status = 503; break;
    }
    res.set_content(text, "text/plain");
  });
  host_ = host;
  port_ = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
  if (port_ < 0) {
    http_.reset();
    return false;
  }
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void Server::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (http_) http_->stop();
  if (thread_.joinable()) thread_.join();
  http_.reset();
}

}  // namespace time_endpoint
