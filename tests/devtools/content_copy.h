#pragma once

#include <filesystem>

#include "config/tables.h"
#include "engine/assets/bundles.h"
#include "engine/io/files.h"
#include "support/temp_folder.h"

/// The shipped content as links in a folder of its own, which the running engine then reads and a test may damage.
class ContentCopy {
 public:
  ContentCopy() {
    for (const std::string& bundle : Files::ListFolders(Bundles::Folder())) {
      create_directory_symlink(Bundles::Folder() / bundle, folder_.Path() / bundle);
    }
    Bundles::SetFolder(folder_.Path());
  }

  Bytes Read(const std::string& file) const { return Files::Read(folder_.Path() / file); }
  void Remove(const std::string& file) const {
    const std::filesystem::path path = folder_.Path() / file;
    Unshare(path.parent_path());
    std::filesystem::remove(path);
  }
  void Replace(const std::string& file, std::string_view content) const {
    Remove(file);
    Files::Write(folder_.Path() / file, content);
  }

  template <class Table>
  void EditTable(const std::function<void(std::vector<typename Table::Row>&)>& edit) const {
    const std::string file = "datatables/" + std::string(Table::kFileName) + ".bytes";
    TableByteReader reader(Read(file));
    auto rows = cfg::RecordCodec<typename Table::Row>::ReadList(reader);
    edit(rows);
    TableByteWriter writer;
    writer.WriteInt(static_cast<int>(rows.size()));
    for (const auto& row : rows) row.Write(writer);
    Replace(file, writer.Written());
  }

 private:
  /// Turns the link to a bundle into a folder of links, so that no change reaches the shipped files.
  static void Unshare(const std::filesystem::path& bundle) {
    if (!is_symlink(bundle)) return;
    const std::filesystem::path shipped = read_symlink(bundle);
    std::filesystem::remove(bundle);
    create_directory(bundle);
    for (const std::string& file : Files::List(shipped)) create_symlink(shipped / file, bundle / file);
  }

  TempFolder folder_;
};
