// One GET against the shipped time endpoint on a free local port: the reply comes back on
// the main thread in a later frame, and each way a request can fail ends in a failed reply.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/engine.h"
#include "kits/web/addresses.h"
#include "kits/web/curl_library.h"
#include "kits/web/web_request.h"
#include "tests/support/real_time_wait.h"
#include "tools/time_endpoint/reply_format.h"
#include "tools/time_endpoint/time_endpoint.h"

namespace {

using time_endpoint::Failure;

constexpr engine::Micros kNoon = 1'798'113'600'000'000;  // 2026-12-24 12:00:00 UTC

class WebRequestTest : public ::testing::Test {
 protected:
  WebRequestTest() {
    rt.registerScene("Fixture", [] {});
    rt.loadSceneNow("Fixture");
    time_endpoint::Behaviour b;
    b.fixedUtc = kNoon;
    server.setBehaviour(b);
    EXPECT_TRUE(server.start("127.0.0.1", 0));
  }

  // Starts a GET and steps frames until its reply arrives.
  std::optional<web::Reply> fetch(const std::string& url, web::GetOptions options = {}) {
    std::optional<web::Reply> got;
    web::Get(url, [&got](const web::Reply& r) { got = r; }, options);
    EXPECT_FALSE(got) << "the reply is handed over in a later frame, never inside Get";
    EXPECT_TRUE(testsupport::StepUntil(rt, [&] { return got.has_value(); }));
    return got;
  }
  void behave(Failure f, int slowMs = 10'000) {
    time_endpoint::Behaviour b = server.behaviour();
    b.failure = f;
    b.slowMs = slowMs;
    server.setBehaviour(b);
  }

  engine::Runtime rt;
  time_endpoint::Server server;
};

TEST_F(WebRequestTest, AWellFormedReplyArrivesWhole) {
  std::optional<web::Reply> r = fetch(server.url());
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->ok) << r->error;
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->text, "2026-12-24/12:00:00");
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(WebRequestTest, FixedAndShiftedTimesAreAnswered) {
  time_endpoint::Behaviour b;
  b.fixedUtc = kNoon;
  b.shift = engine::toMicros(-12 * 3600 - 1);
  server.setBehaviour(b);
  EXPECT_EQ(fetch(server.url())->text, "2026-12-23/23:59:59");
  server.setBehaviour({});  // the machine's own clock, in the reply form
  std::optional<web::Reply> r = fetch(server.url());
  ASSERT_TRUE(r && r->ok);
  EXPECT_TRUE(time_endpoint::ParseReplyInstant(r->text)) << r->text;
}

// Every failure the endpoint can be told to show ends in a failed reply with no text.
struct FailCase {
  const char* name;
  Failure failure;
  long status;
};

class WebFailure : public WebRequestTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(WebFailure, EndsInAFailedReply) {
  behave(GetParam().failure, 3000);
  web::GetOptions quick;
  quick.timeoutMs = 400;
  std::optional<web::Reply> r = fetch(server.url(), quick);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->ok);
  EXPECT_TRUE(r->text.empty()) << r->text;
  EXPECT_FALSE(r->error.empty());
  EXPECT_EQ(r->status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Modes, WebFailure,
                         ::testing::Values(FailCase{"NoReply", Failure::NoReply, 200},
                                           FailCase{"Slow", Failure::Slow, 0},
                                           FailCase{"ServerError", Failure::ServerError, 503}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebRequestTest, WrongFormIsDeliveredAsTextForTheCallerToReject) {
  behave(Failure::WrongForm);
  std::optional<web::Reply> r = fetch(server.url());
  ASSERT_TRUE(r && r->ok);
  EXPECT_EQ(r->text, "Thursday, 2026-12-24 at 12:00:00");
}

TEST_F(WebRequestTest, FramesGoOnWhileAnAnswerIsLate) {
  behave(Failure::Slow, 5000);
  web::GetOptions quick;
  quick.timeoutMs = 300;
  std::optional<web::Reply> got;
  web::Get(server.url(), [&got](const web::Reply& r) { got = r; }, quick);
  std::int64_t before = engine::Time::frameCount();
  ASSERT_TRUE(testsupport::StepUntil(rt, [&] { return got.has_value(); }));
  // 300 ms of waiting took many frames: no frame blocked on the request.
  EXPECT_GT(engine::Time::frameCount() - before, 20);
  EXPECT_FALSE(got->ok);
}

TEST_F(WebRequestTest, AReplyOverTheCapFails) {
  web::GetOptions small;
  small.maxBytes = 10;
  std::optional<web::Reply> r = fetch(server.url(), small);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->ok);
  EXPECT_TRUE(r->text.empty());
  EXPECT_NE(r->error.find("longer than 10"), std::string::npos) << r->error;
}

