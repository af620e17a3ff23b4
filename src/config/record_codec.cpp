/*
 * Turns a record's list of fields into its reading, writing, linking and debug text. The
 * `RecordCodec` functions walk `Fields()`, choose a case by each field's type at compile time, and
 * recurse through lists, optionals and nested records. Reading and writing visit the same fields
 * in the same order, so the cases of `ReadValue` and `WriteValue` must mirror each other.
 * Companions are never stored; `Resolve` fills them from the keys before them, and needs the
 * tables loaded by then.
 */
#include <fmt/core.h>

#include <cctype>

#include "config/tables.h"

namespace cfg {
namespace {

template <class T, template <class...> class Template>
constexpr bool kIs = false;
// Matches when `T` is an instance of the template, so `kIs<std::vector<int>, std::vector>` is
// true.
template <template <class...> class Template, class... Arguments>
constexpr bool kIs<Template<Arguments...>, Template> = true;

template <class T>
concept IsRecord = std::derived_from<T, ConfigRecord>;
// A raw pointer, or a container of them. For a type without `value_type`, such as int, the second
// test is simply false and no compile error.
template <class T>
concept IsCompanion = std::is_pointer_v<T> || std::is_pointer_v<typename T::value_type>;
using Role = std::shared_ptr<mode2::ItemType>;

/// Calls `visit(field, index)` for each field but the companions.
template <class Record, class Visit>
void ForEachStored(Record& record, Visit visit) {
  int index = 0;
  const auto step = [&]<class T>(T& field) {
    if constexpr (!IsCompanion<std::remove_const_t<T>>) visit(field, index);
    // Companions are counted too, since `kFieldNames` lists them: in `Section`, `Position` has
    // index 3, after `SectionId`, `Name` and `Name_Ref`.
    ++index;
  };
  std::apply([&](auto&... fields) { (step(fields), ...); }, record.Fields());
}

/// An entry of a list like "A, B, C", or nothing.
std::string NameAt(std::string_view names, int index) {
  // Each step drops one name with its comma and space. Index 2 of "A, B, C" leaves "C" and 0;
  // index 5 stops at "C" with 3 left and gives nothing, as does a negative index.
  for (; index > 0 && names.find(',') != names.npos; --index) names.remove_prefix(names.find(',') + 2);
  return index == 0 ? std::string(names.substr(0, names.find(','))) : "";
}

// A lower bound for the stored size of a value. A list or an optional counts as one byte, since it
// may be empty; a record is the sum of its stored fields, so `LevelWithPos` needs at least 1 + 1 =
// 2.
template <class T>
size_t LeastBytes() {
  size_t bytes = std::is_same_v<T, float> ? sizeof(float) : 1;
  if constexpr (IsRecord<T>) {
    bytes = 0;
    T record;
    ForEachStored(record, [&]<class Field>(Field&, int) { bytes += LeastBytes<Field>(); });
  }
  return bytes;
}

template <class T>
void ReadValue(T& value, TableByteReader& reader) {
  if constexpr (std::is_same_v<T, bool>) {
    value = reader.ReadBool();
  } else if constexpr (std::is_same_v<T, float>) {
    value = reader.ReadFloat();
  } else if constexpr (std::is_same_v<T, std::string>) {
    value = reader.ReadString();
  } else if constexpr (std::is_same_v<T, Role>) {
    value = mode2::ItemType::DeserializeItemType(reader);
  } else if constexpr (kIs<T, std::optional>) {
    if (reader.ReadBool()) ReadValue(value.emplace(), reader);
  } else if constexpr (kIs<T, std::vector>) {
    const size_t count = reader.ReadSize();
    // Checked before memory is reserved, so that a damaged count fails early: 100 entries of
    // `LevelWithPos` need 200 bytes, and with 150 left this throws.
    if (count * LeastBytes<typename T::value_type>() > reader.Remaining()) throw TableFormatError();
    value.reserve(count);
    while (value.size() < count) ReadValue(value.emplace_back(), reader);
  } else if constexpr (IsRecord<T>) {
    RecordCodec<T>::Read(value, reader);
  } else {
    // Integers and enums end here. An enum takes whatever number is stored, and `ValueText` prints
    // one that has no name as digits.
    value = static_cast<T>(reader.ReadInt());
  }
}

template <class T>
void WriteValue(const T& value, TableByteWriter& writer) {
  if constexpr (std::is_same_v<T, bool>) {
    writer.WriteBool(value);
  } else if constexpr (std::is_same_v<T, float>) {
    writer.WriteFloat(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    writer.WriteString(value);
  } else if constexpr (std::is_same_v<T, Role>) {
    // The type id goes first, because `ReadSubtype` needs it to choose what to build. The role
    // must not be null.
    writer.WriteInt(value->GetTypeId());
    value->Write(writer);
  } else if constexpr (kIs<T, std::optional>) {
    writer.WriteBool(value.has_value());
    if (value) WriteValue(*value, writer);
  } else if constexpr (kIs<T, std::vector>) {
    writer.WriteInt(value.size());
    for (const auto& element : value) WriteValue(element, writer);
  } else if constexpr (IsRecord<T>) {
    value.Write(writer);
  } else {
    writer.WriteInt(static_cast<int>(value));
  }
}

template <class T>
std::string ValueText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_enum_v<T>) {
    const std::string name = NameAt(ValueNames(value), static_cast<int>(value));
    return name.empty() ? std::to_string(static_cast<int>(value)) : name;
  } else if constexpr (kIs<T, std::optional> || std::is_same_v<T, Role>) {
    return value ? ValueText(*value) : "";
  } else if constexpr (kIs<T, std::vector>) {
    std::string text = "[";
    for (size_t i = 0; i < value.size(); ++i) text += (i > 0 ? "," : "") + ValueText(value[i]);
    return text + "]";
  } else if constexpr (IsRecord<T>) {
    return value.ToString();
  } else {
    return fmt::format("{}", value);
  }
}

// Finds the table by the type of its rows, so a key needs no mention of its table. An empty
// optional key leaves the companion untouched.
template <class Key, class Target>
void Link(const Key& key, const Target*& companion, const Tables& tables) {
  if constexpr (kIs<Key, std::optional>) {
    if (key) Link(*key, companion, tables);
  } else {
    const auto search = [&]<class Table>(const Table& table) {
      if constexpr (std::is_same_v<typename Table::Row, Target>) companion = table.GetOrDefault(key);
    };
    std::apply([&](const auto&... table) { (search(table), ...); }, tables.All());
  }
}

template <class Key, class Target>
void Link(const std::vector<Key>& keys, std::vector<const Target*>& companions, const Tables& tables) {
  // Keeps both lists the same length, so that `companions[i]` belongs to `keys[i]`, with null for
  // an unknown key. Resolving again replaces the entries and adds none.
  companions.assign(keys.size(), nullptr);
  for (size_t i = 0; i < keys.size(); ++i) Link(keys[i], companions[i], tables);
}

// Looks for records nested in the value, which have companions of their own. Plain values need
// nothing.
template <class T>
void ResolveValue(T& value, const Tables& tables) {
  if constexpr (kIs<T, std::optional> || std::is_same_v<T, Role>) {
    if (value) ResolveValue(*value, tables);
  } else if constexpr (kIs<T, std::vector>) {
    for (auto& element : value) ResolveValue(element, tables);
  } else if constexpr (IsRecord<T>) {
    value.ResolveRef(tables);
  }
}

template <size_t Index, class... Fields>
void ResolveFrom(const std::tuple<Fields&...>& fields, const Tables& tables) {
  if constexpr (Index < sizeof...(Fields)) {
    if constexpr (IsCompanion<std::tuple_element_t<Index, std::tuple<Fields...>>>) {
      // The key is the field just before, so a companion can't come first in a record, and nothing
      // may stand between the two.
      Link(std::get<Index - 1>(fields), std::get<Index>(fields), tables);
    } else {
      ResolveValue(std::get<Index>(fields), tables);
    }
    ResolveFrom<Index + 1>(fields, tables);
  }
}

template <class... Subtypes>
Role ReadSubtype(TableByteReader& reader) {
  const int typeId = reader.ReadInt();
  Role role;
  // Tries the subtypes in turn. Only the one whose id matches is built and consumes bytes, and its
  // non-null pointer ends the search. An unknown id throws.
  if (!((typeId == Subtypes::kTypeId && (role = std::make_shared<Subtypes>(reader))) || ...)) throw TableFormatError();
  return role;
}

}  // namespace

