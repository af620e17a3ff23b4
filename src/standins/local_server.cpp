/*
 * Serves logins, cloud saves, downloads and analytics over HTTP to programs on the same machine. A
 * listener thread accepts requests, and `Route` wraps each endpoint: it takes the one mutex, runs
 * the endpoint and turns what it throws into an error answer. Failures of the server itself are
 * also collected until `TakeFaults` fetches them. Tokens and tickets are judged by the date that
 * the owner sets, not by the system clock.
 */
#include "standins/local_server.h"

#include <fmt/core.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "standins/account_book.h"
#include "standins/entity_tags.h"
#include "standins/save_shelf.h"
#include "standins/whole_record.h"

using httplib::Request;
using httplib::Response;

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kDownloadPath = "/v1/saves/download";
constexpr size_t kWorkers = 4;
// 256 shifted by 20 bits is 268,435,456 bytes.
constexpr size_t kLargestRequest = size_t{256} << 20;

/// Thrown by an endpoint to answer with an error.
struct Refusal {
  int status;
  ApiError error;
};

Refusal BadRequest(std::string message) { return {400, {"bad_request", std::move(message)}}; }
Refusal Unauthorized() { return {401, {ApiError::kUnauthorized, "the token is unknown or has expired"}}; }

void Refuse(Response& response, const Refusal& refusal) {
  response.status = refusal.status;
  response.set_content(Json::Write(Envelope{.error = refusal.error}), "application/json");
}

void Answer(Response& response, const auto& data) {
  // Written and parsed again, because the envelope holds a `JsonValue` whatever the record's type.
  const Envelope envelope{.data = JsonValue::Parse(Json::Write(data)), .success = true};
  response.set_content(Json::Write(envelope), "application/json");
}

template <class Record>
Record ReadRequest(const std::string& text) {
  try {
    return Json::Parse<Record>(text);
  } catch (const JsonError& error) {
    // A malformed body is the client's mistake, so it answers 400 and is not recorded as a fault.
    throw BadRequest(error.what());
  }
}

}  // namespace

class LocalServer::Service {
  // Declared first because members are built in this order: `Bind` uses it to make `url`, and
  // `saves_` in turn needs `url`.
  httplib::Server http_;

 public:
  Service(const std::string& folder, Time::Date date)
      : url(Bind()), now(date), folder_(folder), saves_(folder + "/saves", url + kDownloadPath + "?ticket=") {
    http_.Post(ApiPath::kTapTapLogin, Route(&Service::LogIn));
    http_.Post(ApiPath::kAppleLogin, Route(&Service::LogIn));
    http_.Post(ApiPath::kRefresh, Route(&Service::Refresh));
    http_.Get(ApiPath::kSession, Route(&Service::Session));
    http_.Get(ApiPath::kLatestSave, Route(&Service::LatestSave));
    http_.Post(ApiPath::kSaves, Route(&Service::Upload));
    http_.Get(kDownloadPath, Route(&Service::Download));
    http_.Post("/batch/", Route(&Service::KeepAnalytics));
    // Started last, once all routes are in place, since the thread reads them from then on.
    listener_ = std::thread([this] {
      http_.listen_after_bind();
      // Set however listening ends, even if it fails at once; otherwise the destructor could wait
      // for ever.
      hasStopped_ = true;
    });
  }

  ~Service() {
    while (!http_.is_running() && !hasStopped_) std::this_thread::yield();  // a stop before the start would be lost
    http_.stop();
    // The thread uses the members, so it must have ended before they are destroyed.
    listener_.join();
  }

  const std::string url;
  // Atomic because `SetDate` writes it without the mutex while a request may be reading it.
  std::atomic<Time::Date> now;

  std::vector<std::string> TakeFaults() {
    const std::lock_guard lock(mutex_);
    // Leaves an empty list behind, so each fault is handed over once.
    return std::exchange(faults_, {});
  }

 private:
  std::string Bind() {
    // The server takes ownership of the pool. Several workers can receive requests side by side,
    // though their endpoints then take turns.
    http_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    http_.set_socket_options([](socket_t) {});  // by default another program could share the port
    http_.set_tcp_nodelay(true);
    http_.set_keep_alive_max_count(1);  // an idle connection would hold up quitting
    http_.set_payload_max_length(kLargestRequest);
    // The system picks a free port, so the address is known only after this. The options above
    // must be set by then to affect the socket.
    const int port = http_.bind_to_any_port(kHost);
    if (port < 0) throw std::runtime_error("the local server cannot listen on this machine");
    return std::string("http://") + kHost + ":" + std::to_string(port);
  }

  /// Endpoints run one at a time.
  httplib::Server::Handler Route(void (Service::*endpoint)(const Request&, Response&)) {
    return [this, endpoint](const Request& request, Response& response) {
      // Guards the accounts, the saves and the faults. It is taken only after the request has been
      // received, so a slow upload does not hold up the others.
      const std::lock_guard lock(mutex_);
      try {
        (this->*endpoint)(request, response);
      } catch (const Refusal& refusal) {
        // A refusal is an ordinary answer and leaves no fault.
        Refuse(response, refusal);
      } catch (const UnreadableFile& error) {
        faults_.push_back(fmt::format("{} {}: {}; the file is left as it is until it is mended", request.method,
                                      request.path, error.what()));
        Refuse(response, {500, {ApiError::kUnreadableFile, "a file of the server cannot be read"}});
      } catch (const std::exception& error) {
        faults_.push_back(fmt::format("{} {}: {}", request.method, request.path, error.what()));
        Refuse(response, {500, {"server_error", error.what()}});
      }
    };
  }

