/*
 * Turns the bytes of a session record into a RecordContents and back. Read walks the blocks in
 * file order and checks each one's head, checksum, number and unpacked size before decoding it.
 * The header has to come first, then frames blocks whose frame numbers join up, then at most one
 * end marker. A problem sets error and returns what was read so far, while a torn block after the
 * header just ends the walk with complete false. The encoding functions write fields in the order
 * the decoding reads them, so both must change together.
 */
#include "platform/record/RecordReader.h"

#include <zlib.h>

#include <fstream>
#include <sstream>

#include "platform/record/ByteReader.h"
#include "platform/record/ByteWriter.h"
#include "platform/record/RecordFormat.h"

namespace {
// Reads four bytes, lowest first, so 01 02 00 00 gives 513. The cast to uint8_t keeps a byte of
// 0x80 or more from being sign-extended over the higher bits. The caller must make sure that all
// four bytes lie within b.
uint32_t U32(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(b[at + size_t(i)])) << (8 * i);
  return v;
}

bool DecodeFrames(std::string_view raw, RecordContents::Block& block) {
  ByteReader in(raw);
  block.firstFrame = in.Varint();
  const uint64_t count = in.Varint();
  if (count > raw.size()) return false;  // every frame takes at least a byte
  block.frames.resize(size_t(count));
  for (RecordFrame& f : block.frames) {
    f.ticks = uint32_t(in.Varint());
    const uint64_t events = in.Varint();
    if (events > raw.size()) return false;
    f.events.resize(size_t(events));
    for (RecordEvent& e : f.events)
      if (!RecordEvent::Decode(in, e)) return false;
  }
  block.digest.world = in.Fixed64();
  block.digest.store = in.Fixed64();
  block.digest.random = in.Fixed64();
  // The reads above are not checked one by one: a short block shows in ok(), surplus bytes in
  // atEnd().
  return in.ok() && in.atEnd();
}

std::string Where(uint32_t index) {
  return "block " + std::to_string(index);
}
}  // namespace

// Takes the total from the last block alone, which is right only while the blocks join up: blocks
// starting at 0 and 60 with 60 and 45 frames give 105.
uint64_t RecordContents::frameCount() const {
  return blocks.empty() ? 0 : blocks.back().firstFrame + blocks.back().frames.size();
}

std::string RecordReader::EncodeFrames(const RecordContents::Block& block) {
  ByteWriter out;
  out.Varint(block.firstFrame);
  out.Varint(block.frames.size());
  for (const RecordFrame& f : block.frames) {
    out.Varint(f.ticks);
    out.Varint(f.events.size());
    for (const RecordEvent& e : f.events) e.Encode(out);
  }
  out.Fixed64(block.digest.world);
  out.Fixed64(block.digest.store);
  out.Fixed64(block.digest.random);
  return out.bytes();
}

std::string RecordReader::EncodeEnd(uint64_t frames, const StateDigest& digest) {
  ByteWriter out;
  out.Varint(frames);
  out.Fixed64(digest.world);
  out.Fixed64(digest.store);
  out.Fixed64(digest.random);
  return out.bytes();
}

std::string RecordReader::Encode(const RecordContents& r) {
  using Kind = RecordFormat::BlockKind;
  std::string out = RecordFormat::FileHead(r.version);
  uint32_t index = 0;
  out += RecordFormat::EncodeBlock(Kind::Header, index++, r.header.Encode());
  for (const RecordContents::Block& b : r.blocks)
    out += RecordFormat::EncodeBlock(Kind::Frames, index++, EncodeFrames(b));
  // The count is taken from the blocks and not from endFrames, so it follows them when frames were
  // edited.
  if (r.complete)
    out += RecordFormat::EncodeBlock(Kind::End, index++, EncodeEnd(r.frameCount(), r.endDigest));
  return out;
}

RecordContents RecordReader::ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    RecordContents r;
    r.error = "cannot read the record file '" + path + "'";
    return r;
  }
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return Read(bytes.str());
}

