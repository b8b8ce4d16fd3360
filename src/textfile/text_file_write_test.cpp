// The writing half of the channel.
#include <gtest/gtest.h>

#include <string>

#include "platform/memory/memory_platform.h"
#include "support/raised_error.h"
#include "textfile/text_file.h"

namespace daygem {
namespace {

using namespace std::string_literals;

// Drives a TextFile channel over a memory file system and reads back both the bytes stored and the
// count of writes, which together show when the 512-byte buffer goes out. A full buffer is written
// inside write_line, what is left of it at close, and a failed write closes the channel.
TEST(TextFileWriter, OneWritePerFullBufferPlusTheFlush) {
  MemoryFileSystem files;
  TextFile file(files);
  file.open_write("OUT.TXT");
  std::string text(1098, 'w');  // 1100 bytes with CR LF
  file.write_line(text);
  EXPECT_EQ(files.writes, 2);
  EXPECT_EQ(files.files["OUT.TXT"].size(), 1024u);
  file.close();
  EXPECT_EQ(files.writes, 3);
  EXPECT_EQ(files.files["OUT.TXT"], text + "\r\n");
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(files.open_handles(), 0);

  file.open_write("EXACT.TXT");
  // 510 bytes and CR LF make exactly 512, so write_line sends the buffer itself and close finds it
  // empty: the count goes from 3 to 4.
  file.write_line(std::string(510, 'e'));
  file.close();
  EXPECT_EQ(files.writes, 4) << "no empty write for a buffer already out";
}

TEST(TextFileWriter, LinesEndWithCrLfAndNothingElseChanges) {
  MemoryFileSystem files;
  TextFile file(files);
  file.open_write("OUT");
  file.write_line("");
  file.write_line("A\0\x1A\nB"s);
  file.close_all();
  EXPECT_EQ(files.files["OUT"], "\r\nA\0\x1A\nB\r\n"s);
}

TEST(TextFileWriter, OldBytesStayUntilTheFirstFlushThenGo) {
  MemoryFileSystem files;
  files.files["OLD.TXT"] = std::string(2000, 'o');
  TextFile file(files);
  file.open_write("old.txt");
  file.write_line("NEW");
  EXPECT_EQ(files.files["OLD.TXT"].size(), 2000u) << "buffered, not yet cut";
  // "NEW" and its CR LF take 5 bytes, so 507 of the 600 fill the buffer; the other 93 and CR LF
  // wait for close.
  file.write_line(std::string(600, 'n'));
  EXPECT_EQ(files.files["OLD.TXT"], "NEW\r\n" + std::string(507, 'n')) << "cut before the first write";
  file.close();
  EXPECT_EQ(files.files["OLD.TXT"], "NEW\r\n" + std::string(600, 'n') + "\r\n");

  file.open_write("OLD.TXT");
  file.close_all();
  EXPECT_EQ(files.files["OLD.TXT"], "") << "opened and closed without writes";
  // Both writes are the first channel's, 512 and 95 bytes; emptying the file is not counted.
  EXPECT_EQ(files.writes, 2);
}

TEST(TextFileWriter, DiskFullClosesTheChannel) {
  struct Case {
    std::size_t space;
    std::size_t line;  // 600 fills the buffer: fails in write_line, else in close
  } cases[] = {{100, 600}, {3, 5}};
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.disk_space = c.space;
    TextFile file(files);
    file.open_write("FULL");
    int number = raised_by([&] {
      file.write_line(std::string(c.line, 'd'));
      file.close();
    });
    EXPECT_EQ(number, 61);
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(files.open_handles(), 0);
    // The bytes that fitted stay in the file: 100 of 602, or 3 of 7.
    EXPECT_EQ(files.files["FULL"], std::string(c.space, 'd'));
    EXPECT_EQ(raised_by([&] { file.write_line("more"); }), 52);
    EXPECT_NO_THROW(file.close_all());
  }
}

}  // namespace
}  // namespace daygem
