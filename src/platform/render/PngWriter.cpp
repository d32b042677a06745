/*
 * Builds a complete PNG in memory and then writes it to disk in one go. Each pixel row is reduced
 * to RGB and stored as its difference from the row above, the result is compressed as a single
 * zlib stream, and PutChunk wraps header, data and end marker in the PNG chunk layout. Every
 * failure returns false with a reason in error.
 */
#include "platform/render/PngWriter.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  // PNG stores integers with the high byte first: 720 becomes 00 00 02 D0.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// One chunk: length, type, data, CRC of type and data.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
  PutU32(out, uint32_t(size));
  // Noted after the length is written, so the CRC below starts at the type; the 4 added to size
  // covers the type's bytes.
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  const uLong crc = crc32(0, out.data() + typeAt, uInt(size + 4));
  PutU32(out, uint32_t(crc));
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

bool PngWriter::Write(const std::string& path, const uint32_t* pixels, int width, int height, int pitch,
                      std::string& error) {
  // The pitch may exceed width * 4; rows are stepped by pitch, so padding at their ends is never
  // read as pixels.
  if (!pixels || width <= 0 || height <= 0 || pitch < width * 4) {
    error = "no pixels to write";
    return false;
  }
  // Filtered scanlines: a filter byte, then RGB. "Up" (the difference to the row above) turns the flat
  // areas of a game frame into runs of zeros, which the run-length strategy packs well.
  const size_t rowBytes = size_t(width) * 3;
  std::vector<uint8_t> raw((rowBytes + 1) * size_t(height));
  // The row above the first one counts as zeros in PNG, hence the zeroed previous.
  std::vector<uint8_t> previous(rowBytes, 0), current(rowBytes);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                            size_t(y) * size_t(pitch));
    for (int x = 0; x < width; ++x) {
      const uint32_t p = row[x];
      current[size_t(x) * 3] = uint8_t(p >> 16);
      current[size_t(x) * 3 + 1] = uint8_t(p >> 8);
      current[size_t(x) * 3 + 2] = uint8_t(p);
    }
    uint8_t* out = raw.data() + size_t(y) * (rowBytes + 1);
    out[0] = 2;  // Up
    // The difference wraps modulo 256: 10 below 12 is stored as 254, and a decoder adding 12 gets
    // 10 again.
    for (size_t i = 0; i < rowBytes; ++i) out[1 + i] = uint8_t(current[i] - previous[i]);
    previous.swap(current);
  }

  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) {
    error = "zlib could not start";
    return false;
  }
  // deflateBound gives room for the worst case, so one deflate call with Z_FINISH can end the
  // stream, and any result but Z_STREAM_END counts as failure.
  std::vector<uint8_t> packed(deflateBound(&z, uLong(raw.size())));
  z.next_in = raw.data();
  z.avail_in = uInt(raw.size());
  z.next_out = packed.data();
  z.avail_out = uInt(packed.size());
  const int done = deflate(&z, Z_FINISH);
  packed.resize(z.total_out);
  deflateEnd(&z);
  if (done != Z_STREAM_END) {
    error = "zlib could not compress the frame";
    return false;
  }

  std::vector<uint8_t> file;
  file.reserve(packed.size() + 64);
  const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  file.insert(file.end(), signature, signature + 8);
  std::vector<uint8_t> header;
  PutU32(header, uint32_t(width));
  PutU32(header, uint32_t(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
  PutChunk(file, "IHDR", header.data(), header.size());
  PutChunk(file, "IDAT", packed.data(), packed.size());
  PutChunk(file, "IEND", nullptr, 0);

  // Opened only once compression has succeeded, because "wb" truncates a file already at this
  // path.
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  // fflush pushes buffered bytes out while an error can still be reported; FileCloser ignores the
  // result of fclose.
  if (std::fwrite(file.data(), 1, file.size(), f.get()) != file.size() || std::fflush(f.get()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}
