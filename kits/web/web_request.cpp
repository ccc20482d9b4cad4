// The transfers on libcurl's multi interface: update() performs whatever the sockets allow
// without waiting, then hands each finished transfer to its callback. libcurl is opened at
// the first request (on a worker; requests made meanwhile wait for it, frames go on);
// without it every request fails the way an unreachable address does.
#include "kits/web/web_request.h"

#include <map>
#include <utility>
#include <vector>

#include "kits/web/curl_library.h"

namespace web {

namespace {

struct Transfer {
  std::uint64_t id = 0;
  std::string url;
  GetOptions options;
  bool waiting = false;  // for libcurl to be loaded
  CURL* easy = nullptr;
  Callback done;
  std::shared_ptr<engine::LifeToken> ownerLife;
  bool hasOwner = false;
  std::string body;
  std::size_t cap = 0;
  bool overflow = false;
  char errorText[CURL_ERROR_SIZE] = {};
  std::string setupError;  // set when the transfer could not even start
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  if (t->body.size() + n > t->cap) {
    t->overflow = true;
    return CURL_WRITEFUNC_ERROR;
  }
  t->body.append(data, n);
  return n;
}

// A transfer that never started (no libcurl, a refused address) fails with its reason.
Reply notStarted(const Transfer& t) {
  Reply r;
  r.error = t.setupError;
  return r;
}

Reply finish(const CurlApi& curl, Transfer& t, CURLcode code) {
  Reply r;
  curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
  if (t.overflow) {
    r.error = "the reply is longer than " + std::to_string(t.cap) + " bytes";
  } else if (code != CURLE_OK) {
    r.error = t.errorText[0] ? t.errorText : curl.easy_strerror(code);
  } else if (r.status < 200 || r.status > 299) {
    r.error = "HTTP status " + std::to_string(r.status);
  } else {
    r.ok = true;
    r.text = std::move(t.body);
  }
  return r;
}

}  // namespace

struct WebRequests::Impl {
  // A copy of the table, taken with `multi` at the first request that finds libcurl.
  CurlApi curl;
  CURLM* multi = nullptr;
  std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
  std::uint64_t nextId = 1;
  int waiting = 0;  // transfers made while libcurl was still being opened

  CurlState ready(std::string& whyNot);
  void start(Transfer& t);
  void release(Transfer& t) {
    if (!t.easy) return;
    curl.multi_remove_handle(multi, t.easy);
    curl.easy_cleanup(t.easy);
    t.easy = nullptr;
  }
};

WebRequests::WebRequests(engine::Runtime&) : impl_(std::make_unique<Impl>()) {}

WebRequests::~WebRequests() {
  for (auto& [id, t] : impl_->transfers) impl_->release(*t);
  if (impl_->multi) impl_->curl.multi_cleanup(impl_->multi);
  // A run that ends while libcurl is still being opened waits for it (a short one).
  WaitForCurl();
}

// Whether requests can start now; a multi handle is made once libcurl is there.
CurlState WebRequests::Impl::ready(std::string& whyNot) {
  if (multi) return CurlState::Ready;
  const CurlApi* api = nullptr;
  CurlState state = PollCurl(&api, &whyNot);
  if (state != CurlState::Ready) return state;
  multi = api->multi_init();
  if (!multi) {
    whyNot = "libcurl could not create a multi handle";
    return CurlState::Missing;
  }
  curl = *api;
  return CurlState::Ready;
}

// Hands a transfer to libcurl, or leaves it not started with the reason.
void WebRequests::Impl::start(Transfer& t) {
  CURL* easy = curl.easy_init();
  if (!easy) {
    t.setupError = "libcurl could not create a request";
    return;
  }
  t.easy = easy;
  curl.easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(t.id)));
  curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // Requests are rare; no connection is kept open between them.
  curl.easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(t.options.timeoutMs));
  curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.options.connectTimeoutMs));
  curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &writeBody);
  curl.easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
  // Only the web: an address from a setting must not reach files or other protocols.
  if (curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK ||
      curl.easy_setopt(easy, CURLOPT_URL, t.url.c_str()) != CURLE_OK) {
    t.setupError = "the address cannot be fetched: '" + t.url + "'";
  } else if (curl.multi_add_handle(multi, easy) != CURLM_OK) {
    t.setupError = "libcurl refused the request";
  }
  if (!t.setupError.empty()) {
    curl.easy_cleanup(easy);
    t.easy = nullptr;
  }
}

