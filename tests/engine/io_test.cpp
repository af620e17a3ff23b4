/*
 * These tests cover the lowest layer of storage: files and folder locks on a real disk, then gzip,
 * encryption, encodings and UTF-8 in memory. Much of the work is in the failures, where a call
 * must throw, name the path or leave the old data whole. Tests that touch the disk get their paths
 * from the FilesTest fixture, while the others need no setup.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "engine/io/base64.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/io/folder_lock.h"
#include "engine/io/gzip.h"
#include "engine/io/utf8.h"
#include "support/temp_folder.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class FilesTest : public testing::Test {
 protected:
  std::string At(const std::string& name) const { return folder_.Path() / name; }

 private:
  // gtest builds a new fixture for each test, so no test sees another's files.
  TempFolder folder_;
};

TEST_F(FilesTest, WritesListsMovesAndDeletes) {
  // The length is given because the zero byte would otherwise end the text after "a".
  const Bytes binary("a\0b", 3);
  Files::Write(At("one/b.es3"), binary);
  Files::Write(At("one/a.es3"), "");
  Files::Write(At("one/c.png"), "");
  // A folder whose name ends like a file's: List must leave it out, and ListFolders must find it.
  // The write also has to create both folders on the way.
  Files::Write(At("one/folder.es3/d.es3"), "");
  EXPECT_THAT(Files::List(At("one"), ".es3"), ElementsAre("a.es3", "b.es3"));
  EXPECT_THAT(Files::ListFolders(At("one")), ElementsAre("folder.es3"));

  Files::CreateFolder(At("taken"));
  // Plain POSIX rename would replace an empty folder without complaint, so Move has to refuse this
  // itself.
  EXPECT_THROW(Files::Move(At("one"), At("taken")), std::system_error);
  Files::Move(At("one"), At("two"));
  EXPECT_EQ(Files::Read(At("two/b.es3")), binary);

  Files::Delete(At("two"));
  // Listing a missing folder gives nothing, while reading a missing file throws.
  EXPECT_THAT(Files::List(At("two")), ElementsAre());
  EXPECT_THAT([&] { Files::Read(At("two/b.es3")); }, ThrowsMessage<std::system_error>(HasSubstr("two/b.es3")));
}

TEST_F(FilesTest, AWriteThatRunsOutOfRoomLeavesTheOldFileWhole) {
  Files::Write(At("save"), "old");
  rlimit usual;
  getrlimit(RLIMIT_FSIZE, &usual);
  // Only the soft limit is lowered. The hard limit stays, because an ordinary process could not
  // raise it again.
  const rlimit tight{100, usual.rlim_max};
  // Passing the limit raises SIGXFSZ, which kills the process by default; ignored, it lets the
  // write fail with an error.
  const auto handler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tight);
  EXPECT_THROW(Files::Write(At("save"), Bytes(1000, 'x')), std::system_error);
  // Limit and handler belong to the whole process, so both are put back before anything else
  // writes.
  setrlimit(RLIMIT_FSIZE, &usual);
  signal(SIGXFSZ, handler);

  EXPECT_EQ(Files::Read(At("save")), "old");
  // The failed write must not leave its temporary file behind either.
  EXPECT_THAT(Files::List(At("")), ElementsAre("save"));
}

TEST_F(FilesTest, ASecretIsOwnerOnlyEvenOverALeftoverTemporaryFile) {
  using std::filesystem::perms;
  // A mode given on opening applies only to a file being created, so writing into this leftover
  // would keep its wider permissions.
  Files::Write(At("secret.tmp"), "left by a killed process");
  Files::Write(At("secret"), "key", Files::Access::OwnerOnly);
  EXPECT_EQ(std::filesystem::status(At("secret")).permissions(), perms::owner_read | perms::owner_write);
}

TEST_F(FilesTest, AReadStopsAtItsLimitAndRefusesWhatIsNoPlainFile) {
  Files::Write(At("ten"), Bytes(10, 'x'));
  // The limit is inclusive: ten bytes pass at 10 and fail at 9.
  EXPECT_EQ(Files::Read(At("ten"), 10).size(), 10);
  EXPECT_THAT([&] { Files::Read(At("ten"), 9); }, ThrowsMessage<std::system_error>(HasSubstr("larger than")));

  // A device or a pipe would give bytes without end, or none until someone writes.
  ASSERT_EQ(mkfifo(At("pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", At("zero"));
  for (const char* name : {"pipe", "zero"}) {
    EXPECT_THAT([&] { Files::Read(At(name)); }, ThrowsMessage<std::system_error>(HasSubstr("no plain file"))) << name;
  }
}

TEST_F(FilesTest, AFolderHasOneLockAtATime) {
  // Held in an optional so that the lock can be released midway. The second attempt is refused
  // although it comes from the same process.
  std::optional<FolderLock> first(At("data"));
  EXPECT_THAT([&] { FolderLock second(At("data")); }, ThrowsMessage<std::runtime_error>(HasSubstr("another copy")));
  first.reset();
  EXPECT_NO_THROW(FolderLock(At("data")));
}

TEST(GzipTest, ReadsBackWhatItWroteAndMembersLaidEndToEnd) {
  // Random hex digits shrink only to about half, so the compressed stream stays large too.
  const Bytes large = Crypto::RandomHex(100'000);
  EXPECT_EQ(Gzip::Decompress(Gzip::Compress(large)), large);
  EXPECT_EQ(Gzip::Decompress(Gzip::Compress("ab") + Gzip::Compress("") + Gzip::Compress("c")), "abc");

  Gzip::Compressor inPieces;
  // The empty piece in the middle must not end the stream.
  for (const std::string_view piece : {std::string_view("ab"), std::string_view(), std::string_view(large)})
    inPieces.Add(piece);
  EXPECT_EQ(Gzip::Decompress(inPieces.Finish()), "ab" + large);
}

TEST(GzipTest, RefusesACutOffCorruptOrOversizedStream) {
  const Bytes whole = Gzip::Compress(Bytes(1000, 'x'));
  for (size_t size = 0; size < whole.size(); ++size) EXPECT_ANY_THROW(Gzip::Decompress(whole.substr(0, size))) << size;
  Bytes wrongChecksum = whole;
  // A gzip member ends with four bytes of CRC-32 and four of length, so the fifth byte from the
  // end belongs to the checksum.
  wrongChecksum[whole.size() - 5] ^= 1;
  EXPECT_ANY_THROW(Gzip::Decompress(wrongChecksum));
  EXPECT_ANY_THROW(Gzip::Decompress(whole + "trailing"));
  // The limit counts bytes after decompression, and exactly 1000 still fits.
  EXPECT_ANY_THROW(Gzip::Decompress(whole, 999));
  EXPECT_NO_THROW(Gzip::Decompress(whole, 1000));
}

TEST(CryptoTest, EncodingsMatchTheirStandards) {
  EXPECT_EQ(Crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // These two bytes encode to both characters that the URL-safe alphabet replaces, and need
  // padding, which that form drops.
  EXPECT_EQ(Base64::Encode("\xFB\xFF"), "+/8=");
  EXPECT_EQ(Base64::EncodeUrlSafe("\xFB\xFF"), "-_8");
  // The fixed 4 is the version of a random GUID, and 8, 9, a or b its variant.
  EXPECT_THAT(Crypto::NewGuid(),
              testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
}

TEST(CryptoTest, SealedBytesDifferEachTimeAndOpenOnlyUnchanged) {
  const Bytes sealed = Crypto::Encrypt("token", "password");
  // Equal input must not give equal output, or a reader could tell that two sealed texts are the
  // same.
  EXPECT_NE(sealed, Crypto::Encrypt("token", "password"));
  EXPECT_EQ(Crypto::Decrypt(sealed, "password"), "token");
  // One byte each of the magic, the salt, the nonce, the text and the tag.
  for (const size_t position : {0, 10, 25, 35, 45}) {
    // A fresh copy each time, so that exactly one bit differs from the sealed bytes.
    Bytes changed = sealed;
    changed.at(position) ^= 1;
    EXPECT_ANY_THROW(Crypto::Decrypt(changed, "password")) << position;
  }
  EXPECT_ANY_THROW(Crypto::Decrypt(sealed.substr(0, 20), "password"));
}

TEST(Utf8Test, CountsUtf16UnitsAndNeverSplitsACharacter) {
  const std::string text = "aé云😀";
  EXPECT_EQ(Utf8::Decode(text), U"aé云😀");
  EXPECT_EQ(Utf8::Encode(U"aé云😀"), text);
  // The units are 1 + 1 + 1 + 2, as the emoji takes a surrogate pair. A prefix of 4 would cut that
  // pair, so it stops after 3.
  EXPECT_EQ(Utf8::Length(text), 5);
  EXPECT_EQ(Utf8::Prefix(text, 4), "aé云");
  EXPECT_EQ(Utf8::Prefix(text, 5), text);
}

TEST(Utf8Test, EachMalformedByteReadsAsTheReplacement) {
  // A stray continuation, a cut-off sequence, an overlong form, a surrogate and a value past the last plane.
  for (const std::string bad : {"\x80", "\xE4\xBA", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    // One replacement stands for each bad byte, not for each sequence: "\xE4\xBA" gives two. The
    // "z" shows that decoding picks up again right after them.
    EXPECT_EQ(Utf8::Decode(bad + "z"), std::u32string(bad.size(), Utf8::kReplacement) + U"z");
  }
}

}  // namespace
