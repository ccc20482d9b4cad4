// One plain GET, asynchronous: started now, its reply handed to the caller on the main
// thread in a later frame (after the components' Update), never inside Get itself and
// never by blocking a frame. Each request has a timeout and a cap on the reply's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/runtime.h"

namespace web {

struct Reply {
  bool ok = false;    // a 2xx answer arrived whole and within the cap
  long status = 0;    // the HTTP status; 0 when no answer came
  std::string text;   // the body when ok; empty otherwise
  std::string error;  // why it failed, for the log; empty when ok
};

struct GetOptions {
  int timeoutMs = 5000;         // the whole transfer
  int connectTimeoutMs = 3000;  // up to the connection
  std::size_t maxBytes = 4096;  // a longer reply is cut off and fails
};

using Callback = std::function<void(const Reply&)>;

struct RequestId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RequestId&) const = default;
};

// The runtime's service that owns the transfers. Only http and https addresses are
// fetched; redirects are not followed; certificates are verified.
class WebRequests : public engine::System {
 public:
  explicit WebRequests(engine::Runtime& rt);
  ~WebRequests() override;

  // `owner`, when given, ties the request to that object's life: once it is destroyed the
  // callback is dropped.
  RequestId get(std::string url, Callback done, GetOptions options = {}, const engine::Object* owner = nullptr);
  // The callback of a cancelled request never runs.
  void cancel(RequestId id);
  bool pending(RequestId id) const;
  int pendingCount() const;

  // Drives the transfers and delivers the finished ones.
  void update() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The calls game code makes, on the current runtime's service.
RequestId Get(std::string url, Callback done, GetOptions options = {}, const engine::Object* owner = nullptr);
void Cancel(RequestId id);

}  // namespace web
