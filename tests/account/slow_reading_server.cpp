/*
 * Reads uploads over plain sockets at a set rate, so that a test can watch how a sender copes with
 * a slow, pausing or late server. One thread runs everything: Run polls the listener and the
 * connections, Allowance says how many bytes a connection may give up now, Serve reads them, and
 * Take works out from them when a request is whole and what to answer. The connections belong to
 * that thread alone, while the uploads, the stored save and the settings for pauses are shared
 * with the test under the mutex. An upload keeps its place in the list for good, so that its index
 * can stand for it.
 */
#include "slow_reading_server.h"

#include <fmt/core.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

#include "engine/io/json.h"
#include "standins/api_records.h"
#include "standins/entity_tags.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// What a request may take at once, so that its head comes without delay.
constexpr size_t kFirstBytes = 1024;
constexpr size_t kChunk = size_t{16} << 10;
// The longest that one poll waits, and so about how late a new allowance, a resume or the stop is
// noticed.
constexpr int kLookMilliseconds = 2;
// The thread gives up after this time even if no one stops it.
constexpr auto kLongestRun = 60s;
constexpr auto kLongestWait = 10s;
constexpr const char* kUploadPath = "/v1/saves";
constexpr const char* kLatestPath = "/v1/saves/latest";
/// The game's clock starts on this day in every test.
constexpr const char* kUploadTime = "2026-06-01T10:00:00Z";

std::string Answer(int status, const std::string& body) {
  // Any status but 200 and 412 is worded as Not Found. The connection stays open after an answer,
  // so the client needs the exact length to know where the body ends.
  const char* reason = status == 200 ? "OK" : status == 412 ? "Precondition Failed" : "Not Found";
  return fmt::format("HTTP/1.1 {} {}\r\nContent-Type: application/json\r\nContent-Length: {}\r\n\r\n{}", status, reason,
                     body.size(), body);
}

/// The value of a header in a request's head, or empty.
std::string HeaderOf(const std::string& head, const std::string& name) {
  // The line break in front keeps the name from matching inside another header. The name must
  // match in case too. The 4 added below are that break and the colon with its space.
  const size_t at = head.find("\r\n" + name + ": ");
  if (at == head.npos) return "";
  const size_t start = at + name.size() + 4;
  return head.substr(start, head.find("\r\n", start) - start);
}

// The JSON goes in unquoted, so the text null becomes a real null.
std::string Success(const std::string& json) { return Answer(200, R"({"success":true,"data":)" + json + "}"); }

/// The record of the save in a whole upload's form, from its metadata part if it has one.
std::string RecordOf(const std::string& id, const std::string& body, size_t size) {
  // Each step passes on npos when the one before found nothing, so a form without a whole metadata
  // part gets default metadata. The part's text runs from the blank line after its headers to the
  // next boundary.
  const size_t part = body.find("name=\"metadata\"");
  const size_t start = part == body.npos ? part : body.find("\r\n\r\n", part);
  const size_t end = start == body.npos ? start : body.find("\r\n--", start);
  const auto meta =
      end == body.npos ? SaveMetadata() : Json::Parse<SaveMetadata>(body.substr(start + 4, end - start - 4));
  return Json::Write(SaveRecord{.id = id,
                                .content_length = static_cast<std::int64_t>(size),
                                .checksum_sha256 = meta.checksum_sha256,
                                .schema_version = meta.schema_version,
                                .latest_chapter = meta.latest_chapter,
                                .cleared_level_count = meta.cleared_level_count,
                                .uploaded_at = kUploadTime});
}

// Made anew for each request: after an answer, only the socket is carried over.
struct Connection {
  int socket = -1;
  /// Of the present request: what has come of it, when it began to come, and, once its head is whole, its size.
  std::string request;
  // Counted from the accept or from the last answer, so the time before a request's first byte
  // adds to its allowance.
  Clock::time_point since = Clock::now();
  size_t headSize = 0;
  size_t bodySize = 0;
  // The place in the list of uploads. A pointer would dangle when the vector grows.
  std::optional<size_t> upload;
  /// Once an upload has paused: since when, and for how long it rested once it went on.
  std::optional<Clock::time_point> pausedAt;
  // Taken off the time that counts for the rate, so a pause does not save up bytes to be read in
  // one go afterwards.
  Clock::duration rested{};
  // Set once the request is whole: from then on nothing more is read until the answer has been
  // sent.
  std::optional<Clock::time_point> answerAt;
  std::string answer;
};

}  // namespace

