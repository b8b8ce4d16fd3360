/*
 * Checks the reading half of the channel, and the errors raised by opening, reading and writing,
 * against an in-memory file system. Most reading rules sit in one table of byte strings, each with
 * the reads to make in order, and run_steps plays a row on a single channel so that each read
 * starts where the one before it stopped. The other tests count calls to the source, to show when
 * the channel reads and when it stops, or inject a fault and compare the error number raised.
 * Expected errors are written as plain numbers, so a changed constant shows up as a failure here.
 */
#include "textfile/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/memory/memory_platform.h"
#include "support/raised_error.h"

namespace daygem {
namespace {

using namespace std::string_literals;

enum class Read { line, number, at_end };

// One read and its expected outcome. Only the field that matches `read` is compared, and the
// helpers below fill the fields by position, so a change in their order must be carried into those
// helpers.
struct Step {
  Read read;
  std::string text = "";  // read_line
  float number = 0;       // read_number
  bool end = false;       // at_end
  int error = 0;          // when set, the read raises this
};

Step line(std::string text) { return {Read::line, std::move(text)}; }
Step number(float value) { return {Read::number, "", value}; }
Step at_end(bool end) { return {Read::at_end, "", 0, end}; }
Step fails(Read read, int error) { return {read, "", 0, false, error}; }

struct ReaderCase {
  const char* name;
  std::string bytes;
  std::vector<Step> steps;
};

// Builds the 10 MB input of the linear-time test.
std::string repeat(const std::string& piece, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += piece;
  return all;
}

// Exactly max_line bytes: one more must fail, while a NUL after it must not, since dropped bytes
// add nothing to the length.
const std::string longest(TextFile::max_line, 'x');

// The steps of a row share one channel, so a row also pins down what each read leaves behind: in
// "number then text on the line", the number read takes "3 " and the line read then gets "extra".
// An at_end step between two reads shows that peeking takes nothing. Rows need not read to the end
// of their bytes.
const ReaderCase reader_cases[] = {
    {"three lines",
     "A\r\nB\r\nC\r\n",
     {line("A"), at_end(false), line("B"), line("C"), at_end(true), fails(Read::line, 62)}},
    {"last line without its end", "A\r\nB\r\nC", {line("A"), line("B"), line("C"), at_end(true)}},
    {"empty file", "", {at_end(true), fails(Read::line, 62), fails(Read::number, 62)}},
    {"CR at the very end", "A\r", {line("A"), at_end(true)}},
    {"CR alone ends a line and keeps the next byte", "A\rB\r\r\n", {line("A"), line("B"), line(""), at_end(true)}},
    {"LF alone is data", "A\nB\nC", {line("A\nB\nC"), at_end(true)}},
    {"LF at the start of a line", "\r\n\nA\r\n", {line(""), line("\nA"), at_end(true)}},
    {"LF CR is stored and does not end the line", "A\n\rB\r\nC", {line("A\n\rB"), line("C")}},
    {"LF LF CR", "A\n\n\rB\rC", {line("A\n\n\rB"), line("C")}},
    {"NUL bytes are dropped", "A\0B\r\n\0\r\n"s, {line("AB"), line(""), at_end(true)}},
    {"Ctrl-Z ends the data inside a line",
     "A\r\nB\x1A"
     "C\r\nD\r\n",
     {line("A"), line("B"), at_end(true), fails(Read::line, 62)}},
    {"Ctrl-Z at the start of a line", "A\r\n\x1A\r\nB", {line("A"), at_end(true), fails(Read::number, 62)}},
    {"line of the longest length", longest + "\r\nB", {line(longest), line("B")}},
    {"dropped NULs do not count", longest + "\0\r\n"s, {line(longest), at_end(true)}},
    {"line one byte too long", longest + "x\r\n", {fails(Read::line, 5)}},

    {"number then text on the line", "3 extra\r\n", {number(3), line("extra"), at_end(true)}},
    {"letters give 0", "HELLO\r\nNEXT", {number(0), line("NEXT")}},
    {"number alone consumes its CR LF", "5   \r\nNEXT\r\n", {number(5), line("NEXT"), at_end(true)}},
    {"number at the end of the file", "7", {number(7), at_end(true)}},
    {"empty field", "\r\nX\r\n", {number(0), line("X")}},
    {"only blanks", "   ", {fails(Read::number, 62)}},
    {"comma separated", "1,2 , 3\r\n", {number(1), number(2), number(3), at_end(true)}},
    {"CR after the field takes one LF only", "5\r\r\nX", {number(5), line(""), line("X")}},
    {"Ctrl-Z ends a field",
     "12\x1A"
     "34",
     {number(12), at_end(true)}},
    {"sign, fraction and exponent",
     "  -1.5E2 +.5 1D3 2e-1 5. -0",
     {number(-150), number(0.5f), number(1000), number(0.2f), number(5), number(0)}},
    {"tabs and LFs before the digits", "\t\n42\r\n", {number(42)}},
    {"trailing junk is ignored",
     "12abc 1.5.5 1E5E5 1E+ --5",
     {number(12), number(1.5f), number(1e5f), number(1), number(0)}},
    {"hexadecimal and octal",
     "&H1F &hff &HFFFF &H &O17 &o777 &O8 &X1",
     {number(31), number(255), number(65535), number(0), number(15), number(511), number(0), number(0)}},
    {"rounded to single precision", "0.1 16777217 1E-50", {number(0.1f), number(16777216.0f), number(0)}},
    // Just above halfway between 1 and the next single, but halfway exactly
    // as a double, so the tie goes to the even 1. 1E-310 is a subnormal
    // double, and a single 0.
    {"rounded through double", "1.000000059604644775390625000000000000001 1E-310", {number(1), number(0)}},
    {"the largest single", "3.4028235E38", {number(3.4028235e38f)}},
    {"just past the largest single", "3.4028236E38", {fails(Read::number, 6)}},
    {"beyond single range", "1E39", {fails(Read::number, 6)}},
    {"beyond double range", "1E400", {fails(Read::number, 6)}},
    {"below double range", "1E-400", {number(0)}},
    {"huge exponent", "1E99999999999999999999 0E99999999999999999999", {fails(Read::number, 6), number(0)}},
    {"many digits",
     "1" + std::string(400, '0') + " 0." + std::string(400, '0') + "1E401",
     {fails(Read::number, 6), number(1)}},
    {"long hexadecimal",
     "&H1" + std::string(31, '0') + " &H1" + std::string(32, '0') + " &H" + std::string(300, 'F'),
     {number(0x1p124f), fails(Read::number, 6), fails(Read::number, 6)}},
};

// Plays the steps in order and goes on after an expected error, so a row can also check what the
// channel does once a read has failed.
void run_steps(TextFile& file, const std::vector<Step>& steps) {
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const Step& step = steps[k];
    SCOPED_TRACE("step " + std::to_string(k + 1));
    try {
      switch (step.read) {
        case Read::line: EXPECT_EQ(file.read_line(), step.text); break;
        case Read::number: EXPECT_EQ(file.read_number(), step.number); break;
        case Read::at_end: EXPECT_EQ(file.at_end(), step.end); break;
      }
      // Reached only when the read returned, so a step that expected an error fails here.
      EXPECT_EQ(step.error, 0) << "no error raised";
    } catch (const RunError& raised) {
      EXPECT_EQ(raised.number(), step.error);
      // After an unexpected error the channel's place is unknown, and the remaining steps would
      // only add misleading failures.
      if (step.error != raised.number()) break;
    }
  }
}

// Each case twice: from a file, and from the same bytes in memory.
TEST(TextFileReader, Cases) {
  for (const ReaderCase& c : reader_cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    files.files["DATA.TXT"] = c.bytes;
    TextFile file(files);
    // Opened in lower case although stored in upper case, so each row also relies on the file
    // system matching names without regard to case.
    file.open_read("data.txt");
    run_steps(file, c.steps);

    SCOPED_TRACE("in memory");
    MemoryBytes bytes(c.bytes);
    TextFile channel;
    channel.open_read(bytes);
    run_steps(channel, c.steps);
  }
}

// Pins the number of reads for a file and for bytes in memory alike, since both go through the
// same refill.
TEST(TextFileReader, OneReadPer512Bytes) {
  // Bytes in memory that count the reads and what each asks for.
  struct CountedBytes : ByteSource {
    MemoryBytes bytes;
    int reads = 0;
    std::size_t most_asked = 0;
    explicit CountedBytes(std::string_view all) : bytes(all) {}
    FileFault read(std::span<char> buffer, std::size_t& got) override {
      ++reads;
      most_asked = std::max(most_asked, buffer.size());
      return bytes.read(buffer, got);
    }
  };
  struct Case {
    std::size_t size;
    // 1300 bytes arrive as 512, 512 and 276, and a fourth read gets nothing. 512 bytes need a
    // second read because a full buffer does not yet show the end, and neither does a short one of
    // 511.
    int reads;  // the last one meets the end
  } cases[] = {{0, 1}, {511, 2}, {512, 2}, {1300, 4}};
  for (const Case& c : cases) {
    const std::string all(c.size, 'A');
    MemoryFileSystem files;
    files.files["F"] = all;
    TextFile file(files);
    file.open_read("F");
    CountedBytes counted(all);
    TextFile channel;
    channel.open_read(counted);
    for (TextFile* reader : {&file, &channel}) {
      // An empty source has no line, and read_line would raise an error there.
      if (c.size > 0) {
        EXPECT_EQ(reader->read_line().size(), c.size);
      }
      EXPECT_TRUE(reader->at_end());
      // The first at_end has cleared has_data_, so this second call must not reach the source; the
      // counts below would show it.
      EXPECT_TRUE(reader->at_end());
    }
    EXPECT_EQ(files.reads, c.reads) << c.size;
    EXPECT_EQ(counted.reads, c.reads) << c.size;
    EXPECT_EQ(counted.most_asked, TextFile::buffer_size);
  }
}

TEST(TextFileReader, BytesInMemoryStandWhereTheLineEnds) {
  const std::string bytes =
      "LINE 1\r\nrest\x1a"
      "after";
  MemoryBytes source(bytes);
  TextFile channel;
  channel.open_read(source);
  EXPECT_EQ(channel.read_to_line_end(), "LINE 1");
  // Six bytes are delivered and the CR is still unread, so position() points at the line end
  // itself.
  EXPECT_EQ(channel.position(), 6u);
  EXPECT_FALSE(channel.at_end());
  EXPECT_EQ(channel.read_rest(), bytes.substr(6)) << "Ctrl-Z and all";
  // The channel is still open for reading here, so 52 comes from the check on the source and not
  // from the mode check. rewrite releases the channel before it raises, which the next line
  // confirms.
  EXPECT_EQ(raised_by([&] { channel.rewrite("X"); }), 52) << "no file to replace";
  EXPECT_FALSE(channel.is_open());
  EXPECT_EQ(raised_by([&] { channel.open_read("DATA.TXT"); }), 52) << "a channel without files opens none";
  EXPECT_EQ(raised_by([&] { channel.open_write("DATA.TXT"); }), 52);
}

// Guards against work that grows with the file on each read, such as rescanning or moving what is
// left, which would take far longer than the bound at this size.
TEST(TextFileReader, ManyShortLinesReadInLinearTime) {
  MemoryFileSystem files;
  const int lines = 1'000'000;
  files.files["BIG"] = repeat("ABCDEFGH\r\n", lines);  // 10 MB
  TextFile file(files);
  auto started = std::chrono::steady_clock::now();
  file.open_read("BIG");
  int read = 0;
  while (!file.at_end()) {
    ASSERT_EQ(file.read_line(), "ABCDEFGH");
    ++read;
  }
  EXPECT_EQ(read, lines);
  // 10,000,000 bytes are 19,531 full buffers and 128 bytes more, so one read gets the short piece
  // and one meets the end: 19,533 in all.
  EXPECT_EQ(files.reads, 10'000'000 / 512 + 2);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

// Two lengths far apart must cost the same number of reads, which shows that the cost depends on
// the limit and not on the line.
TEST(TextFileReader, OverlongLineFailsWithoutReadingTheRest) {
  struct Case {
    std::size_t length;
  } cases[] = {{40'000}, {10'000'000}};
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.files["LONG"] = std::string(c.length, 'x') + "\r\n";
    TextFile file(files);
    file.open_read("LONG");
    try {
      file.read_line();
      ADD_FAILURE() << "no error for " << c.length;
    } catch (const RunError& raised) {
      EXPECT_EQ(raised.number(), 5);
    }
    // After 63 reads the line holds 32,256 bytes, which is still allowed. The 64th brings it to
    // 32,768, one past max_line, and gather raises before asking for more.
    EXPECT_EQ(files.reads, 64) << "32768 bytes are enough to know";
  }
}

// Covers both limits that stop a source without an end: the size of the rest in read_rest, and the
// count of dropped NUL bytes in gather.
TEST(TextFileReader, RestIsBoundedSoAnEndlessDeviceEnds) {
  // A display path such as /dev/zero: every read fills the buffer, none meets the end.
  struct EndlessFiles : MemoryFileSystem {
    FileFault read(FileHandle, std::span<char> buffer, std::size_t& got) override {
      ++reads;
      std::fill(buffer.begin(), buffer.end(), '\0');
      got = buffer.size();
      return FileFault::none;
    }
  } endless;
  endless.files["ZERO"] = "";
  TextFile device(endless);
  device.open_read("ZERO");
  EXPECT_FALSE(device.at_end());
  EXPECT_EQ(raised_by([&] { device.read_rest(); }), 14);
  // max_rest is 32,768 buffers of 512 bytes. at_end fetches the first of them and read_rest the
  // others; the read after that would pass the limit and raises, hence the + 1.
  EXPECT_EQ(endless.reads, static_cast<int>(TextFile::max_rest / TextFile::buffer_size + 1));
  TextFile config(endless);  // DAYGEM.CFG linked to the device: NUL bytes, dropped, forever
  config.open_read("ZERO");
  // No byte is ever stored here, so the limit on line length cannot trigger and the count of
  // dropped bytes has to.
  EXPECT_EQ(raised_by([&] { config.read_line(); }), 14);

  MemoryFileSystem files;
  // Exactly at the limit, which the strict comparison in read_rest lets through.
  files.files["BIG"] = std::string(TextFile::max_rest, 'b');
  TextFile big(files);
  big.open_read("BIG");
  EXPECT_EQ(big.read_rest().size(), TextFile::max_rest) << "the largest rest is read whole";
}

// Injects one fault per row and checks the number it turns into. The same fault can map
// differently by operation: `other` is 53 when opening to read, 67 when opening to write, and 75
// when reading, writing or truncating.
TEST(TextFileErrors, FaultsBecomeErrorNumbers) {
  using Op = MemoryFileSystem::Op;
  struct Case {
    Op op;
    FileFault fault;
    int error;
  } cases[] = {
      {Op::open_read, FileFault::bad_name, 64},        {Op::open_read, FileFault::file_missing, 53},
      {Op::open_read, FileFault::dir_missing, 76},     {Op::open_read, FileFault::access_refused, 75},
      {Op::open_read, FileFault::lock_violation, 70},  {Op::open_read, FileFault::no_handle, 53},
      {Op::open_read, FileFault::other, 53},           {Op::open_write, FileFault::bad_name, 64},
      {Op::open_write, FileFault::dir_missing, 76},    {Op::open_write, FileFault::access_refused, 75},
      {Op::open_write, FileFault::lock_violation, 70}, {Op::open_write, FileFault::no_handle, 67},
      {Op::open_write, FileFault::file_missing, 67},   {Op::open_write, FileFault::other, 67},
      {Op::read, FileFault::lock_violation, 70},       {Op::read, FileFault::other, 75},
      {Op::write, FileFault::disk_full, 61},           {Op::write, FileFault::lock_violation, 70},
      {Op::write, FileFault::access_refused, 75},      {Op::write, FileFault::other, 75},
      {Op::truncate, FileFault::lock_violation, 70},   {Op::truncate, FileFault::other, 75},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.files["F"] = "DATA\r\n";
    files.fail_next(c.op, c.fault);
    TextFile file(files);
    std::optional<RunError> raised = error_raised_by([&] {
      if (c.op == Op::open_read || c.op == Op::read) {
        file.open_read("F");
        file.read_line();
      } else {
        file.open_write("F");
        file.write_line("X");
        // "X\r\n" does not fill the buffer, so write_line alone touches no file. The first flush,
        // and with it the truncate or write fault, comes from this close.
        file.close();
      }
    });
    ASSERT_TRUE(raised);
    std::string site = raised->where().file_name();
    EXPECT_EQ(raised->number(), c.error) << static_cast<int>(c.op) << " " << static_cast<int>(c.fault);
    // Each operation takes its location as a default argument, evaluated at the call, so the error
    // must name this file even when it was raised deep inside flush or refill.
    EXPECT_NE(site.find("text_file_test.cpp"), std::string::npos) << "the failing operation's caller: " << site;
    // A failed open must leave the channel free, because the handle is obtained before start marks
    // it open.
    if (c.op == Op::open_read || c.op == Op::open_write) {
      EXPECT_FALSE(file.is_open());
    }
  }
}

// Walks one channel through refused opens, a successful one, and opens refused because it is busy.
// Each refusal must leave the state as it was for the steps after it.
TEST(TextFileErrors, OpeningRules) {
  MemoryFileSystem files;
  files.files["A.TXT"] = "A\r\n";
  TextFile file(files);
  EXPECT_EQ(raised_by([&] { file.open_read(""); }), 52);
  EXPECT_EQ(raised_by([&] { file.open_write(""); }), 52);
  EXPECT_EQ(raised_by([&] { file.open_read("SCREENS\\"); }), 75) << "a directory prefix alone";
  EXPECT_EQ(raised_by([&] { file.open_read("B.TXT"); }), 53);
  EXPECT_EQ(raised_by([&] { file.read_line(); }), 52) << "nothing open";
  file.open_read("A.TXT");
  EXPECT_EQ(raised_by([&] { file.open_read("A.TXT"); }), 55);
  EXPECT_EQ(raised_by([&] { file.open_write("B.TXT"); }), 55);
  // The two refused opens must not have obtained a handle, and the line read next shows that the
  // open file kept its place.
  EXPECT_EQ(files.open_handles(), 1);
  EXPECT_EQ(file.read_line(), "A");
  file.close();
  // Closing a channel that is already closed does nothing and raises nothing.
  file.close();
  EXPECT_EQ(files.open_handles(), 0);
  // The busy check runs before the file system is asked, so the refused open_write must not have
  // created the file.
  EXPECT_EQ(files.find("B.TXT"), nullptr);
}

}  // namespace
}  // namespace daygem
