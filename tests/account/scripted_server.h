#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

/// A server on a loopback port that gives the answers that a test has lined up, and notes what it was asked.
class ScriptedServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    /// When not 0, the body comes `dripBytes` at a time, each after such a pause.
    std::chrono::milliseconds drip{0};
    size_t dripBytes = 1;
    /// Whether each piece of the drip waits until the test lets it go, with `LetPieceGo`, in place of a pause.
    bool paced = false;
    /// Whether a dripping body's length is announced first.
    bool announcesSize = true;
    /// Whether the answer waits until the test lets it go, with `Release`.
    bool held = false;
  };
  struct Call {
    std::string path;
    std::string authorization;
    std::string body;
  };

  /// With a file name it speaks TLS, under a new certificate authority whose certificate it writes there.
  explicit ScriptedServer(const std::string& caFile = "");
  ~ScriptedServer();

  /// The path gets these replies in turn, and then the last one again and again. Any other path gets 404.
  void On(const std::string& path, std::vector<Reply> replies);
  /// Those since it was last asked.
  std::vector<Call> TakeCalls();
  /// How many dripping answers are still being sent: one ends when it is whole or its client has gone.
  int DripsUnderWay();
  /// How many answers are held.
  int HeldAnswers();
  /// Lets every held answer go, and returns once they are on their way.
  void Release();
  /// Lets a paced drip that is under way send its next piece, and returns once it has, or once the drip has ended.
  /// Tells whether there was one. It is meant for one paced drip at a time.
  bool LetPieceGo();

  /// A success envelope around JSON text.
  static Reply Data(const std::string& json) { return {200, R"({"success":true,"data":)" + json + "}"}; }
  /// JSON for the tokens "access-<name>" and "refresh-<name>", which last.
  static std::string Tokens(const std::string& name);
  static Reply Login() { return Data(R"({"user_id":"u1","tokens":)" + Tokens("1") + "}"); }
  static Reply Held(Reply reply) {
    reply.held = true;
    return reply;
  }
  /// A body that comes `bytes` at a time, as the test lets each piece go.
  static Reply Paced(Reply reply, size_t bytes) {
    reply.paced = true;
    reply.drip = std::chrono::milliseconds(1);
    reply.dripBytes = bytes;
    return reply;
  }

  std::string url;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
