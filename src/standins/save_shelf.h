#pragma once

#include <map>

#include "engine/core/time.h"
#include "engine/io/bytes.h"
#include "standins/api_records.h"

/// The local server's cloud saves: the latest of each user, in a folder named after the id that the server gave them.
///
/// A file is fetched with a ticket, which is good for that one save, for a short while and until the server stops.
class SaveShelf {
 public:
  static constexpr std::chrono::minutes kTicketLife{30};

  /// A record's `download_url` is `ticketUrl` followed by a ticket.
  SaveShelf(std::string folder, std::string ticketUrl) : folder_(std::move(folder)), ticketUrl_(std::move(ticketUrl)) {}

  /// Replaces the user's save. However that is cut short, they keep the old one or the new. While the record of the
  /// old one cannot be read, nothing is replaced.
  ///
  /// `Store` and `Latest` throw `UnreadableFile` for a record that cannot be read, and leave it as it is.
  void Store(const std::string& userId, const std::string& fileName, const Bytes& content, const SaveMetadata& metadata,
             Time::Date now);
  /// The id of the user's save, or none.
  std::optional<std::string> LatestId(const std::string& userId) const;
  /// With a new ticket.
  std::optional<SaveRecord> Latest(const std::string& userId, Time::Date now);
  std::optional<Bytes> Fetch(const std::string& ticket, Time::Date now) const;

 private:
  struct Ticket {
    std::string path;
    Time::Date expires;
  };

  std::string PathOf(const std::string& userId, const std::string& name) const;

  std::string folder_;
  std::string ticketUrl_;
  std::map<std::string, Ticket> ticketsByHash_;
};
