/*
 * Saves works as files in the data folder and their ids in the player's save, then damages files
 * or ids and checks what loading, marking and deleting make of them.
 */
#include "decorate/decorate_save_storage.h"
#include "engine/io/files.h"
#include "support/game_test.h"

using namespace DecorateMode;

namespace {

using testing::ElementsAre;
using testing::Field;

class DecorateStorageTest : public GameTest {
 protected:
  std::string AddWork() {
    DecorateSaveData work{.roomType = 1, .roomKey = 3};
    DecorateSaveStorage::Save(&work);
    Frames();
    // The id is read only after Save, and the caller gets a copy that later additions to the list
    // leave intact.
    return Save().decorateSaveIds.emplace_back(work.id);
  }
  std::string FileOf(const std::string& id) const { return DataFolder() / DecorateSaveStorage::BuildFilePath(id); }
};

TEST_F(DecorateStorageTest, ListsNewestFirstAndForgetsOnlyTheWorksThatHaveNoFile) {
  const std::string old = AddWork(), missing = AddWork(), unreadable = AddWork(), young = AddWork();
  Files::Delete(FileOf(missing));
  Files::Write(FileOf(unreadable), "{");
  // This mark is made after young was saved, yet old still comes last, so marking does not count
  // as a modification.
  DecorateSaveStorage::MarkPreviewGenerated(old, 7);

  EXPECT_THAT(DecorateSaveStorage::LoadAllOrderedByLastModifiedDesc(),
              ElementsAre(Field(&DecorateSaveData::id, young), Field(&DecorateSaveData::previewGeneratedForTicks, 7)));
  EXPECT_THAT(Save().decorateSaveIds, ElementsAre(old, unreadable, young));
}

TEST_F(DecorateStorageTest, AnIdNeverLeadsToAnotherFile) {
  const std::string own = AddWork(), other = AddWork();
  const Bytes otherBytes = Files::Read(FileOf(other));
  // The file of own now holds the id of other, and neither marking nor saving the loaded work may
  // follow it there.
  Files::Write(FileOf(own), otherBytes);
  DecorateSaveStorage::MarkPreviewGenerated(own, 7);
  DecorateSaveData loaded = *DecorateSaveStorage::Load(own);
  DecorateSaveStorage::Save(&loaded);
  EXPECT_EQ(Files::Read(FileOf(other)), otherBytes);

  // Placed after 0/DecorateSave_, this id would climb to AccountCache.es3. The file gets the bytes
  // of a readable work, so its content is no reason for the list to come back empty.
  const std::string escape = "x/../../AccountCache";
  Files::CreateFolder(DataFolder() / "0/DecorateSave_x");
  Files::Write(DataFolder() / "AccountCache.es3", otherBytes);
  Save().decorateSaveIds = {escape};
  EXPECT_TRUE(DecorateSaveStorage::LoadAllOrderedByLastModifiedDesc().empty());
  DecorateSaveStorage::Delete(escape);
  EXPECT_TRUE(Files::Exists(DataFolder() / "AccountCache.es3"));
}

}  // namespace
