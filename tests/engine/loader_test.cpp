/*
 * Loads assets from real files that the fixture writes into the data folder, and checks how long
 * they live, what is read from them and how failures are told. A missing asset gives null, while
 * one that exists but can't be read throws. Textures are counted before and after, which shows
 * whether loaders share one object and when it goes.
 */
#include "engine/assets/loader.h"

#include "engine/assets/bundles.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/io/files.h"
#include "pictures.h"

namespace {

class LoaderTest : public EngineTest {
 protected:
  LoaderTest() {
    // The folder is set before anything is loaded, so the loads below look among the files written
    // here.
    Bundles::SetFolder(DataFolder());
    Put("art/a.png", Quarters().EncodePng());
    Put("shaders/Custom_Plain.frag", "void main() { fragColor = tint; }");
  }
  void Put(std::string_view path, std::string_view content) { Files::Write(DataFolder() / path, content); }

  Loader loader;
};

TEST_F(LoaderTest, AnAssetIsSharedAndGoesWithItsLastLoader) {
  const int before = Texture::LiveCount();
  {
    Loader other;
    // The pointers returned here die with the statement, so from the next line on only the two
    // loaders keep the texture alive.
    EXPECT_EQ(loader.Load<Texture>("art", "a"), other.Load<Texture>("art", "a"));
    // The other loader still holds the texture, so the count stays one up until the block ends.
    loader.Recycle();
    EXPECT_EQ(Texture::LiveCount(), before + 1);
  }
  EXPECT_EQ(Texture::LiveCount(), before);
  EXPECT_EQ(loader.Load<Texture>("art", "a")->ReadPixels(), Quarters());
  EXPECT_EQ(loader.Load<Texture>("art", "missing"), nullptr);
  // The path would lead to a file that does exist, art/a.png, but a name may not climb out of its
  // bundle.
  EXPECT_EQ(loader.Load<Texture>("shaders", "../art/a"), nullptr);
  EXPECT_EQ(Shader::Find("Custom/Missing"), nullptr);
}

TEST_F(LoaderTest, ReadsMaterialsAndTextAssets) {
  Put("art/m.xml", R"(<material shader="Custom/Plain"><float name="_A" value="2"/><color name="_B" value="#ff0000"/>
                      <texture name="_C" value="art/a"/></material>)");
  Put("art/table.bytes", "rows");
  const auto material = loader.Load<Material>("art", "m");
  EXPECT_EQ(material->GetShader(), Shader::Find("Custom/Plain"));
  EXPECT_EQ(material->GetFloat("_A"), 2);
  EXPECT_EQ(material->GetVector("_B"), Vec4(1, 0, 0, 1));
  // The material refers to the same texture object that the loader hands out, not to a second
  // copy.
  EXPECT_EQ(material->GetTexture("_C"), loader.Load<Texture>("art", "a").get());
  // The type asked for decides how a file is read: the same m.xml gives a material above and its
  // plain text here.
  EXPECT_THAT(loader.Load<TextAsset>("art", "m")->bytes, testing::StartsWith("<material"));
  EXPECT_EQ(loader.Load<TextAsset>("art", "table")->bytes, "rows");
}

TEST_F(LoaderTest, ABrokenAssetNamesItsFile) {
  // The message must name the asset's own file. The ending is left open because the cases below
  // use three kinds of file.
  const auto namesFile = testing::ThrowsMessage<std::exception>(testing::HasSubstr("art/bad."));
  Put("art/bad.png", "garbage");
  EXPECT_THAT([&] { loader.Load<Texture>("art", "bad"); }, namesFile);
  // The skeleton itself is well formed but its atlas doesn't exist, and the error must still name
  // the skeleton's file.
  Put("art/bad.skel", R"(<skeleton atlas="gone" bounds="0 0 1 1"><bone name="root"/></skeleton>)");
  EXPECT_THAT([&] { loader.Load<SkeletonData>("art", "bad"); }, namesFile);
  for (const char* xml : {"<material", R"(<material shader="Custom/Gone"/>)",
                          R"(<material shader="Custom/Plain"><float name="_A" value="x"/></material>)",
                          R"(<material shader="Custom/Plain"><matrix name="_A"/></material>)"}) {
    // The same file is overwritten for each case, so a failed load must not be remembered as a
    // result.
    Put("art/bad.xml", xml);
    EXPECT_THAT([&] { loader.Load<Material>("art", "bad"); }, namesFile) << xml;
  }
}

TEST_F(LoaderTest, QueuedLoadsSpreadOverFrames) {
  const int before = Texture::LiveCount();
  for (int i = 0; i < 20; ++i) {
    // Each load needs a file of its own: one name queued twenty times would share a single texture
    // and raise the count by one.
    std::filesystem::copy_file(DataFolder() / "art/a.png", DataFolder() / fmt::format("art/{}.png", i));
    loader.Queue<Texture>("art", std::to_string(i));
  }
  const Task<> loading = loader.LoadQueued();
  Frames();
  EXPECT_TRUE(loading.IsRunning());
  WaitUntil([&] { return loading.IsDone(); });
  EXPECT_EQ(Texture::LiveCount(), before + 20);
}

}  // namespace
