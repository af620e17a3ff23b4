#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "engine/io/bytes.h"

struct HttpHeader {
  std::string name;
  std::string value;
};

/// One part of a multipart form. With a file name it is a file, otherwise a text field.
struct HttpFormPart {
  std::string name;
  Bytes content;
  std::string contentType;
  std::string fileName;
  /// When set, the part's bytes in place of `content`: a large part that several requests send, each without a copy.
  std::shared_ptr<const Bytes> sharedContent;

  const Bytes& Content() const { return sharedContent ? *sharedContent : content; }
};

/// How far a request has come, in bytes.
struct HttpProgress {
  /// Of the body, what has been handed to the system.
  size_t sent = 0;
  /// Of what was sent, what the server's machine has acknowledged. It holds those bytes for the server, which can read
  /// them even once this request has ended, however it ends. The system is asked only about a connection of the
  /// request's own (`resetsWhenCut`); of any other, it is all that was sent.
  size_t acknowledged = 0;
  /// Of what was sent, what has not yet left this machine; likewise known only of a connection of the request's own.
  size_t unsent = 0;
  /// The whole of what it sends: its body, or its form with the framing.
  size_t toSend = 0;
  size_t received = 0;
  /// The size of the answer's body that its server announced; 0 when it has announced none.
  size_t announced = 0;

  /// Whether the server's machine holds the whole body.
  bool IsAllAcknowledged() const { return toSend > 0 && acknowledged == toSend; }
  /// Whether the whole body has left this machine, so that ending the request no longer keeps it from the server.
  bool HasAllLeft() const { return toSend > 0 && sent == toSend && unsent == 0; }
};

struct HttpRequest {
  std::string method = "GET";
  /// https, or http to this machine. Anything else fails unsent, and so does a redirect to it.
  std::string url;
  /// For an address that a remote server gave: it, and every redirect, must then be https to another machine.
  bool awayFromThisMachine = false;
  /// They do not follow a redirect to another server, and nor does a body.
  std::vector<HttpHeader> headers;
  Bytes body;
  /// When not empty, the body is this form.
  std::vector<HttpFormPart> form;
  /// For a body that must not arrive once the request has ended early, however it ends: cancelled, past a limit,
  /// dropped, or with the process killed. Its connection is its own and is reset at its end, so that the kernel drops
  /// whatever of the body it still holds; what has left it by then may still reach the server. A small send buffer
  /// keeps little of the body waiting on this machine.
  bool resetsWhenCut = false;

  /// Asked in every frame; once it says yes, the request ends as cancelled.
  std::function<bool()> isCancelled;
  std::chrono::seconds connectLimit{10};
  /// How long the request may go without a byte sent or received. A slow transfer goes on as long as it moves.
  std::chrono::seconds stallLimit{30};
  /// How long the whole request may take, redirects included.
  std::chrono::milliseconds timeLimit{std::chrono::seconds(30)};
  size_t maxResponseSize = size_t{256} << 20;
  /// When given, it is brought up to date in each frame of the request, for a caller that shows how far it has come.
  std::shared_ptr<HttpProgress> progress;
};

struct HttpResponse {
  /// Whether a whole answer arrived, with a status from 200 to 299.
  bool Ok() const { return error.empty(); }

  /// 0 when no whole answer arrived.
  int status = 0;
  Bytes body;
  /// What went wrong. It never quotes the address or a body.
  std::string error;
  bool cancelled = false;
};

/// One request under way. It moves on only while it is polled, on the main thread, and is dropped with this object.
///
/// Its limits are counted in the game's unscaled time, like every wait of the game.
///
/// Certificates are verified, against the `ca_file` of the build settings when there is one.
class HttpTransfer {
 public:
  explicit HttpTransfer(HttpRequest request);
  ~HttpTransfer();

  /// Does what can be done, after waiting at most `patience` for the network. Tells whether the transfer has ended.
  bool Poll(std::chrono::milliseconds patience = {});
  /// Once it has ended.
  HttpResponse TakeResponse() { return std::move(response_); }

 private:
  class Exchange;

  void Start();
  void Follow(const std::string& location);
  void Fail(std::string error);
  /// Notes whether any byte has moved since the last poll, and tells the caller how far the request has come.
  void NoteProgress();
  /// Why the request has to end now, if it does: past its time limit, or silent for too long.
  std::optional<std::string> Overdue() const;

  HttpRequest request_;
  double startTime_;
  /// Of the present exchange: the bytes that had moved by the last poll, and when they last grew.
  size_t moved_ = 0;
  double lastMoved_;
  HttpResponse response_;
  std::unique_ptr<Exchange> exchange_;
  int redirects_ = 0;
};

namespace Http {

/// The error of a request that ran past its time limit, for a caller that ends a wait by the same rule.
inline constexpr const char* kTookTooLong = "the server took too long";

/// Polls a transfer in every frame, and so ends in a later one. A failure is a response, never an exception.
Task<HttpResponse> Send(HttpRequest request);

/// Blocks until every transfer has its answer, or the youngest has been under way for `patience`. It is for tests,
/// whose frames would otherwise outrun the network.
void Settle(std::chrono::milliseconds patience);
/// How many transfers are under way, their answers not yet taken: for a test that holds the game's clock while a
/// request is on its way.
int UnderWay();
/// Blocks until every transfer under way has its answer, or for `patience`, however long they have been under way: for
/// a test whose server has just let go an answer that it held.
void AwaitAnswers(std::chrono::milliseconds patience);

}  // namespace Http