Role mode2::ItemType::DeserializeItemType(TableByteReader& reader) {
  // A subtype missing from this list can be written but not read back.
  return ReadSubtype<NormalItem, MisplacedItem, GarbageItem, StainItem, DustbinItem, ItemWithInitialAngle>(reader);
}

template <class Record>
void RecordCodec<Record>::Read(Record& record, TableByteReader& reader) {
  ForEachStored(record, [&](auto& field, int) { ReadValue(field, reader); });
}

template <class Record>
std::vector<Record> RecordCodec<Record>::ReadList(TableByteReader& reader) {
  std::vector<Record> records;
  ReadValue(records, reader);
  return records;
}

template <class Record>
void RecordCodec<Record>::Write(const Record& record, TableByteWriter& writer) {
  ForEachStored(record, [&](const auto& field, int) { WriteValue(field, writer); });
}

template <class Record>
void RecordCodec<Record>::Resolve(Record& record, const Tables& tables) {
  ResolveFrom<0>(record.Fields(), tables);
}

// A `LevelWithPos` with level 5 and no position gives "{ levelId:5,position:,}".
template <class Record>
std::string RecordCodec<Record>::Text(const Record& record) {
  std::string text = "{ ";
  ForEachStored(record, [&](const auto& field, int index) {
    std::string name = NameAt(Record::kFieldNames, index);
    name[0] = static_cast<char>(std::tolower(name[0]));
    text += name + ":" + ValueText(field) + ",";
  });
  return text + "}";
}

