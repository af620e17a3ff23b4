#include "engine/net/http.h"

#include <curl/curl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/core/run_state.h"
#include "engine/core/time.h"
#include "engine/net/url.h"
#include "engine/platform/build_settings.h"

namespace {

constexpr int kMaxRedirects = 5;
constexpr long kReceiveBufferSize = 256 << 10;
/// Of a request that `resetsWhenCut`. The kernel allows about twice this, framing included, so that little of the body
/// waits on this machine, where a cut drops it, while a link of 100 ms still carries over 1 MB/s.
constexpr int kCutSendBufferSize = 64 << 10;
/// A poll takes in at most about this much of an answer, so that a fast link does not hold up the frame; the rest comes
/// in the next poll.
constexpr size_t kMostReceivedInPoll = size_t{4} << 20;

/// Holds the open connections, which requests share. A transfer may outlive the run's state, so it keeps a share.
struct Connections {
  std::shared_ptr<CURLM> multi{curl_multi_init(), curl_multi_cleanup};
  std::shared_ptr<int> underWay = std::make_shared<int>(0);
  std::optional<std::chrono::steady_clock::time_point> lastStart;
};

bool HasLineBreak(const HttpHeader& header) {
  return (header.name + header.value).find_first_of("\r\n") != Bytes::npos;
}

}  // namespace