RequestId WebRequests::get(std::string url, Callback done, GetOptions options, const engine::Object* owner) {
  auto t = std::make_unique<Transfer>();
  t->id = impl_->nextId++;
  t->url = std::move(url);
  t->options = options;
  t->done = std::move(done);
  t->cap = options.maxBytes;
  if (owner) {
    t->hasOwner = true;
    t->ownerLife = owner->lifeToken();
  }
  RequestId id{t->id};
  std::string why;
  switch (impl_->ready(why)) {
    case CurlState::Ready: impl_->start(*t); break;
    case CurlState::Loading:
      t->waiting = true;
      ++impl_->waiting;
      break;
    case CurlState::Missing: t->setupError = std::move(why); break;
  }
  impl_->transfers.emplace(id.value, std::move(t));
  return id;
}

void WebRequests::cancel(RequestId id) {
  auto it = impl_->transfers.find(id.value);
  if (it == impl_->transfers.end()) return;
  if (it->second->waiting) --impl_->waiting;
  impl_->release(*it->second);
  impl_->transfers.erase(it);
}

bool WebRequests::pending(RequestId id) const { return impl_->transfers.count(id.value) != 0; }

int WebRequests::pendingCount() const { return static_cast<int>(impl_->transfers.size()); }

void WebRequests::update() {
  if (impl_->transfers.empty()) return;
  if (impl_->waiting > 0) {
    std::string why;
    CurlState state = impl_->ready(why);
    if (state != CurlState::Loading) {
      for (auto& [id, t] : impl_->transfers) {
        if (!t->waiting) continue;
        t->waiting = false;
        if (state == CurlState::Ready) {
          impl_->start(*t);
        } else {
          t->setupError = why;
        }
      }
      impl_->waiting = 0;
    }
  }
  // Without a multi handle every transfer is one that never started.
  const CurlApi& curl = impl_->curl;
  int running = 0;
  if (impl_->multi) curl.multi_perform(impl_->multi, &running);

  // Finished transfers are taken out first: a callback may start or cancel requests.
  std::vector<std::pair<std::unique_ptr<Transfer>, Reply>> finished;
  for (auto it = impl_->transfers.begin(); it != impl_->transfers.end();) {
    if (!it->second->easy && !it->second->waiting) {  // never started
      Reply r = notStarted(*it->second);
      finished.emplace_back(std::move(it->second), std::move(r));
      it = impl_->transfers.erase(it);
    } else {
      ++it;
    }
  }
  int left = 0;
  while (CURLMsg* msg = impl_->multi ? curl.multi_info_read(impl_->multi, &left) : nullptr) {
    if (msg->msg != CURLMSG_DONE) continue;
    void* priv = nullptr;
    curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
    auto it = impl_->transfers.find(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(priv)));
    if (it == impl_->transfers.end()) continue;
    Reply r = finish(curl, *it->second, msg->data.result);
    impl_->release(*it->second);
    finished.emplace_back(std::move(it->second), std::move(r));
    impl_->transfers.erase(it);
  }
  for (auto& [t, reply] : finished) {
    if (t->hasOwner && !(t->ownerLife && t->ownerLife->alive)) continue;
    if (t->done) t->done(reply);
  }
}

RequestId Get(std::string url, Callback done, GetOptions options, const engine::Object* owner) {
  return engine::Runtime::current().service<WebRequests>().get(std::move(url), std::move(done), options, owner);
}

void Cancel(RequestId id) {
  if (auto* s = engine::Runtime::current().findService<WebRequests>()) s->cancel(id);
}

}  // namespace web
