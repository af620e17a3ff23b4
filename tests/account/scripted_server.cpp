/*
 * Runs an HTTP or TLS server on a thread of its own and answers each request from a list of
 * replies kept per path. One handler notes the call, picks the reply, waits if it is held, and
 * then sends the body whole or in pieces. The test and the handlers share one State under its
 * mutex: the test raises counters to let answers or pieces go, and waits on other counters until
 * the handlers have acted. Stopping wakes every waiting handler, so that the server's thread can
 * be joined.
 */
#include "scripted_server.h"

#include <fmt/core.h>
#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

/// A new key and its certificate for 127.0.0.1: an authority's own, or one that `issuer` has signed.
struct Identity {
  // The key and the certificate have initializers of their own, which run before this body, so an
  // authority can already refer to itself as its signer.
  Identity(const std::string& name, const Identity* issuer) {
    X509* cert = certificate.get();
    const Identity& signer = issuer ? *issuer : *this;
    X509_set_version(cert, X509_VERSION_3);
    // Certificates of one issuer need different serial numbers, so the authority has 1 and the one
    // it signs has 2.
    ASN1_INTEGER_set(X509_get_serialNumber(cert), issuer ? 2 : 1);
    // Valid from an hour ago to an hour from now by the system's clock, not the game's.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key.get());
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert, X509_get_subject_name(signer.certificate.get()));
    // Clients connect by address, so the address has to stand in the alternative name; the common
    // name would not do. The authority needs CA:TRUE to be accepted as a signer.
    X509_EXTENSION* extension = issuer ? X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1")
                                       : X509V3_EXT_conf_nid(nullptr, nullptr, NID_basic_constraints, "CA:TRUE");
    X509_add_ext(cert, extension, -1);
    // The certificate keeps a copy of the extension, so this one still has to be freed.
    X509_EXTENSION_free(extension);
    // The signature covers all the fields above, so it comes last.
    X509_sign(cert, signer.key.get(), EVP_sha256());
  }

  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_EC_gen("P-256"), EVP_PKEY_free};
  std::unique_ptr<X509, decltype(&X509_free)> certificate{X509_new(), X509_free};
};

std::unique_ptr<httplib::Server> MakeServer(const std::string& caFile) {
  if (caFile.empty()) return std::make_unique<httplib::Server>();
  const Identity authority("Test authority", nullptr);
  const Identity server("Test server", &authority);
  const std::unique_ptr<BIO, decltype(&BIO_free)> file(BIO_new_file(caFile.c_str(), "w"), BIO_free);
  // Clients get the authority's certificate alone, while its key is dropped when this function
  // returns.
  PEM_write_bio_X509(file.get(), authority.certificate.get());
  return std::make_unique<httplib::SSLServer>(server.certificate.get(), server.key.get());
}

}  // namespace

struct ScriptedServer::State {
  std::unique_ptr<httplib::Server> http;
  std::thread thread;
  std::mutex mutex;
  std::map<std::string, std::vector<Reply>> replies;
  std::vector<Call> calls;
  // Handlers wait on this for more than the stop: Release and LetPieceGo notify it too, so each
  // wait has to check its own condition.
  std::condition_variable stopping;
  bool isStopping = false;
  int dripsUnderWay = 0;
  int held = 0;
  // Counts the calls of Release. A held answer waits for a number above the one it saw on arrival.
  int releases = 0;
  /// How many held answers have gone on.
  int freed = 0;
  std::condition_variable released;
  int pacedUnderWay = 0;
  /// Of the paced drips: the pieces that the test has let go, and those that were sent.
  int piecesLetGo = 0;
  int piecesSent = 0;
  std::condition_variable paced;
};