struct SlowReadingServer::State {
  void Run();
  /// False once the connection has ended.
  bool Serve(Connection& connection, short events);
  size_t Allowance(Connection& connection);
  void Take(Connection& connection);
  bool End(Connection& connection, bool wasReset);

  // Set before the thread starts and not changed after, so it is read without the lock.
  size_t bytesPerSecond;
  int listener = -1;
  // Atomic because the loop reads it without taking the mutex.
  std::atomic<bool> isStopping = false;
  std::mutex mutex;
  std::vector<Upload> uploads;
  std::optional<std::string> latest;
  std::optional<std::string> latestId;
  int stored = 0;
  std::optional<size_t> pausesAfter;
  /// None until resumed.
  std::optional<std::chrono::milliseconds> pause;
  bool isResumed = false;
  std::set<size_t> resumedUploads;
  std::chrono::milliseconds answerDelay{0};
  std::thread thread;
};

SlowReadingServer::SlowReadingServer(size_t bytesPerSecond, int receiveBuffer) : state_(std::make_unique<State>()) {
  state_->bytesPerSecond = bytesPerSecond;
  const int listener = state_->listener = socket(AF_INET, SOCK_STREAM, 0);
  // Set before listening, so that every connection has it from its first byte.
  setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  // Port 0 lets the system choose, and getsockname then reads the chosen port back for the
  // address.
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 8) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("the slow server cannot listen");
  }
  url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  // Started last, when the listener is ready. The State lives on the heap and the destructor joins
  // before it goes, so the bare pointer stays valid.
  state_->thread = std::thread([state = state_.get()] { state->Run(); });
}

SlowReadingServer::~SlowReadingServer() {
  state_->isStopping = true;
  // Joined before the listener is closed, because the thread still polls it.
  state_->thread.join();
  close(state_->listener);
}

void SlowReadingServer::PauseAfter(size_t bytes, std::optional<std::chrono::milliseconds> pause) {
  const std::lock_guard lock(state_->mutex);
  // Counts bytes of the body, without the head. Earlier resumes are forgotten, so a new pause
  // holds every upload again.
  state_->pausesAfter = bytes;
  state_->pause = pause;
  state_->isResumed = false;
  state_->resumedUploads.clear();
}

void SlowReadingServer::Resume() {
  const std::lock_guard lock(state_->mutex);
  // Stays set until the next PauseAfter, so an upload that reaches the point later goes on without
  // resting.
  state_->isResumed = true;
}

void SlowReadingServer::Resume(size_t upload) {
  const std::lock_guard lock(state_->mutex);
  // The number is the upload's place in Uploads. It may be given before that upload has paused, or
  // has even begun.
  state_->resumedUploads.insert(upload);
}

void SlowReadingServer::AnswerAfter(std::chrono::milliseconds delay) {
  const std::lock_guard lock(state_->mutex);
  // Delays the answer to an upload that is stored. A refused upload and other requests are
  // answered without it.
  state_->answerDelay = delay;
}

std::vector<SlowReadingServer::Upload> SlowReadingServer::Uploads() {
  const std::lock_guard lock(state_->mutex);
  return state_->uploads;
}

std::vector<SlowReadingServer::Upload> SlowReadingServer::EndedUploads() {
  // Looks every millisecond for up to 10 s. With no uploads at all it returns an empty list at
  // once.
  for (const auto end = Clock::now() + kLongestWait; Clock::now() < end; std::this_thread::sleep_for(1ms)) {
    const std::vector<Upload> uploads = Uploads();
    if (std::ranges::all_of(uploads, &Upload::hasEnded)) return uploads;
  }
  throw std::runtime_error("an upload is still under way");
}