  /// Read at the first request, so that a damaged file fails the logins and not the start of the game.
  AccountBook& Accounts() { return accounts_ ? *accounts_ : accounts_.emplace(folder_ + "/accounts.json"); }

  SessionResponse Authenticate(const Request& request) {
    constexpr std::string_view kScheme = "Bearer ";
    const std::string header = request.get_header_value("Authorization");
    // A missing header reads as empty text and ends here too. From `Bearer abc` the check below
    // gets `abc`.
    if (!header.starts_with(kScheme)) throw Unauthorized();
    const auto session = Accounts().Check(header.substr(kScheme.size()), now);
    if (!session) throw Unauthorized();
    return *session;
  }

  void LogIn(const Request& request, Response& response) {
    const std::string subject = ReadRequest<LoginRequest>(request.body).subject;
    if (subject.empty()) throw BadRequest("there is no subject");
    // The service's name goes into the subject's hash, so another spelling here would turn known
    // players into new users.
    Answer(response, Accounts().LogIn(request.path == ApiPath::kAppleLogin ? "apple" : "taptap", subject, now));
  }

  void Refresh(const Request& request, Response& response) {
    // No access token is asked for, as it may have expired by now; the refresh token alone proves
    // who calls.
    const auto tokens = Accounts().Refresh(ReadRequest<RefreshRequest>(request.body).refresh_token, now);
    if (!tokens) throw Unauthorized();
    Answer(response, tokens);
  }

  void Session(const Request& request, Response& response) { Answer(response, Authenticate(request)); }

  void LatestSave(const Request& request, Response& response) {
    Answer(response, saves_.Latest(Authenticate(request).user_id, now));
  }

  /// Its body is whole by now, and no other request runs meanwhile: the save that it replaces is checked as it is
  /// stored, so that an upload that comes late cannot take the place of one that came after it was sent.
  void Upload(const Request& request, Response& response) {
    const std::string userId = Authenticate(request).user_id;
    // The request's own part, not a copy: a pack can be tens of megabytes.
    const auto part = request.files.find("file");
    if (part == request.files.end() || part->second.content.empty()) throw BadRequest("there is no file");
    const httplib::MultipartFormData& file = part->second;
    if (!EntityTags::Allows(request.get_header_value(EntityTags::kIfMatch),
                            request.get_header_value(EntityTags::kIfNoneMatch), saves_.LatestId(userId))) {
      throw Refusal{412, {ApiError::kSaveChanged, "the cloud save is no longer the one that the upload replaces"}};
    }
    // The metadata is parsed before `Store` is entered, so a malformed part leaves nothing stored.
    saves_.Store(userId, file.filename, file.content,
                 ReadRequest<SaveMetadata>(request.get_file_value("metadata").content), now);
    Answer(response, saves_.Latest(userId, now));
  }

  void Download(const Request& request, Response& response) {
    // The ticket stands in for a token, so there is no `Authenticate` here.
    const std::optional<Bytes> content = saves_.Fetch(request.get_param_value("ticket"), now);
    if (!content) throw Refusal{403, {"forbidden", "the address is unknown or has expired"}};
    response.set_content(*content, "application/gzip");
  }

  /// One line for each batch. It is a log, so it is appended to and not synced.
  void KeepAnalytics(const Request& request, Response& response) {
    const std::string line = ReadRequest<JsonValue>(request.body)["batch"].Dump() + "\n";
    // Refused before the file is opened, since a batch this large would otherwise empty the log
    // and still exceed the cap.
    if (line.size() > kAnalyticsCap) throw Refusal{413, {"too_large", "the batch is too large"}};
    const std::string path = folder_ + "/analytics.jsonl";
    Files::CreateFolder(folder_);
    // A log that would outgrow the cap starts over with this line. With a cap of 100, a file of 80
    // and a line of 30, 110 is too much, so 30 remain. A missing file is simply created.
    const bool fits = Files::Exists(path) && std::filesystem::file_size(path) + line.size() <= kAnalyticsCap;
    std::ofstream file(path, fits ? std::ios::app : std::ios::trunc);
    // The flush brings a failed write to light here; the stream's destructor would swallow it.
    if (!(file << line << std::flush)) throw std::runtime_error("cannot write " + path);
    Answer(response, JsonValue());
  }

  std::string folder_;
  std::mutex mutex_;
  // Stays empty when reading the file throws, so the next request tries again and a mended file
  // works without a restart.
  std::optional<AccountBook> accounts_;
  std::vector<std::string> faults_;
  SaveShelf saves_;
  // Has its value before the constructor's body starts the thread that sets it.
  std::atomic<bool> hasStopped_ = false;
  std::thread listener_;
};

LocalServer::LocalServer(const std::string& folder, Time::Date now)
    : service_(std::make_unique<Service>(folder, now)) {}

// Defined here because deleting the `Service` needs its full definition.
LocalServer::~LocalServer() = default;

// The reference lasts as long as the server. The text never changes, so no lock is needed.
const std::string& LocalServer::Url() const { return service_->url; }

void LocalServer::SetDate(Time::Date now) { service_->now = now; }

std::vector<std::string> LocalServer::TakeFaults() { return service_->TakeFaults(); }
