#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// A cloud-save server on a loopback port behind a weak link: it takes the bytes of a request at a set rate of real
/// time, through a small receive buffer unless it is given another, so that most of a large upload still waits on the
/// game's side of the link.
///
/// It keeps the latest upload that came whole, and notes of every upload how much of it came and how its connection
/// ended. "POST /v1/saves" is answered, once its body is whole, with a success envelope around the record of the save,
/// or with 412 and nothing stored when it names a save to replace that is not the latest, as the game's own server
/// does; "GET /v1/saves/latest" with the record that it holds, or null; anything else with 404. Connections stay open
/// between requests. It stops by itself after a minute, and every wait for it gives up within seconds.
class SlowReadingServer {
 public:
  struct Upload {
    /// The bytes of its body that the server took.
    size_t received = 0;
    /// The size that the request announced.
    size_t announced = 0;
    bool isWhole = false;
    /// Whether it came whole and was refused, as it named a save to replace that was no longer the latest.
    bool isRefused = false;
    /// Whether its connection ended by a reset, rather than by a close after the bytes that were sent.
    bool wasReset = false;
    bool hasEnded = false;
    bool isPaused = false;
  };

  /// The system may hold up to about twice `receiveBuffer` of a connection's bytes before the server reads them.
  explicit SlowReadingServer(size_t bytesPerSecond, int receiveBuffer = 4096);
  ~SlowReadingServer();

  /// An upload's body then rests once it has this many bytes, for that long of real time, as a link that stalls, or
  /// until `Resume`. Nothing more of its connection is read meanwhile, even once the connection has been reset; then
  /// what the system holds of it is read on.
  void PauseAfter(size_t bytes, std::optional<std::chrono::milliseconds> pause = std::nullopt);
  /// Ends the pause of every upload now, or of the one with this index alone.
  void Resume();
  void Resume(size_t upload);
  /// A whole upload is then stored at once, and answered this much later.
  void AnswerAfter(std::chrono::milliseconds delay);

  /// In the order they began.
  std::vector<Upload> Uploads();
  /// Waits in real time until every upload has ended, and gives them. Throws after a few seconds.
  std::vector<Upload> EndedUploads();

  std::string url;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
