#pragma once

#include "account/account_cache_store.h"
#include "account/network_manager.h"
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