void SlowReadingServer::State::Run() {
  std::vector<Connection> connections;
  for (const auto end = Clock::now() + kLongestRun; !isStopping && Clock::now() < end;) {
    // The listener comes first, so the connection at i has its entry at i + 1.
    std::vector<pollfd> looks{{.fd = listener, .events = POLLIN}};
    for (Connection& connection : connections) {
      // A connection that may not be read now is still watched for its end, which shows as an error, unless it rests.
      const size_t allowed = connection.answerAt ? 1 : Allowance(connection);
      const bool rests = connection.pausedAt && allowed == 0;
      // poll passes over a negative descriptor. Watching a broken connection that rests would make
      // poll return at once each time, and the loop would spin.
      looks.push_back({.fd = rests ? -1 : connection.socket,
                       .events = static_cast<short>(!connection.answerAt && allowed > 0 ? POLLIN : 0)});
    }
    poll(looks.data(), looks.size(), kLookMilliseconds);
    std::vector<Connection> open;
    for (size_t i = 0; i < connections.size(); ++i) {
      if (Serve(connections[i], looks[i + 1].revents)) open.push_back(std::move(connections[i]));
    }
    connections = std::move(open);
    // Accepted after the others were served, since a new connection has no entry in looks until
    // the next round.
    if (looks[0].revents & POLLIN) connections.push_back({.socket = accept(listener, nullptr, nullptr)});
  }
  for (Connection& connection : connections) close(connection.socket);
}

// The total allowed so far less what was taken. At 100000 bytes a second, half a second allows
// 1024 + 50000 = 51024 bytes, so a connection that gave 51000 may give 24 more.
size_t SlowReadingServer::State::Allowance(Connection& connection) {
  const std::lock_guard lock(mutex);
  const auto now = Clock::now();
  const size_t taken = connection.request.size();
  const bool hasPaused = connection.pausedAt.has_value();
  // The first read happens before the head is known and may go past the point, hence at least and
  // not exactly. As pausedAt stays set, an upload pauses once.
  if (connection.upload && pausesAfter && !hasPaused && taken >= connection.headSize + *pausesAfter) {
    connection.pausedAt = now;
    uploads[*connection.upload].isPaused = true;
  }
  if (connection.pausedAt && uploads[*connection.upload].isPaused) {
    const bool isResumedAlone = resumedUploads.contains(*connection.upload);
    // Rests until all uploads or this one are resumed, or until the pause is over. Without a set
    // length, nothing but a resume ends it.
    if (!isResumed && !isResumedAlone && (!pause || now < *connection.pausedAt + *pause)) return 0;
    connection.rested = now - *connection.pausedAt;
    uploads[*connection.upload].isPaused = false;
  }
  const double seconds = std::chrono::duration<double>(now - connection.since - connection.rested).count();
  size_t allowed = kFirstBytes + static_cast<size_t>(std::max(0.0, seconds) * static_cast<double>(bytesPerSecond));
  // Stops the reading right at the pause: with a head of 200 bytes and a pause after 1000, no more
  // than 1200 in all.
  if (connection.upload && pausesAfter && !connection.pausedAt) {
    allowed = std::min(allowed, connection.headSize + *pausesAfter);
  }
  return allowed > taken ? allowed - taken : 0;
}