RecordContents RecordReader::Read(std::string_view b) {
  RecordContents r;
  if (b.size() < RecordFormat::kFileHeadSize || b.substr(0, 8) != RecordFormat::kMagic) {
    r.error = "not a session record (it does not begin with the record's mark)";
    return r;
  }
  r.version = U32(b, 8);
  if (r.version != RecordFormat::kVersion) {
    r.error = "the record is of version " + std::to_string(r.version) + ", this game replays version " +
              std::to_string(RecordFormat::kVersion) + " only";
    return r;
  }
  size_t at = RecordFormat::kFileHeadSize;
  uint32_t index = 0;
  for (; at < b.size(); ++index) {
    const size_t left = b.size() - at;
    // A head or a body that runs past the end of the file is the tail a killed session left.
    if (left < RecordFormat::kBlockHeadSize) break;
    const std::string_view head = b.substr(at, RecordFormat::kBlockHeadSize);
    const uint32_t packedSize = U32(head, 12);
    // The subtraction cannot wrap, since left was just found to be at least a head's size; adding
    // packedSize to at could, where size_t has 32 bits.
    const bool whole = left - RecordFormat::kBlockHeadSize >= packedSize;
    if (head.substr(0, 2) != "BK" || head[3] != 0) {
      r.error = Where(index) + " does not begin where the block before it ends (the file was cut or spliced)";
      return r;
    }
    // A size no block can have is a changed head, not a torn tail: a killed session's last block is cut
    // short, so it claims at most what its packed bytes could take.
    if (packedSize > compressBound(RecordFormat::kMaxRawSize)) {
      r.error = Where(index) + " claims " + std::to_string(packedSize) + " bytes, more than a block can hold";
      return r;
    }
    if (!whole) break;
    const std::string_view packed = b.substr(at + RecordFormat::kBlockHeadSize, packedSize);
    const bool last = at + RecordFormat::kBlockHeadSize + packedSize == b.size();
    // Covers the head's first 16 bytes as well as the packed bytes, so a changed kind, number or
    // size also shows as a mismatch. With more bytes after it, a block cannot be the torn last
    // write, so there a mismatch is an error.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(head.data()), 16);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(packed.data()), uInt(packed.size()));
    if (uint32_t(crc) != U32(head, 16)) {
      if (last) break;  // a torn last write
      r.error = Where(index) + " fails its checksum (the record was changed or cut)";
      return r;
    }
    // Compared after the checksum, so a mismatch here means an intact block in the wrong place.
    if (U32(head, 4) != index) {
      r.error = Where(index) + " carries the number " + std::to_string(U32(head, 4)) +
                " (a block was removed, repeated or moved)";
      return r;
    }
    const uint32_t rawSize = U32(head, 8);
    if (rawSize > RecordFormat::kMaxRawSize) {
      r.error = Where(index) + " is too large";
      return r;
    }
    std::string raw(rawSize, '\0');
    // uncompress takes the room from outSize and leaves the length it wrote there. Data longer
    // than rawSize fails the call; shorter data is caught by the comparison.
    uLongf outSize = rawSize;
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &outSize,
                   reinterpret_cast<const Bytef*>(packed.data()), uLong(packed.size())) != Z_OK ||
        outSize != rawSize) {
      r.error = Where(index) + " does not unpack";
      return r;
    }
    at += RecordFormat::kBlockHeadSize + packedSize;
    const auto kind = RecordFormat::BlockKind(head[2]);
    if (index == 0) {
      if (kind != RecordFormat::BlockKind::Header || !SessionHeader::Decode(raw, r.header)) {
        r.error = "the record's first block is not a session header";
        return r;
      }
      continue;
    }
    if (r.complete) {
      r.error = Where(index) + " follows the end marker";
      return r;
    }
    if (kind == RecordFormat::BlockKind::End) {
      ByteReader in(raw);
      r.endFrames = in.Varint();
      r.endDigest.world = in.Fixed64();
      r.endDigest.store = in.Fixed64();
      r.endDigest.random = in.Fixed64();
      if (!in.ok() || !in.atEnd() || r.endFrames != r.frameCount()) {
        r.error = "the end marker counts " + std::to_string(r.endFrames) + " frames, the blocks hold " +
                  std::to_string(r.frameCount());
        return r;
      }
      r.complete = true;
      continue;
    }
    RecordContents::Block block;
    if (kind != RecordFormat::BlockKind::Frames || !DecodeFrames(raw, block)) {
      r.error = Where(index) + " does not hold frames";
      return r;
    }
    // Keeps frameCount() right: the first frames block must begin at 0, and after 105 frames the
    // next must begin at 105.
    if (block.firstFrame != r.frameCount()) {
      r.error = Where(index) + " begins at frame " + std::to_string(block.firstFrame) + ", expected " +
                std::to_string(r.frameCount());
      return r;
    }
    r.blocks.push_back(std::move(block));
  }
  // index goes up only after a block was accepted, so 0 means the bytes ended before or within the
  // first one.
  if (index == 0) r.error = "the record holds no whole session header";
  return r;
}
