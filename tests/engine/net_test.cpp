/*
 * Runs the HTTP client, the address rules, the browser opener and the analytics client, mostly
 * against a real server on this machine. The server answers on its own threads while the test
 * thread plays frames, so what both touch is atomic or guarded by a mutex. Game time and real time
 * are kept apart: most waits play frames of no length, and the tests of limits and pauses move the
 * game's clock by hand. Analytics tests then look at the batches that the server has recorded.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/net/analytics_client.h"
#include "engine/net/http.h"
#include "engine/net/url.h"
#include "engine/platform/application.h"
#include "engine/platform/services.h"
#include "support/engine_test.h"
#include "support/opener_path.h"
#include "support/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using httplib::Request;
using httplib::Response;
using testing::ElementsAre;
using testing::HasSubstr;

/// A server on a free loopback port, with a few pages that misbehave.
class TestServer {
 public:
  TestServer() {
    // Sends back what arrived, as method|authorization|body, followed by name,file
    // name,type,content; for each form part. Tests compare whole strings, so a missing header
    // shows as an empty field.
    const auto echo = [](const Request& request, Response& response) {
      response.body = request.method + "|" + request.get_header_value("Authorization") + "|" + request.body;
      for (const auto& [name, part] : request.files) {
        response.body += name + "," + part.filename + "," + part.content_type + "," + part.content + ";";
      }
    };
    const auto redirect = [](const Request& request, Response& response) {
      // Status 307 makes the client repeat the method and the body. Without a target the page
      // leads to itself, which gives an endless chain.
      response.set_redirect(request.has_param("to") ? request.get_param_value("to") : "/redirect", 307);
    };
    server_.Get("/echo", echo).Post("/echo", echo).Get("/redirect", redirect).Post("/redirect", redirect);
    server_.Get("/refuse", [](const Request&, Response& response) {
      response.status = 401;
      response.body = "who are you";
    });
    // Blocks this server thread until the destructor sets the flag, so the client never gets an
    // answer.
    server_.Get("/silent", [this](const Request&, Response&) { stopping_.wait(false); });
    // Announces `size` bytes, and sends one of them each time that the test lets one of this drip go.
    server_.Get("/drip", [this](const Request& request, Response& response) {
      const size_t size = request.has_param("size") ? std::stoul(request.get_param_value("size")) : 1000;
      const std::lock_guard lock(mutex_);
      // The drip is known by its index, not by a reference, because the vector may move its
      // elements when later drips are added.
      const size_t drip = piecesLetGo_.size();
      piecesLetGo_.push_back(0);
      response.set_content_provider(size, "text/plain", [this, drip](size_t offset, size_t, httplib::DataSink& sink) {
        std::unique_lock lock(mutex_);
        // The offset is the number of bytes already sent, so the third byte, at offset 2, waits
        // until three have been let go. Returning false when the server stops breaks the answer
        // off.
        pieceLetGo_.wait(lock, [&] { return stopping_ || piecesLetGo_[drip] > offset; });
        return !stopping_ && sink.write("x", 1);
      });
    });
    server_.Post("/batch/", [this](const Request& request, Response& response) {
      // This wait comes before the lock. With the mutex held, the destructor could never set the
      // flag that ends it.
      if (silent) stopping_.wait(false);
      const std::lock_guard lock(mutex_);
      response.status = batchStatus;
      // A batch is recorded even when the status refuses it, so tests can count attempts as well
      // as successes.
      batches_.push_back(JsonValue::Parse(request.body));
    });
    // Every connection ends after one request, so no idle one keeps a server thread busy.
    server_.set_keep_alive_max_count(1);
    url = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1"));
    // The port is bound before the thread starts, so the address is already known. The loop below
    // waits until the server runs, so that the destructor's stop() finds it running.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~TestServer() {
    {
      // The flag is atomic, yet it is set under the mutex: otherwise a drip could check it, miss
      // the change and then fall asleep after the notification.
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    // The two kinds of waiting need their own wake-ups. Both come before stop() and join(), since
    // the server's thread can't end while a handler is still blocked.
    stopping_.notify_all();
    pieceLetGo_.notify_all();
    server_.stop();
    thread_.join();
  }

  // Returns a copy, so a test can go through it while server threads add more.
  JsonArray Batches() {
    const std::lock_guard lock(mutex_);
    return batches_;
  }

  // Grows once the handler has taken up a request. A test waits for this before LetPieceGo(),
  // which needs at least one drip.
  size_t DripsAsked() {
    const std::lock_guard lock(mutex_);
    return piecesLetGo_.size();
  }
  /// The latest drip sends its next byte.
  void LetPieceGo() {
    {
      const std::lock_guard lock(mutex_);
      ++piecesLetGo_.back();
    }
    pieceLetGo_.notify_all();
  }

  std::string url;
  // Tests change these two while server threads read them, hence the atomics.
  std::atomic<int> batchStatus = 200;
  std::atomic<bool> silent = false;

 private:
  httplib::Server server_;
  std::thread thread_;
  std::atomic<bool> stopping_ = false;
  // Guards the batches and the drip counters, and orders the stop flag for those who wait on the
  // condition variable.
  std::mutex mutex_;
  JsonArray batches_;
  /// For each drip that was asked for.
  std::vector<size_t> piecesLetGo_;
  std::condition_variable pieceLetGo_;
};

class NetTest : public EngineTest {
 protected:
  /// Plays frames in which the game's time stands still, while the network takes real time.
  bool StepUntil(const std::function<bool()>& isDone, std::chrono::milliseconds limit = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (; !isDone() && std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(1ms)) Step(0);
    // Asks once more, so the result is right even when the work ended during the last step.
    // Running out of time gives false and fails nothing by itself.
    return isDone();
  }

  // Plays frames until the answer is there. The game's clock stands still meanwhile, so limits
  // counted in its seconds don't run out.
  HttpResponse Fetch(HttpRequest request) {
    const Task<HttpResponse> task = Http::Send(std::move(request));
    StepUntil([&] { return task.IsDone(); });
    return task.Result();
  }

  TestServer server_;
};

TEST_F(NetTest, SendsBodiesAndFormsAndReportsErrorAnswers) {
  const std::string echo = server_.url + "/echo";
  // The length is given because a plain literal would end at the zero byte, and the test is about
  // such bytes surviving.
  const Bytes binary("a\0b", 3);
  const HttpResponse posted =
      Fetch({.method = "POST", .url = echo, .headers = {{"Authorization", "t"}}, .body = binary});
  EXPECT_TRUE(posted.Ok());
  EXPECT_EQ(posted.body, "POST|t|" + binary);
  // With a form, the plain body stays empty. The second part has neither file name nor type, hence
  // the three commas in a row.
  EXPECT_EQ(Fetch({.method = "POST",
                   .url = echo,
                   .form = {{.name = "file", .content = binary, .contentType = "application/gzip", .fileName = "s.gz"},
                            {.name = "meta", .content = "{}"}}})
                .body,
            "POST||file,s.gz,application/gzip," + binary + ";meta,,,{};");

  // An error status still brings its body along, so callers can show what the server said.
  const HttpResponse refused = Fetch({.url = server_.url + "/refuse"});
  EXPECT_FALSE(refused.Ok());
  EXPECT_EQ(refused.status, 401);
  EXPECT_EQ(refused.body, "who are you");
}

TEST_F(NetTest, ProgressCountsWhatTheLastPollBrought) {
  // A small answer comes whole in the poll that ends the request.
  const auto progress = std::make_shared<HttpProgress>();
  const HttpResponse posted =
      Fetch({.method = "POST", .url = server_.url + "/echo", .body = "abc", .progress = progress});
  ASSERT_TRUE(posted.Ok());
  // Three bytes go out, and "POST||abc", nine bytes, comes back.
  EXPECT_EQ(progress->sent, 3u);
  EXPECT_EQ(progress->received, posted.body.size());
  EXPECT_EQ(progress->announced, posted.body.size());
}

TEST_F(NetTest, GivesUpOnAHugeAnswerOrWhenCancelled) {
  // The answer is "GET||", five bytes, one more than allowed.
  EXPECT_THAT(Fetch({.url = server_.url + "/echo", .maxResponseSize = 4}).error, HasSubstr("too large"));
  // The page never answers, so only the cancel callback can end this request. It says yes in every
  // fifth frame.
  EXPECT_TRUE(
      Fetch({.url = server_.url + "/silent", .isCancelled = [] { return Time::FrameCount() % 5 == 0; }}).cancelled);
}

TEST_F(NetTest, ARequestEndsAtItsTimeLimitOrOnceNothingHasMovedForItsStallLimit) {
  // Each frame lasts a second of the game's time. Every `dripEvery` of them the drip sends a byte, and the game's clock
  // waits until it has come, so that the drip moves at the game's pace however fast the machine is.
  const auto secondsUntilItEnds = [&](HttpRequest request, const std::string& error, int dripEvery) {
    const auto progress = std::make_shared<HttpProgress>();
    request.progress = progress;
    // Counted before sending, so that the wait below recognises this request's own drip.
    const size_t drips = server_.DripsAsked();
    const Task<HttpResponse> task = Http::Send(std::move(request));
    // The clock may only start once the server has the request, or LetPieceGo() could reach an
    // earlier drip or none.
    if (dripEvery > 0) EXPECT_TRUE(StepUntil([&] { return server_.DripsAsked() > drips; }));
    int seconds = 0;
    for (constexpr int kLongest = 200; !task.IsDone() && seconds < kLongest; ++seconds) {
      Step(1);
      if (task.IsDone() || dripEvery == 0 || (seconds + 1) % dripEvery != 0) continue;
      // Read before the byte is let go; read afterwards, it might already include that byte and
      // the wait would be for one that never comes.
      const size_t received = progress->received;
      server_.LetPieceGo();
      // The last byte may end the request, so being done counts as well.
      EXPECT_TRUE(StepUntil([&] { return task.IsDone() || progress->received > received; }));
    }
    EXPECT_EQ(task.Result().error, error);
    EXPECT_EQ(task.Result().status, error.empty() ? 200 : 0);
    return seconds;
  };
  // Bytes keep coming every second, which shows that the time limit holds for the whole request
  // and not just for silence.
  EXPECT_NEAR(secondsUntilItEnds({.url = server_.url + "/drip", .timeLimit = 5s}, "the server took too long", 1), 5, 1);
  EXPECT_NEAR(secondsUntilItEnds({.url = server_.url + "/silent", .stallLimit = 3s}, "the transfer stood still", 0), 3,
              1);
  // Slow but never silent for long: it comes through, though it takes far longer than its stall limit.
  EXPECT_GE(secondsUntilItEnds({.url = server_.url + "/drip?size=4", .stallLimit = 25s, .timeLimit = 150s}, "", 20),
            80);
  // No byte is ever let go here, so the refusal must come from the announced size of 3000 alone.
  EXPECT_THAT(Fetch({.url = server_.url + "/drip?size=3000", .maxResponseSize = 2999}).error, HasSubstr("too large"));
}

TEST_F(NetTest, AnAddressFromARemoteServerMayNotLeadToThisMachine) {
  // Many spellings of one machine: 2130706433, 0x7f.1 and ::ffff:7f00:1 all mean 127.0.0.1.
  // Comparing the text of the host would miss most of them.
  for (const std::string& url : std::vector<std::string>{
           server_.url + "/echo", "https://localhost/", "https://127.1.2.3/", "https://[::1]/", "https://0.0.0.0:1/",
           "https://[::]/", "https://[::ffff:127.0.0.1]/", "https://[::ffff:7f00:1]/", "https://2130706433/",
           "https://0x7f.1/", "https://LocalHost/", "https://localhost./", "https://a.localhost:8080/"}) {
    EXPECT_THAT(Fetch({.url = url, .awayFromThisMachine = true}).error, HasSubstr("may not lead to plain http")) << url;
  }
  EXPECT_FALSE(Fetch({.url = "http://example.invalid/", .awayFromThisMachine = true}).Ok());
  // Without the flag the same address is allowed.
  EXPECT_TRUE(Fetch({.url = server_.url + "/echo"}).Ok());
  for (const char* remote :
       {"https://example.com/", "https://127.0.0.1.example.com/", "https://[2001:db8::1]/", "https://128.0.0.1/"}) {
    EXPECT_FALSE(Url::Parse(remote).value().IsLoopback()) << remote;
  }
}

TEST_F(NetTest, AllowsPlainHttpToThisMachineOnly) {
  // Either https to anywhere or plain http to this machine passes.
  for (const char* url : {"https://example.com/a", "http://localhost:80", "http://127.0.0.2/", "http://[::1]:9/"}) {
    EXPECT_TRUE(Url::Parse(url).value().IsPrivate()) << url;
  }
  // In the third address localhost is only the user name; the host is example.com.
  for (const std::string url : {"http://example.com/", "http://127.0.0.1.example.com/", "http://localhost@example.com/",
                                "ftp://127.0.0.1/a", "file:///etc/passwd"}) {
    EXPECT_THAT(Fetch({.url = url}).error, HasSubstr("only https")) << url;
    // The same rule has to hold for each redirect target, not just for the first address.
    EXPECT_THAT(Fetch({.url = server_.url + "/redirect?to=" + url}).error, HasSubstr("only https")) << url;
  }
  // A line break in a value would otherwise start a header of its own.
  EXPECT_THAT(Fetch({.url = server_.url + "/echo", .headers = {{"A", "b\r\nC: d"}}}).error, HasSubstr("line break"));
}

TEST_F(NetTest, ARedirectCarriesSecretsToTheSameServerOnly) {
  // The same machine but another port, which counts as a different server.
  const TestServer other;
  const auto redirected = [&](std::string method, const std::string& to) {
    return Fetch({.method = method,
                  .url = server_.url + "/redirect?to=" + to,
                  .headers = {{"Authorization", "t"}},
                  .body = "b"});
  };
  EXPECT_EQ(redirected("POST", "/echo").body, "POST|t|b");
  // Neither the authorization nor the body reaches the other server.
  EXPECT_EQ(redirected("GET", other.url + "/echo").body, "GET||");
  // A POST would have to take its body along, so it fails instead of following.
  EXPECT_FALSE(redirected("POST", other.url + "/echo").Ok());
  EXPECT_EQ(Fetch({.url = server_.url + "/redirect"}).error, "too many redirects");
}

TEST_F(NetTest, TheBrowserOpensWebPagesOnlyAndOnlyWithAnOpener) {
  std::vector<std::string> opened;
  Browser::Opened().Register(Lifetime::WholeRun(), [&](const std::string& url) { opened.push_back(url); });
  {
    const OpenerPath path(true);
    for (const char* url : {"", "file:///etc/passwd", "--help", "example.com", "https://example.com/a"})
      Browser::Open(url);
  }
  EXPECT_THAT(opened, ElementsAre("https://example.com/a"));
  // Where no opener program is used, there is nothing to take away and the rest doesn't apply.
  if (Browser::OpenerProgram().empty()) return;
  const OpenerPath path(false);
  EXPECT_FALSE(Browser::Open("https://example.com/b"));
  // A failed opening isn't announced, so the list is unchanged.
  EXPECT_THAT(opened, ElementsAre("https://example.com/a"));
}

TEST_F(NetTest, TheBrowserOpensAnExistingFileByItsWholeAddress) {
  const TempFolder folder;
  const std::filesystem::path page = folder.Path() / "说明 1.html";
  Files::Write(page, "<p>hi</p>");
  const OpenerPath path(true);
  std::vector<std::string> opened;
  Browser::Opened().Register(Lifetime::WholeRun(), [&](const std::string& url) { opened.push_back(url); });
  EXPECT_FALSE(Browser::OpenFile(folder.Path() / "missing.html"));
  EXPECT_FALSE(Browser::OpenFile(folder.Path()));
  EXPECT_TRUE(Browser::OpenFile(folder.Path() / "." / "说明 1.html"));
  // The temporary folder may be reached through a symbolic link, so its canonical path is what to
  // expect. The name is escaped as UTF-8 bytes, the space as %20, and the "." step is gone.
  const std::string whole = std::filesystem::canonical(folder.Path()).generic_string();
  EXPECT_THAT(opened, ElementsAre("file://" + whole + "/%E8%AF%B4%E6%98%8E%201.html"));
}

class AnalyticsTest : public NetTest {
 protected:
  /// Whether a batch reaches the server once these seconds have passed.
  /// Whether a batch reaches the server once these seconds have passed. Any batch then sent has had its answer before
  /// the game's clock moves on.
  bool SendsAfter(double seconds) {
    const size_t before = server_.Batches().size();
    Step(seconds);
    Http::AwaitAnswers(20s);
    // A frame of no length lets the client take up the answer without moving its timers.
    Step(0);
    return server_.Batches().size() > before;
  }

  // Joins the events of all batches in order of arrival. A batch that was sent again appears
  // again.
  JsonArray Received() {
    JsonArray events;
    for (const JsonValue& batch : server_.Batches()) {
      std::ranges::copy(*batch["batch"].As<JsonArray>(), std::back_inserter(events));
    }
    return events;
  }

  // Built after the base class's server, whose address it needs, and destroyed before it. The host
  // ends in a slash, yet batches must still arrive at /batch/.
  AnalyticsClient client_{{.apiKey = "key", .host = server_.url + "/"}};
};

TEST_F(AnalyticsTest, EventsGoOutTogetherUnderTheirUsers) {
  Time::SetDate(Time::Date(1'700'000'000'042ms));
  client_.Register("system", "Linux");
  client_.Capture("opened", {{"count", 2}});
  client_.Identify("ann");
  client_.Identify("bo");
  client_.Capture("closed", {});
  ASSERT_TRUE(SendsAfter(6));

  ASSERT_EQ(server_.Batches().size(), 1u);
  EXPECT_EQ(server_.Batches()[0]["api_key"], "key");
  const JsonArray events = Received();
  // The two captured events and one for each Identify().
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0]["properties"].Dump(), R"({"count":2,"system":"Linux"})");
  EXPECT_EQ(events[0]["timestamp"], "2023-11-14T22:13:20.042Z");
  EXPECT_EQ(events[1]["event"], "$identify");
  // The first Identify() ties the anonymous id used so far to the user. The second one has no
  // anonymous id left to pass on.
  EXPECT_EQ(events[1]["properties"]["$anon_distinct_id"], events[0]["distinct_id"]);
  EXPECT_TRUE(events[2]["properties"]["$anon_distinct_id"].IsNull());
  EXPECT_EQ(events[3]["distinct_id"], "bo");
}

TEST_F(AnalyticsTest, AFailedBatchIsRetriedAfterLongerPausesAndARefusedOneIsDropped) {
  server_.batchStatus = 503;
  client_.Capture("opened", {});
  EXPECT_TRUE(SendsAfter(6));
  EXPECT_TRUE(SendsAfter(6));
  // The first retry came within six seconds, but after the second failure the pause is longer, so
  // this step stays quiet and the next one sends.
  EXPECT_FALSE(SendsAfter(6));
  server_.batchStatus = 400;
  EXPECT_TRUE(SendsAfter(6));
  // Status 400 ends the retries: even a long wait brings nothing more.
  EXPECT_FALSE(SendsAfter(1000));
  EXPECT_THAT(Received(), testing::Each(Received().at(0)));
}

TEST_F(AnalyticsTest, QuittingSendsTheNewestEventsOfAFullQueue) {
  for (size_t i = 0; i < AnalyticsClient::kMaxQueued + 7; ++i) client_.Capture("step", {{"index", i}});
  // Quitting runs no more frames: the batch has the client's own real-time patience, which a loopback answer needs
  // only a sliver of.
  Application::Quitting().Raise();
  // Seven events more than the queue holds push out the oldest, 0 to 6, so the first one kept is
  // 7.
  EXPECT_EQ(Received().at(0)["properties"]["index"], 7);
}

TEST_F(AnalyticsTest, QuittingDoesNotWaitForASilentService) {
  server_.silent = true;
  client_.Capture("opened", {});
  // Quitting runs no more frames, so its wait is counted in real time.
  const auto start = std::chrono::steady_clock::now();
  Application::Quitting().Raise();
  // The bound is half of a request's default stall limit, so quitting must give up well before an
  // ordinary request would.
  EXPECT_LT(std::chrono::steady_clock::now() - start, HttpRequest().stallLimit / 2);
}

}  // namespace
