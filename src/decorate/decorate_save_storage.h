#pragma once

#include <optional>
#include <string>
#include <vector>

#include "decorate/decorate_save_data.h"

/// Keeps each work in a file of its own in the account's folder. The player's save holds the list of their ids.
///
/// Ids arrive in downloaded saves, so nothing but 32 hexadecimal digits is ever made into a path.
namespace DecorateMode::DecorateSaveStorage {

inline constexpr const char* DataKey = "data";

std::string GenerateNewId();
/// Relative to the data folder. They throw for a malformed id.
std::string BuildFilePath(const std::string& saveId);
std::string BuildPreviewPath(const std::string& saveId);
bool Exists(const std::string& saveId);

/// Stamps the work, gives it an id if it has none, and writes it. Throws when that fails. The list is left alone.
/// A file that was read only in part, or cannot be read, is kept under another name first, and once the work is
/// written the player is told; a copy that already holds its bytes is not made again, but it is told, since the work
/// was never written after it. Keys that this build does not know are kept.
void Save(DecorateSaveData* data);
/// Nothing when the file is missing or cannot be read. The work keeps the id that it was asked for by. The temporaries
/// that a killed write left beside the file go first, and the log names each value that could not be read.
std::optional<DecorateSaveData> Load(const std::string& saveId);
/// Its file, its preview and its entry in the list.
void Delete(const std::string& saveId);
/// Forgets the ids that have no file. A file that cannot be read stays in the list of ids, is left out of the result
/// and goes to `unreadableIds`, and is tried again next time.
std::vector<DecorateSaveData> LoadAllOrderedByLastModifiedDesc(std::vector<std::string>* unreadableIds = nullptr);
/// Does not stamp the work again.
void MarkPreviewGenerated(const std::string& saveId, std::int64_t forTicks);

}  // namespace DecorateMode::DecorateSaveStorage
