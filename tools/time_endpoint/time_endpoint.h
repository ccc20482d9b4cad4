// The time endpoint the game's daily reward asks: one GET on "/" or "/now" answers the
// machine's UTC time in the reply form, or, when told to, a fixed or shifted time, or one
// of the failures the game must survive.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/time.h"

namespace httplib {
class Server;
}

namespace time_endpoint {

enum class Failure {
  None,
  NoReply,      // the connection closes before any of the body is sent
  WrongForm,    // a 200 answer whose text is not the reply form
  Slow,         // the right answer, after a long wait
  ServerError,  // a 503 answer that carries a well-formed time
};

std::optional<Failure> ParseFailure(std::string_view name);
std::string_view FailureName(Failure f);

struct Behaviour {
  std::optional<engine::Micros> fixedUtc;  // answer this instant instead of the clock
  engine::Micros shift = 0;                // added to whatever is answered
  Failure failure = Failure::None;
  int slowMs = 10'000;
};

class Server {
 public:
  explicit Server(Behaviour behaviour = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds `host` (port 0: a free one) and serves on its own thread; false when binding failed.
  bool start(const std::string& host = "127.0.0.1", int port = 0);
  // Ends the serving thread; a slow answer in progress is cut short.
  void stop();
  bool running() const;
  int port() const { return port_; }
  std::string url() const;

  void setBehaviour(const Behaviour& behaviour);
  Behaviour behaviour() const;
  // The text a well-behaved answer would carry now.
  std::string answerNow() const;
  int requests() const { return requests_.load(); }

 private:
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  std::string host_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  Behaviour behaviour_;
  std::atomic<int> requests_{0};
};

}  // namespace time_endpoint