// The header only declares the codec's functions, so a new record type needs a line here, or the
// program won't link.
template struct RecordCodec<Vector2>;
template struct RecordCodec<Vector3Int>;
template struct RecordCodec<TransformTBLR>;
template struct RecordCodec<MagnifierSettings>;
template struct RecordCodec<ChapterListItem>;
template struct RecordCodec<Localization>;
template struct RecordCodec<mode3::SecondaryCategory>;
template struct RecordCodec<mode3::StickerCategoryList>;
template struct RecordCodec<mode1::SurpriseInteractable>;
template struct RecordCodec<mode1::Sticker>;
template struct RecordCodec<mode1::Section>;
template struct RecordCodec<mode1::DialogMessage>;
template struct RecordCodec<mode1::Level>;
template struct RecordCodec<mode1::LayerInLevelGroup>;
template struct RecordCodec<mode1::LevelGroup>;
template struct RecordCodec<mode1::LevelWithPos>;
template struct RecordCodec<mode1::LevelGroupWithPos>;
template struct RecordCodec<mode1::ChapterTopCloudWithPosition>;
template struct RecordCodec<mode1::ChapterDisplayConfig>;
template struct RecordCodec<mode1::ChapterSurprise>;
template struct RecordCodec<mode1::Chapter>;
template struct RecordCodec<mode2::NormalItem>;
template struct RecordCodec<mode2::MisplacedItem>;
template struct RecordCodec<mode2::GarbageItem>;
template struct RecordCodec<mode2::StainItem>;
template struct RecordCodec<mode2::DustbinItem>;
template struct RecordCodec<mode2::ItemWithInitialAngle>;
template struct RecordCodec<mode2::StickerPlacementConfig>;
template struct RecordCodec<mode2::StickerVoxelPlacementConfig>;
template struct RecordCodec<mode2::StickerItemData>;
template struct RecordCodec<mode2::StickerAssetData>;
template struct RecordCodec<mode2::StickerMetaData>;
template struct RecordCodec<mode2::StickerWithPosition>;
template struct RecordCodec<mode2::StickerConfig>;
template struct RecordCodec<mode2::DialogMessage>;
template struct RecordCodec<mode2::LevelMode2>;
template struct RecordCodec<mode2::ChapterMode2>;

}  // namespace cfg
