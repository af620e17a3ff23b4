#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/io/json_value.h"

class HttpTransfer;

/// Sends events to an analytics service through its capture API (POST "/batch/"), without ever holding up a frame.
///
/// Events wait in a bounded queue, whose oldest give way, and go out in batches. A batch that fails is tried again
/// after ever longer pauses. Quitting waits a second at most for what is left. Without a host nothing is sent or kept.
class AnalyticsClient : public Object {
 public:
  struct Config {
    std::string apiKey;
    std::string host;
  };

  static constexpr size_t kMaxQueued = 1000;

  explicit AnalyticsClient(Config config);
  ~AnalyticsClient() override;

  /// Sets a property that every later event carries, unless it has its own of that name.
  void Register(const std::string& key, JsonValue value);
  void Capture(const std::string& event, JsonObject properties);
  /// Sends one event at once, past the queue and without a second try. Tells whether the service took it.
  Task<bool> Deliver(std::string event, JsonObject properties);
  /// From now on events belong to this user, and so do the anonymous ones before them.
  void Identify(const std::string& userId);

 private:
  JsonValue Describe(const std::string& event, JsonObject properties) const;
  std::unique_ptr<HttpTransfer> Post(const JsonArray& events) const;
  void Update();
  void SendBatch();
  void PollBatch(std::chrono::milliseconds patience);
  void Drain();

  Config config_;
  JsonObject superProperties_;
  std::string distinctId_;
  bool identified_ = false;

  std::deque<JsonValue> queue_;
  /// Taken off the queue, and kept until the service has answered for it.
  JsonArray batch_;
  std::unique_ptr<HttpTransfer> transfer_;
  /// In `Time::UnscaledElapsed`.
  double nextSendTime_ = 0;
  /// Seconds; 0 while the service answers.
  double retryPause_ = 0;
};