TEST_F(WebRequestTest, NothingListeningFails) {
  std::string url = server.url();
  server.stop();
  std::optional<web::Reply> r = fetch(url);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->ok);
  EXPECT_EQ(r->status, 0);
}

TEST_F(WebRequestTest, OnlyWebAddressesAreFetched) {
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "", "not a url"}) {
    std::optional<web::Reply> r = fetch(url);
    ASSERT_TRUE(r) << url;
    EXPECT_FALSE(r->ok) << url;
    EXPECT_TRUE(r->text.empty()) << url;
  }
}

TEST_F(WebRequestTest, CancelledOrOrphanedRequestsNeverCallBack) {
  int calls = 0;
  web::RequestId id = web::Get(server.url(), [&](const web::Reply&) { ++calls; });
  web::Cancel(id);
  auto* owner = engine::GameObject::Create("Asker");
  web::Get(server.url(), [&](const web::Reply&) { ++calls; }, {}, owner);
  engine::Destroy(owner);
  // A third request shows when the others would have been answered.
  std::optional<web::Reply> last = fetch(server.url());
  ASSERT_TRUE(last && last->ok);
  testsupport::StepUntil(rt, [&] { return rt.service<web::WebRequests>().pendingCount() == 0; });
  EXPECT_EQ(calls, 0);
}

// Requests made while libcurl is still being opened wait for it; a cancelled or orphaned
// one among them is dropped as it would be later.
TEST_F(WebRequestTest, RequestsMadeWhileTheLibraryOpensWaitForIt) {
  web::ScopedCurlLibraryName afresh(web::kCurlLibraryName);
  int dropped = 0;
  std::optional<web::Reply> first, second;
  web::Get(server.url(), [&](const web::Reply& r) { first = r; });
  web::RequestId cancelled = web::Get(server.url(), [&](const web::Reply&) { ++dropped; });
  auto* owner = engine::GameObject::Create("Asker");
  web::Get(server.url(), [&](const web::Reply&) { ++dropped; }, {}, owner);
  web::Get(server.url(), [&](const web::Reply& r) { second = r; });
  web::Cancel(cancelled);
  engine::Destroy(owner);
  ASSERT_TRUE(testsupport::StepUntil(rt, [&] { return rt.service<web::WebRequests>().pendingCount() == 0; }));
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->ok) << first->error;
  EXPECT_TRUE(second->ok) << second->error;
  EXPECT_EQ(dropped, 0);
}

TEST_F(WebRequestTest, ACallbackMayStartTheNextRequest) {
  std::optional<web::Reply> second;
  web::Get(server.url(), [&](const web::Reply&) {
    web::Get(server.url(), [&](const web::Reply& r) { second = r; });
  });
  ASSERT_TRUE(testsupport::StepUntil(rt, [&] { return second.has_value(); }));
  EXPECT_TRUE(second->ok);
  EXPECT_EQ(server.requests(), 2);
}

// A machine without libcurl, or with a library of that name that lacks a function: every
// request fails in a later frame as an unreachable address does, with the reason, which the
// log says once for the run. The library is back once the seam ends.
struct LibraryCase {
  const char* name;
  const char* library;
  const char* reason;  // in the reply's error and the log line
};

class WebWithoutLibrary : public WebRequestTest, public ::testing::WithParamInterface<LibraryCase> {};

TEST_P(WebWithoutLibrary, EveryRequestFailsAndTheLogSaysWhyOnce) {
  engine::LogCapture log;
  {
    web::ScopedCurlLibraryName seam(GetParam().library);
    for (int i = 0; i < 2; ++i) {
      std::optional<web::Reply> r = fetch(server.url());
      ASSERT_TRUE(r);
      EXPECT_FALSE(r->ok);
      EXPECT_EQ(r->status, 0);
      EXPECT_TRUE(r->text.empty());
      EXPECT_NE(r->error.find(GetParam().reason), std::string::npos) << r->error;
    }
    EXPECT_EQ(log.count("web: requests are off"), 1);
    EXPECT_TRUE(log.contains(GetParam().reason, engine::LogLevel::Warning));
    EXPECT_EQ(server.requests(), 0);
  }
  std::optional<web::Reply> back = fetch(server.url());
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->ok) << back->error;
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, WebWithoutLibrary,
    ::testing::Values(LibraryCase{"Missing", "libcurl-absent.so.4", "libcurl-absent.so.4"},
                      LibraryCase{"WithoutCurl", "libc.so.6", "libc.so.6 has no curl_global_init"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebAddresses, AGivenAddressWinsOverTheBuiltInOne) {
  web::ClearAddresses();
  EXPECT_EQ(web::Address("time", "https://built.in/now"), "https://built.in/now");
  web::SetAddress("time", "http://127.0.0.1:9/now");
  EXPECT_EQ(web::Address("time", "https://built.in/now"), "http://127.0.0.1:9/now");
  web::ClearAddresses();
}

}  // namespace