ScriptedServer::ScriptedServer(const std::string& caFile) : state_(std::make_unique<State>()) {
  const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(state_->mutex);
    state_->calls.push_back({request.path, request.get_header_value("Authorization"), request.body});
    // An unknown path gets an entry with a 404 here, which stays until On replaces it.
    std::vector<Reply>& replies = state_->replies[request.path];
    if (replies.empty()) replies.push_back({404, ""});
    // A copy, because the erase below, or a call of On while this answer is held, would leave a
    // reference dangling.
    const Reply reply = replies.front();
    if (replies.size() > 1) replies.erase(replies.begin());
    if (reply.held) {
      ++state_->held;
      // Read before waiting, so that an earlier Release does not let this answer go.
      const int releases = state_->releases;
      state_->stopping.wait(lock, [&] { return state_->isStopping || state_->releases > releases; });
      --state_->held;
      ++state_->freed;
      state_->released.notify_all();
    }
    response.status = reply.status;
    if (reply.drip == std::chrono::milliseconds(0)) {
      response.body = reply.body;
      return;
    }
    // Each piece waits for its pause, or for the test to let it go, unless the server stops, which ends the drip.
    const auto body = std::make_shared<const std::string>(reply.body);
    // It runs after the handler has returned, so it holds the body and the settings itself and no
    // reference to the reply.
    const auto drip = [this, body, pause = reply.drip, piece = reply.dripBytes, paced = reply.paced](
                          size_t offset, httplib::DataSink& sink) {
      std::unique_lock lock(state_->mutex);
      if (paced) {
        state_->stopping.wait(lock, [&] { return state_->isStopping || state_->piecesLetGo > state_->piecesSent; });
        if (state_->isStopping) return false;
      } else if (state_->stopping.wait_for(lock, pause, [&] { return state_->isStopping; })) {
        return false;
      }
      // Writing to a slow client may block, and the test must still be able to take the lock
      // meanwhile.
      lock.unlock();
      // A body of 10 bytes in pieces of 4 goes out as 4, 4 and 2. A chunked one then takes a
      // further turn, at offset 10, to say that it is done.
      const bool isWritten = offset >= body->size()
                                 ? (sink.done(), true)
                                 : sink.write(body->data() + offset, std::min(piece, body->size() - offset));
      // Counted even if the write failed, since LetPieceGo waits for this number.
      if (paced) {
        lock.lock();
        ++state_->piecesSent;
        state_->paced.notify_all();
      }
      return isWritten;
    };
    const auto ended = [this, paced = reply.paced](bool) {
      const std::lock_guard lock(state_->mutex);
      --state_->dripsUnderWay;
      if (paced) {
        --state_->pacedUnderWay;
        state_->piecesLetGo = state_->piecesSent;  // a piece let go after the drip's end is for no other drip
      }
      // Also wakes a LetPieceGo whose piece will not be sent, because the client has gone.
      state_->paced.notify_all();
    };
    ++state_->dripsUnderWay;
    if (reply.paced) ++state_->pacedUnderWay;
    if (reply.announcesSize) {
      response.set_content_provider(
          body->size(), "application/octet-stream",
          [drip](size_t offset, size_t, httplib::DataSink& sink) { return drip(offset, sink); }, ended);
    } else {
      response.set_chunked_content_provider("application/octet-stream", drip, ended);
    }
  };
  state_->http = MakeServer(caFile);
  httplib::Server& http = *state_->http;
  // With one request to a connection, no idle connection keeps a worker busy. Without the delay of
  // small packets, each piece leaves as it is written.
  http.Get(".*", answer).Post(".*", answer).set_keep_alive_max_count(1).set_tcp_nodelay(true);
  // The system picks the port, and it is bound before the thread starts, so the address is known
  // at once.
  url = fmt::format("{}://127.0.0.1:{}", caFile.empty() ? "http" : "https", http.bind_to_any_port("127.0.0.1"));
  state_->thread = std::thread([&http] { http.listen_after_bind(); });
  while (!http.is_running()) std::this_thread::yield();
}

ScriptedServer::~ScriptedServer() {
  {
    // The flag is set under the lock; otherwise a handler could check it, miss the notification
    // and wait on.
    const std::lock_guard lock(state_->mutex);
    state_->isStopping = true;
  }
  // Handlers are woken before the join, since the server's thread ends after its handlers have.
  state_->stopping.notify_all();
  state_->http->stop();
  state_->thread.join();
}

void ScriptedServer::On(const std::string& path, std::vector<Reply> replies) {
  const std::lock_guard lock(state_->mutex);
  state_->replies[path] = std::move(replies);
}

std::vector<ScriptedServer::Call> ScriptedServer::TakeCalls() {
  const std::lock_guard lock(state_->mutex);
  return std::exchange(state_->calls, {});
}

int ScriptedServer::DripsUnderWay() {
  const std::lock_guard lock(state_->mutex);
  return state_->dripsUnderWay;
}

int ScriptedServer::HeldAnswers() {
  const std::lock_guard lock(state_->mutex);
  return state_->held;
}

void ScriptedServer::Release() {
  std::unique_lock lock(state_->mutex);
  // With 3 freed so far and 2 held, this waits for 5. With none held it returns at once.
  const int freed = state_->freed + state_->held;
  ++state_->releases;
  state_->stopping.notify_all();
  state_->released.wait(lock, [&] { return state_->freed >= freed; });
}

bool ScriptedServer::LetPieceGo() {
  std::unique_lock lock(state_->mutex);
  if (state_->pacedUnderWay == 0) return false;
  // The number this piece will have once sent. The wait also ends when no paced drip is left, as
  // the piece may then never go out.
  const int sent = ++state_->piecesLetGo;
  state_->stopping.notify_all();
  state_->paced.wait(lock, [&] { return state_->piecesSent >= sent || state_->pacedUnderWay == 0; });
  return true;
}

std::string ScriptedServer::Tokens(const std::string& name) {
  // Doubled braces come out of fmt as single ones, and {0} puts the same name in both tokens.
  return fmt::format(R"({{"access_token":"access-{0}","access_expires_at":"2030-01-01T00:00:00Z",)"
                     R"("refresh_token":"refresh-{0}","refresh_expires_at":"2031-01-01T00:00:00Z"}})",
                     name);
}
