/*
 * Gathers events in `queue_` and posts them in batches, driven by a callback on each frame.
 * `Capture` describes an event and queues it, `SendBatch` moves events into `batch_` and starts
 * `transfer_`, and `PollBatch` handles the answer. `batch_` keeps its events until an answer
 * settles them, so a failed batch can go out again. `nextSendTime_` serves both the gathering time
 * and the pause between retries. `Deliver` goes around all of this with a request of its own, and
 * `Drain` sends what it can at quitting.
 */
#include "engine/net/analytics_client.h"

#include <fmt/chrono.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/crypto.h"
#include "engine/net/http.h"
#include "engine/platform/application.h"

namespace {

constexpr size_t kBatchSize = 50;
/// Seconds for which an event waits for others to join it.
constexpr double kGatherTime = 5;
constexpr double kFirstRetryPause = 5;
constexpr double kLongestRetryPause = 300;
/// Leaves room within the promised second for closing the connection.
constexpr std::chrono::milliseconds kQuitPatience{900};

std::string Timestamp() {
  const std::int64_t now = Time::UnixMilliseconds();
  // Both parts come from one reading of the clock, so they agree: 5007 ms splits into second 5 and
  // `.007`.
  return fmt::format("{:%FT%T}.{:03}Z", fmt::gmtime(std::time_t{now / 1000}), now % 1000);
}

/// Any other refusal would be the same the next time, and would hold up the events behind it.
bool IsWorthRetrying(int status) { return status == 0 || status == 408 || status == 429 || status >= 500; }

}  // namespace

// `Post` appends `/batch/`, so slashes at the end of the host are cut first. An empty host turns
// sending off in `Capture` and `Deliver`.
AnalyticsClient::AnalyticsClient(Config config) : config_(std::move(config)), distinctId_(Crypto::NewGuid()) {
  while (config_.host.ends_with('/')) config_.host.pop_back();
  Time::EveryFrame().Register(this, [this] { Update(); });
  Application::Quitting().Register(this, [this] { Drain(); });
}

AnalyticsClient::~AnalyticsClient() = default;

void AnalyticsClient::Register(const std::string& key, JsonValue value) {
  // Removing the old entry first keeps each key once in the list, with its latest value.
  std::erase_if(superProperties_, [&](const JsonMember& member) { return member.key == key; });
  superProperties_.push_back({key, std::move(value)});
}

JsonValue AnalyticsClient::Describe(const std::string& event, JsonObject properties) const {
  for (const JsonMember& shared : superProperties_) {
    // A property that the event brings itself wins over the shared one of the same name.
    if (std::ranges::count(properties, shared.key, &JsonMember::key) == 0) properties.push_back(shared);
  }
  // The id lets the service drop the second copy when an answer was lost and the batch is sent again.
  return JsonObject{{"uuid", Crypto::NewGuid()},
                    {"event", event},
                    {"distinct_id", distinctId_},
                    {"timestamp", Timestamp()},
                    {"properties", std::move(properties)}};
}

std::unique_ptr<HttpTransfer> AnalyticsClient::Post(const JsonArray& events) const {
  return std::make_unique<HttpTransfer>(
      HttpRequest{.method = "POST",
                  .url = config_.host + "/batch/",
                  .headers = {{"Content-Type", "application/json"}},
                  .body = JsonValue(JsonObject{{"api_key", config_.apiKey}, {"batch", events}}).Dump()});
}

void AnalyticsClient::Capture(const std::string& event, JsonObject properties) {
  if (config_.host.empty()) return;
  // Only the first waiting event starts the clock, so a steady stream cannot put off the sending.
  // A batch that waits for its retry counts too, or a new event would cut a pause of 300 seconds
  // to 5.
  if (queue_.empty() && batch_.empty()) nextSendTime_ = Time::UnscaledElapsed() + kGatherTime;
  // A full queue loses its oldest event. Those already in `batch_` are not counted.
  if (queue_.size() == kMaxQueued) queue_.pop_front();
  queue_.push_back(Describe(event, std::move(properties)));
}

Task<bool> AnalyticsClient::Deliver(std::string event, JsonObject properties) {
  if (config_.host.empty()) co_return false;
  // The parentheses make an array of one event; braces would make one of the number 1 and the
  // event.
  const auto transfer = Post(JsonArray(1, Describe(event, std::move(properties))));
  co_await Until([&] { return transfer->Poll({}); });
  co_return transfer->TakeResponse().Ok();
}

void AnalyticsClient::Identify(const std::string& userId) {
  if (userId == distinctId_) return;
  JsonObject properties;
  // Naming an earlier user here would merge two people into one.
  if (!identified_) properties.push_back({"$anon_distinct_id", distinctId_});
  identified_ = true;
  distinctId_ = userId;
  Capture("$identify", std::move(properties));
}

void AnalyticsClient::Update() {
  if (transfer_) {
    PollBatch({});
  } else if (Time::UnscaledElapsed() >= nextSendTime_) {
    SendBatch();
  }
}

void AnalyticsClient::SendBatch() {
  // A batch kept for a retry is filled up behind its old events: 20 that failed take up to 30
  // more, and the order stays.
  for (; !queue_.empty() && batch_.size() < kBatchSize; queue_.pop_front()) batch_.push_back(std::move(queue_.front()));
  if (!batch_.empty()) transfer_ = Post(batch_);
}

void AnalyticsClient::PollBatch(std::chrono::milliseconds patience) {
  if (!transfer_->Poll(patience)) return;
  // Emptying `transfer_` lets the next `Update` go back to watching the time.
  const HttpResponse response = std::exchange(transfer_, nullptr)->TakeResponse();
  if (!response.Ok() && retryPause_ == 0) Log::Warning("[AnalyticsClient] a batch failed: {}", response.error);
  if (IsWorthRetrying(response.status)) {
    // Repeated failures pause for 5, 10, 20, 40, 80, 160 and then 300 seconds. The clamp turns the
    // initial 0 into 5.
    retryPause_ = std::clamp(retryPause_ * 2, kFirstRetryPause, kLongestRetryPause);
  } else {
    retryPause_ = 0;
    // Reached on success as well as on a final refusal. The pause is then 0, so events still
    // queued go out at the next frame.
    batch_.clear();
  }
  nextSendTime_ = Time::UnscaledElapsed() + retryPause_;
}

void AnalyticsClient::Drain() {
  const auto deadline = std::chrono::steady_clock::now() + kQuitPatience;
  const auto timeLeft = [&] {
    // Rounds down, so a rest of less than a millisecond counts as none and ends the polling.
    return std::chrono::floor<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  };
  // Ignores `nextSendTime_`, and first waits for a transfer already under way. With 120 events
  // queued it sends 50, 50 and 20 while time lasts. A batch that is not settled, through failure
  // or lack of time, ends the loop.
  do {
    if (!transfer_) SendBatch();
    while (transfer_ && timeLeft().count() > 0) PollBatch(timeLeft());
  } while (batch_.empty() && !queue_.empty());
}