/// One request to one address, and its answer.
class HttpTransfer::Exchange {
 public:
  Exchange(const HttpRequest& request, const Url& url) : maxSize_(request.maxResponseSize) {
    Set(CURLOPT_URL, request.url.c_str());
    Set(CURLOPT_PRIVATE, this);
    Set(CURLOPT_WRITEFUNCTION, &Exchange::Receive);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_QUICK_EXIT, 1L);  // dropping a request does not wait for a slow name lookup
    Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectLimit.count()));
    Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseSize));
    if (url.IsLoopback()) Set(CURLOPT_PROXY, "");
    if (const std::string& caFile = BuildSettings::Current().ca_file; !caFile.empty()) {
      Set(CURLOPT_CAINFO, caFile.c_str());
      Set(CURLOPT_CAPATH, nullptr);
    }
    SetHeaders(request.headers);
    if (request.method != "GET") SetBody(request);
    if (request.resetsWhenCut) {
      Set(CURLOPT_FRESH_CONNECT, 1L);  // a pooled connection would close gently
      Set(CURLOPT_FORBID_REUSE, 1L);   // and this one, once done, serves no other request
      Set(CURLOPT_SOCKOPTFUNCTION, &Exchange::ResetOnClose);
      Set(CURLOPT_SOCKOPTDATA, this);
      Set(CURLOPT_CLOSESOCKETFUNCTION, &Exchange::Close);
      Set(CURLOPT_CLOSESOCKETDATA, this);
    }
    if (curl_multi_add_handle(multi_.get(), easy_.get()) != CURLM_OK) result_ = CURLE_FAILED_INIT;
    ++*underWay_;
  }
  ~Exchange() {
    curl_multi_remove_handle(multi_.get(), easy_.get());
    --*underWay_;
  }

  /// Moves every exchange on, and tells whether this one has ended.
  bool Poll(std::chrono::milliseconds patience) {
    if (!result_ && patience.count() > 0) curl_multi_poll(multi_.get(), nullptr, 0, patience.count(), nullptr);
    int count = 0;
    receivedInPoll_ = 0;
    isPolling_ = true;
    curl_multi_perform(multi_.get(), &count);
    isPolling_ = false;
    // Between polls nothing holds the transfer back; the library hands over the piece that it kept.
    if (std::exchange(isPaused_, false)) curl_easy_pause(easy_.get(), CURLPAUSE_CONT);
    while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &count)) {
      char* ended = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &ended);
      reinterpret_cast<Exchange*>(ended)->result_ = message->data.result;
    }
    return result_.has_value();
  }

  HttpResponse TakeResponse() {
    if (result_ == CURLE_WRITE_ERROR || result_ == CURLE_FILESIZE_EXCEEDED) return {.error = "the answer is too large"};
    if (result_ != CURLE_OK) return {.error = curl_easy_strerror(*result_)};
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    return {static_cast<int>(status), std::move(body_), status / 100 == 2 ? "" : "HTTP " + std::to_string(status)};
  }

  HttpProgress Progress() {
    const auto info = [this](CURLINFO what) {
      curl_off_t value = -1;
      curl_easy_getinfo(easy_.get(), what, &value);
      return value > 0 ? static_cast<size_t>(value) : size_t{0};
    };
    const size_t sent = info(CURLINFO_SIZE_UPLOAD_T);
    AskSocket();
    // A whole answer means that the server has taken every byte, whatever the socket said last.
    const bool isAnswered = result_ == CURLE_OK;
    return {.sent = sent,
            .acknowledged = isAnswered ? sent : sent - std::min(sent, unacknowledged_),
            .unsent = isAnswered ? 0 : std::min(sent, unsent_),
            .toSend = info(CURLINFO_CONTENT_LENGTH_UPLOAD_T),
            .received = body_.size(),
            .announced = info(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T)};
  }

  /// Where the answer redirects to; empty when it does not.
  std::string Location() const {
    const char* location = nullptr;
    if (result_ == CURLE_OK) curl_easy_getinfo(easy_.get(), CURLINFO_REDIRECT_URL, &location);
    return location ? location : "";
  }

 private:
  void Set(CURLoption option, auto value) { curl_easy_setopt(easy_.get(), option, value); }

  /// Notes what the system still holds of the bytes sent, while the connection is open; once it has closed, what it
  /// held last stands. Only the socket of a connection of its own is known, once it is the one left open.
  void AskSocket() {
    if (sockets_.size() != 1) return;
    int unacknowledged = 0;
    int unsent = 0;
    if (ioctl(sockets_.front(), SIOCOUTQ, &unacknowledged) != 0 || ioctl(sockets_.front(), SIOCOUTQNSD, &unsent) != 0)
      return;
    unacknowledged_ = static_cast<size_t>(std::max(unacknowledged, 0));
    unsent_ = static_cast<size_t>(std::max(unsent, 0));
  }

  void SetHeaders(const std::vector<HttpHeader>& headers) {
    curl_slist* list = curl_slist_append(nullptr, "Expect:");  // send the body without asking first
    for (const HttpHeader& header : headers)
      list = curl_slist_append(list, (header.name + ": " + header.value).c_str());
    headers_.reset(list);
    Set(CURLOPT_HTTPHEADER, list);
  }

  void SetBody(const HttpRequest& request) {
    Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.form.empty()) {
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      Set(CURLOPT_POSTFIELDS, request.body.data());
      return;
    }
    form_.reset(curl_mime_init(easy_.get()));
    for (const HttpFormPart& part : request.form) {
      curl_mimepart* added = curl_mime_addpart(form_.get());
      curl_mime_name(added, part.name.c_str());
      // Read where it lies, in the request that outlives this exchange: a copy of a large part would hold up a frame.
      PartReader& reader = *partReaders_.emplace_back(std::make_unique<PartReader>(part.Content()));
      curl_mime_data_cb(added, static_cast<curl_off_t>(part.Content().size()), &PartReader::Read, &PartReader::Seek,
                        nullptr, &reader);
      if (!part.contentType.empty()) curl_mime_type(added, part.contentType.c_str());
      if (!part.fileName.empty()) curl_mime_filename(added, part.fileName.c_str());
    }
    Set(CURLOPT_MIMEPOST, form_.get());
  }

  /// An abortive close: closing the socket, or the end of the process, resets the connection, and what the kernel
  /// still holds to send is dropped. It is set on the new socket, so that it also holds when nothing of the game runs.
  ///
  /// It also notes the socket, which may be one of several tried at once, until it closes.
  static int ResetOnClose(void* exchange, curl_socket_t socket, curlsocktype purpose) {
    if (purpose != CURLSOCKTYPE_IPCXN) return CURL_SOCKOPT_OK;
    const linger abortive{.l_onoff = 1, .l_linger = 0};
    const bool isSet = setsockopt(socket, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive) == 0 &&
                       setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &kCutSendBufferSize, sizeof kCutSendBufferSize) == 0;
    if (isSet) static_cast<Exchange*>(exchange)->sockets_.push_back(socket);
    return isSet ? CURL_SOCKOPT_OK : CURL_SOCKOPT_ERROR;
  }
  /// The connection is this exchange's alone and closes before it ends, so the exchange is still there.
  static int Close(void* exchange, curl_socket_t socket) {
    std::erase(static_cast<Exchange*>(exchange)->sockets_, socket);
    return close(socket);
  }

  /// Gives the library a form part's bytes from where they lie.
  struct PartReader {
    static size_t Read(char* buffer, size_t size, size_t count, void* reader) {
      PartReader& self = *static_cast<PartReader*>(reader);
      const size_t taken = std::min(size * count, self.content.size() - self.offset);
      std::memcpy(buffer, self.content.data() + self.offset, taken);
      self.offset += taken;
      return taken;
    }
    static int Seek(void* reader, curl_off_t offset, int origin) {
      PartReader& self = *static_cast<PartReader*>(reader);
      if (origin != SEEK_SET || offset < 0 || static_cast<size_t>(offset) > self.content.size()) {
        return CURL_SEEKFUNC_FAIL;
      }
      self.offset = static_cast<size_t>(offset);
      return CURL_SEEKFUNC_OK;
    }

    std::string_view content;
    size_t offset = 0;
  };

  static size_t Receive(char* data, size_t, size_t size, void* target) {
    Exchange& self = *static_cast<Exchange*>(target);
    if (self.isPolling_ && self.receivedInPoll_ >= kMostReceivedInPoll) {
      self.isPaused_ = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    if (self.body_.size() + size > self.maxSize_) return 0;
    if (self.body_.empty()) {
      // Growing a large body by doubling would copy it again and again.
      curl_off_t announced = -1;
      curl_easy_getinfo(self.easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
      if (announced > 0) self.body_.reserve(std::min(static_cast<size_t>(announced), self.maxSize_));
    }
    self.body_.append(data, size);
    self.receivedInPoll_ += size;
    return size;
  }

  std::shared_ptr<CURLM> multi_ = RunState<Connections>().multi;
  std::shared_ptr<int> underWay_ = RunState<Connections>().underWay;
  // The handle refers to the headers, the form and its readers, so it is declared after them and goes first.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers_{nullptr, curl_slist_free_all};
  std::vector<std::unique_ptr<PartReader>> partReaders_;
  std::unique_ptr<curl_mime, decltype(&curl_mime_free)> form_{nullptr, curl_mime_free};
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{curl_easy_init(), curl_easy_cleanup};
  size_t maxSize_;
  Bytes body_;
  size_t receivedInPoll_ = 0;
  /// What the socket held of the bytes sent when it was last asked: all that is not yet acknowledged, and of those the
  /// ones not yet sent on.
  size_t unacknowledged_ = 0;
  size_t unsent_ = 0;
  /// Of a connection of its own, the sockets open.
  std::vector<curl_socket_t> sockets_;
  bool isPolling_ = false;
  bool isPaused_ = false;
  std::optional<CURLcode> result_;
};

HttpTransfer::HttpTransfer(HttpRequest request)
    : request_(std::move(request)), startTime_(Time::UnscaledElapsed()), lastMoved_(startTime_) {
  Start();
}

HttpTransfer::~HttpTransfer() = default;

void HttpTransfer::Start() {
  const std::optional<Url> url = Url::Parse(request_.url);
  if (!url || !url->IsPrivate()) return Fail("only https, or http to this machine, is allowed");
  if (request_.awayFromThisMachine && (url->scheme != "https" || url->IsLoopback())) {
    return Fail("a remote server may not lead to plain http or to this machine");
  }
  for (const HttpHeader& header : request_.headers) {
    if (HasLineBreak(header)) return Fail("a header holds a line break");
  }
  exchange_ = std::make_unique<Exchange>(request_, *url);
  moved_ = 0;
  lastMoved_ = Time::UnscaledElapsed();
  RunState<Connections>().lastStart = std::chrono::steady_clock::now();
}

bool HttpTransfer::Poll(std::chrono::milliseconds patience) {
  if (exchange_ && request_.isCancelled && request_.isCancelled()) {
    Fail("request cancelled");
    response_.cancelled = true;
  }
  if (exchange_) NoteProgress();
  if (const auto why = exchange_ ? Overdue() : std::nullopt) Fail(*why);
  if (exchange_ && exchange_->Poll(patience)) {
    NoteProgress();  // what came in this last poll, which may be the whole answer
    const std::string location = exchange_->Location();
    response_ = exchange_->TakeResponse();
    exchange_.reset();
    if (!location.empty()) Follow(location);
  }
  return !exchange_;
}

// Redirects are followed here and not by the library, so that each address is checked before it is contacted.
void HttpTransfer::Follow(const std::string& location) {
  if (++redirects_ > kMaxRedirects) return Fail("too many redirects");
  const bool keepsMethod = response_.status == 307 || response_.status == 308;
  if (!keepsMethod) request_.method = "GET";
  if (Url::Parse(location) != Url::Parse(request_.url)) {
    if (request_.method != "GET") return Fail("a redirect would send the body to another server");
    request_.headers.clear();
  }
  request_.url = location;
  Start();
}

void HttpTransfer::NoteProgress() {
  const HttpProgress progress = exchange_->Progress();
  if (const size_t moved = progress.acknowledged + progress.received; moved != moved_) {
    moved_ = moved;
    lastMoved_ = Time::UnscaledElapsed();
  }
  if (request_.progress) *request_.progress = progress;
}

std::optional<std::string> HttpTransfer::Overdue() const {
  const double now = Time::UnscaledElapsed();
  if (now - startTime_ > std::chrono::duration<double>(request_.timeLimit).count()) return Http::kTookTooLong;
  if (now - lastMoved_ > static_cast<double>(request_.stallLimit.count())) return "the transfer stood still";
  return std::nullopt;
}

void HttpTransfer::Fail(std::string error) {
  // The last look at the socket before it closes: what has left this machine by then may still reach the server.
  if (exchange_) NoteProgress();
  exchange_.reset();
  response_ = {.error = std::move(error)};
}

Task<HttpResponse> Http::Send(HttpRequest request) {
  HttpTransfer transfer(std::move(request));
  do {
    co_await NextFrame();
  } while (!transfer.Poll());
  co_return transfer.TakeResponse();
}

namespace {

/// Moves every transfer on until none is under way, or until the deadline.
void MoveUntilAnswered(CURLM* multi, std::chrono::steady_clock::time_point deadline) {
  constexpr int kMillisecondsBetweenLooks = 10;
  while (std::chrono::steady_clock::now() < deadline) {
    int running = 0;
    curl_multi_perform(multi, &running);
    if (running == 0) break;
    curl_multi_poll(multi, nullptr, 0, kMillisecondsBetweenLooks, nullptr);
  }
}

}  // namespace

void Http::Settle(std::chrono::milliseconds patience) {
  Connections& connections = RunState<Connections>();
  if (connections.lastStart) MoveUntilAnswered(connections.multi.get(), *connections.lastStart + patience);
  connections.lastStart.reset();
}

int Http::UnderWay() { return *RunState<Connections>().underWay; }

void Http::AwaitAnswers(std::chrono::milliseconds patience) {
  MoveUntilAnswered(RunState<Connections>().multi.get(), std::chrono::steady_clock::now() + patience);
}