bool SlowReadingServer::State::Serve(Connection& connection, short events) {
  const bool isBroken = events & (POLLERR | POLLHUP);
  if (connection.answerAt) {
    if (isBroken) return End(connection, true);
    if (Clock::now() < *connection.answerAt) return true;
    // MSG_NOSIGNAL turns a write to a closed connection into an error, where the signal would end
    // the whole test program.
    send(connection.socket, connection.answer.data(), connection.answer.size(), MSG_NOSIGNAL);
    // A fresh record on the same socket starts the rate and the sizes over for the next request.
    connection = {.socket = connection.socket};
    return true;
  }
  // Once the connection has broken, whatever the kernel still holds of it is taken at once, unless it rests.
  const size_t allowance = Allowance(connection);
  // A client that leaves while its upload rests is noticed when the upload goes on.
  if (connection.pausedAt && allowance == 0) return true;
  for (size_t allowed = isBroken ? SIZE_MAX : allowance; allowed > 0 && !connection.answerAt;) {
    char bytes[kChunk];
    // Must not block, since this one thread serves all connections.
    const ssize_t got = recv(connection.socket, bytes, std::min(allowed, kChunk), MSG_DONTWAIT);
    // Zero bytes mean that the client closed in good order. Below, a lack of data is no end, and
    // of the errors just ECONNRESET counts as a reset.
    if (got == 0) return End(connection, false);
    if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? true : End(connection, errno == ECONNRESET);
    connection.request.append(bytes, static_cast<size_t>(got));
    allowed -= static_cast<size_t>(got);
    Take(connection);
  }
  return !isBroken || connection.answerAt;
}

void SlowReadingServer::State::Take(Connection& connection) {
  std::string& request = connection.request;
  // A head size of 0 means that the head is not whole yet. Until its blank line has come, the
  // bytes are simply kept.
  if (connection.headSize == 0) {
    const size_t blank = request.find("\r\n\r\n");
    if (blank == request.npos) return;
    connection.headSize = blank + 4;
    const std::string head = request.substr(0, blank);
    // Without this header the body counts as empty, and the request is whole as soon as its head
    // is. The 16 is the length of the header's name with its colon and space.
    if (const size_t length = head.find("Content-Length: "); length != head.npos)
      connection.bodySize = std::stoul(head.substr(length + 16));
    if (head.starts_with(fmt::format("POST {} ", kUploadPath))) {
      // Held for this block alone: the lock is taken again below, and the mutex cannot be locked
      // twice by one thread.
      const std::lock_guard lock(mutex);
      connection.upload = uploads.size();
      uploads.push_back({.announced = connection.bodySize});
    }
  }
  // Capped at the announced size, as bytes beyond it are not part of this body.
  const size_t received = std::min(request.size() - connection.headSize, connection.bodySize);
  const std::lock_guard lock(mutex);
  if (connection.upload) uploads[*connection.upload].received = received;
  if (received < connection.bodySize) return;

  connection.answerAt = Clock::now();
  if (connection.upload) {
    Upload& upload = uploads[*connection.upload];
    upload.isWhole = upload.hasEnded = true;
    // Checked as it is stored, as the game's own server does, however late the body came.
    const std::string head = request.substr(0, connection.headSize);
    // Compared with the id of the save stored now, not the one from when the upload began, so of
    // two uploads based on the same save the later to finish is refused. A refusal leaves the
    // stored save as it was.
    if (!EntityTags::Allows(HeaderOf(head, EntityTags::kIfMatch), HeaderOf(head, EntityTags::kIfNoneMatch), latestId)) {
      upload.isRefused = true;
      connection.answer = Answer(412, R"({"success":false,"error":{"code":"save_changed","message":"changed"}})");
      return;
    }
    // Ids run slow-1, slow-2 and so on, and the newest is what the next upload's condition is held
    // against.
    latestId = fmt::format("slow-{}", ++stored);
    latest = RecordOf(*latestId, request.substr(connection.headSize), connection.bodySize);
    connection.answer = Success(*latest);
    *connection.answerAt += answerDelay;
  } else if (request.starts_with(fmt::format("GET {} ", kLatestPath))) {
    connection.answer = Success(latest.value_or("null"));
  } else {
    connection.answer = Answer(404, "");
  }
}

bool SlowReadingServer::State::End(Connection& connection, bool wasReset) {
  // Closed before the upload is marked, so a test that sees it ended knows that the socket is
  // gone. A whole upload was marked by Take and keeps its record.
  close(connection.socket);
  const std::lock_guard lock(mutex);
  if (connection.upload && !uploads[*connection.upload].isWhole) {
    uploads[*connection.upload].wasReset = wasReset;
    uploads[*connection.upload].hasEnded = true;
  }
  // Lets Serve pass the result straight on, upon which Run drops the connection.
  return false;
}
