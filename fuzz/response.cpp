// The input is the body of an answer from the server, read as that of every endpoint and as an error page.

#include "account/access_tokens.h"
#include "engine/core/iso_date.h"
#include "foundation/feature_toggle_data.h"
#include "target.h"

using namespace NetworkManager;

namespace {

/// A record of defaults where the answer holds none.
template <class Record>
Record ReadAs(const Answer& answer) {
  const ApiResult<Record> result = Decode<Record>(answer);
  Require(result.Ok ? answer.Ok : !result.Data, "a failure never becomes a success, and has no data");
  return result.Data.value_or(Record());
}

void ReadDate(const std::string& text) {
  const std::optional<Time::Date> date = IsoDate::Parse(text);
  if (date) Require(IsoDate::Parse(IsoDate::Format(*date)) == date, "a date reads back as it was written");
}

}  // namespace

void Fuzz(std::string_view input) {
  const Bytes body(input);
  Require(Loggable(body).find('\n') == std::string::npos, "a body cannot add lines to the log");
  Require(!ParseErrorEnvelope(body, Malformed()).code.empty(), "an error has a code");

  const Answer answer = ParseEnvelope(body);
  ReadDate(ReadAs<LoginResponse>(answer).tokens.access_expires_at);
  ReadDate(ReadAs<TokenPair>(answer).refresh_expires_at);
  ReadDate(ReadAs<SessionResponse>(answer).access_expires_at);
  ReadDate(ReadAs<SaveRecord>(answer).uploaded_at);
  ReadAs<RespStickerToggle>(answer);
}
