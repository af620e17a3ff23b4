#include "standins/save_shelf.h"

#include "engine/core/iso_date.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "standins/whole_record.h"

namespace {
constexpr int kTicketBytes = 32;
constexpr const char* kRecordName = "latest.json";
constexpr const char* kPackSuffix = ".gz";

SaveRecord ReadRecord(const std::string& path) {
  return ReadFileWith(path, [](const Bytes& text) { return Json::Parse<SaveRecord>(text); });
}
}  // namespace

void SaveShelf::Store(const std::string& userId, const std::string& fileName, const Bytes& content,
                      const SaveMetadata& metadata, Time::Date now) {
  const SaveRecord record{.id = Crypto::NewGuid(),
                          .file_name = fileName,
                          .content_type = "application/gzip",
                          .content_length = std::ssize(content),
                          .checksum_sha256 = metadata.checksum_sha256,
                          .oss_etag = Crypto::Sha256Hex(content),
                          .schema_version = metadata.schema_version,
                          .latest_chapter = metadata.latest_chapter,
                          .cleared_level_count = metadata.cleared_level_count,
                          .uploaded_at = IsoDate::Format(now)};
  // A record that cannot be read may be the only way back to the save it names: it stays, and so do the packs.
  if (Files::Exists(PathOf(userId, kRecordName))) ReadRecord(PathOf(userId, kRecordName));
  const std::vector<std::string> olderPacks = Files::List(PathOf(userId, ""), kPackSuffix);
  Files::Write(PathOf(userId, record.id + kPackSuffix), content, Files::Access::OwnerOnly);
  Files::Write(PathOf(userId, kRecordName), Json::Write(record), Files::Access::OwnerOnly);
  for (const std::string& name : olderPacks) Files::Delete(PathOf(userId, name));
}

std::optional<std::string> SaveShelf::LatestId(const std::string& userId) const {
  if (!Files::Exists(PathOf(userId, kRecordName))) return std::nullopt;
  return ReadRecord(PathOf(userId, kRecordName)).id;
}

std::optional<SaveRecord> SaveShelf::Latest(const std::string& userId, Time::Date now) {
  if (!Files::Exists(PathOf(userId, kRecordName))) return std::nullopt;
  SaveRecord record = ReadRecord(PathOf(userId, kRecordName));
  const std::string ticket = Crypto::RandomHex(kTicketBytes);
  std::erase_if(ticketsByHash_, [&](const auto& entry) { return now >= entry.second.expires; });
  ticketsByHash_[Crypto::Sha256Hex(ticket)] = {PathOf(userId, record.id + kPackSuffix), now + kTicketLife};
  record.download_url = ticketUrl_ + ticket;
  record.download_url_expires_at = IsoDate::Format(now + kTicketLife);
  return record;
}

std::optional<Bytes> SaveShelf::Fetch(const std::string& ticket, Time::Date now) const {
  const auto entry = ticketsByHash_.find(Crypto::Sha256Hex(ticket));
  if (entry == ticketsByHash_.end() || now >= entry->second.expires || !Files::Exists(entry->second.path)) {
    return std::nullopt;
  }
  return Files::Read(entry->second.path);
}

std::string SaveShelf::PathOf(const std::string& userId, const std::string& name) const {
  return folder_ + "/" + userId + "/" + name;
}
