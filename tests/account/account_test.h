#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

#include "account/account_cache_store.h"
#include "account/network_manager.h"
#include "engine/net/http.h"
#include "scripted_server.h"
#include "support/game_test.h"

inline AccountCacheData& Cache() { return AccountCacheStore::Data(); }

/// Signed in at a server whose answers the test writes.
class ScriptedServerTest : public GameTest {
 protected:
  ScriptedServerTest() {
    buildSettings.server_url = server.url + "/";
    server.On("/v1/auth/taptap/login", {ScriptedServer::Login()});
    SignIn();
    server.TakeCalls();
  }
  ~ScriptedServerTest() override { Quit(); }

  ScriptedServer server;
};

/// A frame in which the game's clock all but stands still, while the network has a moment of real time. While more
/// requests are under way than the `held` that their server holds, one is on its way, and the clock stands still.
inline void Creep(GamePlayer& player, int held = 0) {
  constexpr double kCreepSeconds = 0.001;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  player.Step(Http::UnderWay() > held ? 0 : kCreepSeconds);
}

/// Creeps while a request is on its way to `server`, until the server holds `count` answers.
inline void CreepUntilHeld(GamePlayer& player, ScriptedServer& server, int count = 1) {
  using namespace std::chrono_literals;
  const GamePlayer::OwnPace paced = player.PaceTheNetwork();
  for (const auto end = std::chrono::steady_clock::now() + 60s; server.HeldAnswers() < count;
       Creep(player, server.HeldAnswers())) {
    if (std::chrono::steady_clock::now() > end) throw std::runtime_error("no answer has been held");
  }
}

/// Lets the answers that `server` holds go, and waits in real time until they have come, so that the game's clock
/// cannot outrun them on their way.
inline void LetHeldAnswersGo(ScriptedServer& server) {
  server.Release();
  Http::AwaitAnswers(GamePlayer::kNetworkPatience);
}

/// Steps the game's clock until `isOver`, and lets each answer that `server` holds go once its request has waited the
/// next of `waits` in the game's seconds, the last of them for the rest. An answer that it lets go is awaited in real
/// time, and while a request is on its way the clock stands still, so that the waits are the game's time alone. Gives
/// the game's seconds that it took.
inline double AnswerHeldAfter(GamePlayer& player, ScriptedServer& server, std::vector<double> waits,
                              const std::function<bool()>& isOver) {
  using namespace std::chrono_literals;
  constexpr double kHeldStep = 0.25;
  constexpr double kLongest = 200;
  const GamePlayer::OwnPace paced = player.PaceTheNetwork();
  const double start = Time::UnscaledElapsed();
  const auto realEnd = std::chrono::steady_clock::now() + 60s;
  std::optional<double> heldSince;
  size_t answered = 0;
  while (!isOver()) {
    const double now = Time::UnscaledElapsed();
    if (now - start > kLongest || std::chrono::steady_clock::now() > realEnd)
      throw std::runtime_error("the held answers were paced in vain");
    if (server.HeldAnswers() == 0) {
      heldSince.reset();
      Creep(player);
    } else if (!heldSince) {
      heldSince = now;
    } else if (now - *heldSince >= waits[std::min(answered, waits.size() - 1)]) {
      server.Release();
      Http::AwaitAnswers(GamePlayer::kNetworkPatience);
      ++answered;
      heldSince.reset();
    } else {
      player.Step(kHeldStep);
    }
  }
  return Time::UnscaledElapsed() - start;
}
