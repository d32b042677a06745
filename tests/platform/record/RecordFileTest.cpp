/*
 * Encodes a fixed sample session in memory, cuts or changes the bytes, and checks what
 * RecordReader::Read makes of them. An empty error means the record was accepted, complete tells
 * whether its end marker was found, and blocks holds what could be read. The byte offsets for the
 * damage are computed by encoding single blocks of the same sample, so they follow the format when
 * it changes. Two further tests cover the layers below: the byte writer and reader, and the
 * rounding of frame times to ticks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/record/ByteReader.h"
#include "platform/record/ByteWriter.h"
#include "platform/record/FrameGrid.h"
#include "platform/record/RecordFormat.h"
#include "platform/record/RecordReader.h"

// The record file as docs/records.md describes it: values round-trip bit for bit, a killed session's
// tail is dropped, anything changed or cut before the last block is refused with where it is.

namespace {

RecordEvent Key(const char* name, bool down) {
  RecordEvent e = RecordEvent::Of(RecordEvent::Kind::Key);
  e.name = name;
  e.down = down;
  return e;
}

// Builds the same contents on every call; the tests rely on this when they compare a record with a
// second sample or measure its blocks. Blocks hold 60 frames, so block 2 starts at frame 120.
RecordContents Sample(int blocks) {
  RecordContents r;
  r.version = RecordFormat::kVersion;
  r.header.gameVersion = "0.1.0";
  r.header.buildKind = "desktop";
  r.header.seed = 7;
  r.header.clock = "2026-12-24 10:00:00";
  r.header.store = {{"PREF_GOLD", true, "412"}, {"SELECTED_GUN_NAME", false, "tab\there"}};
  r.header.scores = {{"best", 3, 120, 4, "2026-12-24 09:00:00"}};
  for (int b = 0; b < blocks; ++b) {
    RecordContents::Block block;
    block.firstFrame = uint64_t(b) * 60;
    for (int f = 0; f < 60; ++f) {
      RecordFrame frame{uint32_t(128 + f % 3), {}};
      if (f == 10) frame.events.push_back(Key("Left", true));
      if (f == 20) {
        RecordEvent p = RecordEvent::Of(RecordEvent::Kind::PointerDown);
        p.pointer = 1;
        // Neither -123.456 nor 0.1 is exact in binary, so a detour through rounded decimal text
        // could change them.
        p.x = -123.456f;
        p.y = 0.1f;
        frame.events.push_back(p);
      }
      block.frames.push_back(frame);
    }
    // The digests differ from block to block, so a mix-up shows, and ~b sets the high bits: for
    // block 0 all 64.
    block.digest = {uint64_t(b) * 11, uint64_t(b) * 13, ~uint64_t(b)};
    r.blocks.push_back(block);
  }
  r.complete = true;
  r.endDigest = {1, 2, 3};
  return r;
}

TEST(RecordBytes, ValuesRoundTripExactly) {
  ByteWriter w;
  // 127 is the last value that fits into seven bits and 128 the first that does not; the all-ones
  // value needs the longest form.
  const std::vector<uint64_t> unsignedValues = {0, 1, 127, 128, 300, uint64_t(1) << 35, ~uint64_t(0)};
  const std::vector<int64_t> signedValues = {0, -1, 1, -64, 64, INT64_MIN, INT64_MAX};
  const std::vector<float> floats = {0.0f, -0.0f, 1.0f / 60.0f, -123.456f, 3.4e38f};
  for (uint64_t v : unsignedValues) w.Varint(v);
  for (int64_t v : signedValues) w.Signed(v);
  for (float v : floats) w.Float(v);
  // The length is given because a plain literal would end at the zero byte.
  w.Text(std::string("a\0b", 3));
  w.Fixed64(0x0123456789abcdefull);
  ByteReader r(w.bytes());
  for (uint64_t v : unsignedValues) EXPECT_EQ(r.Varint(), v);
  for (int64_t v : signedValues) EXPECT_EQ(r.Signed(), v);
  for (float v : floats) {
    const float got = r.Float();
    // -0.0f == 0.0f holds, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(got), std::signbit(v));
    EXPECT_EQ(got, v);
  }
  EXPECT_EQ(r.Text(), std::string("a\0b", 3));
  EXPECT_EQ(r.Fixed64(), 0x0123456789abcdefull);
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(r.Byte(), 0);
  EXPECT_FALSE(r.ok()) << "reading past the end fails the reader";
}

TEST(FrameGrid, HeadlessFramesAreTheSixtiethAndMeasuredTimesCarryTheirRounding) {
  EXPECT_EQ(FrameGrid::Seconds(FrameGrid::kHeadlessTicks), 1.0f / 60.0f);
  FrameGrid grid;
  // 1/144 s is 53.33 ticks: rounded each frame, the sum stays within half a tick of the real time.
  uint64_t ticks = 0;
  // Rounding each frame alone would give 53 * 1440 = 76320 ticks, 480 too few; the grid has to
  // carry the remainder into the next frame.
  for (int i = 0; i < 1440; ++i) ticks += grid.Round(1.0 / 144.0);
  EXPECT_EQ(ticks, 76800u) << "ten seconds of 144 Hz frames are ten seconds of ticks";
  EXPECT_EQ(grid.Round(-1), 0u);
  // Half a second at 7680 ticks a second. The negative time before it counted as 0 and left no
  // debt behind.
  EXPECT_EQ(grid.Round(0.5), 3840u);
}

TEST(RecordFile, AWholeRecordReadsBackAsWritten) {
  const RecordContents written = Sample(3);
  const RecordContents read = RecordReader::Read(RecordReader::Encode(written));
  // Stops here on an error, because the checks below index into the blocks.
  ASSERT_EQ(read.error, "");
  EXPECT_TRUE(read.complete);
  EXPECT_EQ(read.header, written.header);
  ASSERT_EQ(read.blocks.size(), 3u);
  EXPECT_EQ(read.frameCount(), 180u);
  EXPECT_EQ(read.blocks[1].frames[20].events, written.blocks[1].frames[20].events);
  EXPECT_EQ(read.blocks[2].digest, written.blocks[2].digest);
  EXPECT_EQ(read.endDigest, written.endDigest);
}

TEST(RecordFile, AKilledSessionsTailIsDroppedAndTheRestReads) {
  const std::string whole = RecordReader::Encode(Sample(3));
  RecordContents open = Sample(3);
  open.complete = false;
  const std::string unfinished = RecordReader::Encode(open);
  // Cut anywhere inside the last frames block: the first two blocks read, no end marker.
  for (size_t cut : {unfinished.size() - 1, unfinished.size() - 30}) {
    const RecordContents r = RecordReader::Read(std::string_view(unfinished).substr(0, cut));
    EXPECT_EQ(r.error, "") << cut;
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.blocks.size(), 2u) << cut;
  }
  const RecordContents noEnd = RecordReader::Read(unfinished);
  EXPECT_EQ(noEnd.error, "");
  EXPECT_FALSE(noEnd.complete);
  EXPECT_EQ(noEnd.blocks.size(), 3u);
  // A cut in the frames still leaves something to replay, a cut in the header does not, so this
  // one is an error.
  EXPECT_NE(RecordReader::Read(whole.substr(0, 20)).error, "") << "no whole header: nothing to replay";
}

TEST(RecordFile, ChangesBeforeTheLastBlockAreRefusedNamingTheBlock) {
  const std::string whole = RecordReader::Encode(Sample(3));
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  std::string flipped = whole;
  flipped[200] = char(flipped[200] ^ 0x40);
  // Block 1 begins right after the file head and the header block.
  const RecordContents sample = Sample(3);
  const size_t block1 = RecordFormat::kFileHeadSize + RecordFormat::EncodeBlock(RecordFormat::BlockKind::Header, 0, sample.header.Encode()).size();
  const size_t block1Size = RecordFormat::EncodeBlock(RecordFormat::BlockKind::Frames, 1, RecordReader::EncodeFrames(sample.blocks[0])).size();
  // The later blocks move up into the gap. Since more bytes follow, this is not the tail of a
  // killed session and must be refused.
  std::string halfCut = whole.substr(0, block1 + block1Size / 2) + whole.substr(block1 + block1Size);
  // Block 2 now stands where block 1 is expected; its own checksum still fits, so its number has
  // to give it away.
  std::string removed = whole.substr(0, block1) + whole.substr(block1 + block1Size);
  // The high byte of block 1's packed size (head bytes 12..15): a size no block can have, so not a tail.
  std::string hugeSize = whole;
  // Flipping bits in the top byte changes the size by more than a billion. Taken at its word, the
  // block would merely seem to run past the end, like a killed session's tail.
  hugeSize[block1 + 15] = char(hugeSize[block1 + 15] ^ 0x5a);
  std::string otherVersion = whole;
  otherVersion[8] = 9;
  const std::vector<Case> cases = {
      {"a changed byte", flipped, "fails its checksum"},
      {"a block cut in the middle", halfCut, "block 1"},
      {"a block removed", removed, "carries the number 2"},
      {"a block's size changed past any block", hugeSize, "block 1 claims"},
      {"another version", otherVersion, "version 9"},
      {"not a record", "hello", "not a session record"},
  };
  for (const Case& c : cases) {
    const RecordContents r = RecordReader::Read(c.bytes);
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
  }
}

}  // namespace
