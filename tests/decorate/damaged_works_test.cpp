#include "decorate/decorate_save_storage.h"
#include "decorate/menus/select_decorate_mode_save_file_panel.h"
#include "engine/canvas/text.h"
#include "engine/io/files.h"
#include "support/game_test.h"

using namespace DecorateMode;
using namespace QuilloryUI;

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

/// Works whose files were damaged outside the game, met in the list of works.
class DamagedWorkTest : public GameTest {
 protected:
  std::string AddWork(std::vector<DecorateStickerInstance> stickers = {}) {
    DecorateSaveData work{.roomType = 1, .roomKey = 3, .stickers = std::move(stickers)};
    DecorateSaveStorage::Save(&work);
    return Save().decorateSaveIds.emplace_back(work.id);
  }
  std::string FileOf(const std::string& id) const { return DataFolder() / DecorateSaveStorage::BuildFilePath(id); }
  /// The files beside the work's own whose names go on from its name, such as the copies kept for that reason.
  std::vector<std::string> KeptCopiesOf(const std::string& id, std::string_view why = ".damaged-") const {
    std::vector<std::string> copies;
    const std::string name = std::filesystem::path(FileOf(id)).filename().string() + std::string(why);
    for (const std::string& file : Files::List(std::filesystem::path(FileOf(id)).parent_path())) {
      if (file.starts_with(name)) copies.push_back(std::filesystem::path(FileOf(id)).parent_path() / file);
    }
    return copies;
  }
  void OpenList() {
    Panels::Open<SelectDecorateModeSaveFilePanel>(UILayer::PopUp);
    Frames(3);  // the previews are drawn and recorded
  }
  static Node& Entry(int index) { return Find("DecorateSaveFileItemRoot").Child(index); }
  static std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    for (const Text* text : Scene::Root().GetComponentsInChildren<Text>()) {
      if (text->GetNode().Name() == "txtToastContent") texts.push_back(text->GetText());
    }
    return texts;
  }
};

TEST_F(DamagedWorkTest, AnUnreadableWorkIsListedAsSuchNeverWrittenOverAndCanBeDeleted) {
  const std::string whole = AddWork({{.stickerId = "10055-6"}});
  const std::string broken = AddWork();
  Files::Write(FileOf(broken), R"({"data":{"roomType":1,"stickers":[)");
  OpenList();
  Screenshot("decorate-list-unreadable");

  ASSERT_EQ(Find("DecorateSaveFileItemRoot").ChildCount(), 3);
  Node& unreadable = Entry(2);
  EXPECT_TRUE(Entry(1).Find("btnEdit")->IsActive());
  EXPECT_FALSE(Entry(1).Find("UnreadableMark")->IsActive());
  EXPECT_FALSE(unreadable.Find("btnEdit")->IsActive());
  EXPECT_TRUE(unreadable.Find("UnreadableMark")->IsActive());
  EXPECT_EQ(Files::Read(FileOf(broken)), R"({"data":{"roomType":1,"stickers":[)");

  Tap(*unreadable.Find("btnDeleteSaveFile"));
  Tap("btnConfirm");
  EXPECT_FALSE(Files::Exists(FileOf(broken)));
  EXPECT_THAT(Save().decorateSaveIds, ElementsAre(whole));
  EXPECT_EQ(Find("DecorateSaveFileItemRoot").ChildCount(), 2);
}

TEST_F(DamagedWorkTest, APartlyReadWorkIsKeptBesideItBeforeItsFirstWriteAndThePlayerIsTold) {
  const std::string id = AddWork();
  // A sticker of the wrong kind among good ones, a view of the wrong type and a place beyond any number.
  const Bytes original =
      R"({"data":{"roomType":1,"roomKey":3,"viewScale":"large","stickers":[{"stickerId":"10055-6"},7,)"
      R"({"stickerId":"10055-7","posX":1e400}]}})";
  Files::Write(FileOf(id), original);

  OpenList();  // the preview is recorded in the file, which is its first write
  ASSERT_THAT(KeptCopiesOf(id), SizeIs(1));
  EXPECT_EQ(Files::Read(KeptCopiesOf(id)[0]), original);
  EXPECT_NE(Files::Read(FileOf(id)), original);
  EXPECT_THAT(Toasts(), ElementsAre(HasSubstr("另存")));
  EXPECT_THAT(DecorateSaveStorage::Load(id)->stickers, SizeIs(2));

  Tap(*Entry(1).Find("btnEdit"));
  Tap("btnSaveAndExit");
  Frames(3);
  EXPECT_THAT(KeptCopiesOf(id), SizeIs(1)) << "a whole file is written over as usual";
}

// Keys of a newer build or of another writer, in the work's record or beside it in the file, and whole numbers
// written -0, which are 0.
TEST_F(DamagedWorkTest, KeysOfANewerBuildLiveThroughThePreviewMarkAndTheEditorsSave) {
  const std::string id = AddWork();
  // Its numbers are beyond what this build holds, or not in the shortest text, and its strings have escapes that this
  // build would not write, down to halves of surrogate pairs.
  const std::string frame =
      R"("frameStyle":[2,1e400,18446744073709551615,-0.0,1.50,"a\nb\/c\u00e9\ud83d\ude00","\ud800","\udc00"])";
  const std::string beside = R"(,"fromAnotherWriter":{"\ud83d":"\u00e9"})";
  Files::Write(FileOf(id), R"({"data":{"roomType":1,"roomKey":3,"backgroundId":-0,"lastModifiedTicks":5,)" + frame +
                               R"(,"stickers":[{"stickerId":"10055-6","tint":"#ffaa00","orderInLayer":-0},)"
                               R"({"stickerId":"10055-7","posX":100}]})" +
                               beside + "}");
  const auto expectKept = [&](const char* after) {
    const std::string written = Files::Read(FileOf(id));
    EXPECT_THAT(written, HasSubstr(frame)) << after;
    EXPECT_THAT(written, testing::EndsWith(beside + "}")) << after;
    EXPECT_THAT(written, HasSubstr(R"("stickerId":"10055-6",)")) << after;
    EXPECT_THAT(written, HasSubstr(R"("tint":"#ffaa00"})")) << after;
    EXPECT_EQ(written.find("tint"), written.rfind("tint")) << after;
  };

  OpenList();
  ASSERT_EQ(Find("DecorateSaveFileItemRoot").ChildCount(), 2);
  ASSERT_FALSE(Entry(1).Find("UnreadableMark")->IsActive());
  ASSERT_NE(DecorateSaveStorage::Load(id)->previewGeneratedForTicks, 0) << "the list wrote the work";
  expectKept("the preview was recorded");
  Tap(*Entry(1).Find("btnEdit"));
  Tap("btnSaveAndExit");
  Frames(3);
  expectKept("the editor saved it");
  EXPECT_THAT(DecorateSaveStorage::Load(id)->stickers, SizeIs(2));
  EXPECT_THAT(KeptCopiesOf(id, "."), testing::IsEmpty()) << "nothing was lost, so nothing is copied";
  EXPECT_THAT(Toasts(), testing::IsEmpty());
}

}  // namespace
