/*
 * Recovers the bytes of an image file from the base64 text in a particle file. decode chains the
 * steps: base64 to bytes, a look at the first two bytes, then inflation when they are a gzip or
 * zlib header. Each step reports failure as an empty optional, and the size limit holds for plain
 * and inflated pictures alike.
 */
#include "engine/scene/ParticleImageData.h"

#include <zlib.h>

#include <array>

namespace engine {
namespace {

// 0..63 for base64 digits, -1 for padding, -2 for whitespace, -3 for anything else.
constexpr std::array<int, 256> digitTable() {
  std::array<int, 256> table{};
  for (int& v : table) v = -3;
  const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(digits[i])] = i;
  table['='] = -1;
  for (char c : {' ', '\t', '\r', '\n'}) table[static_cast<unsigned char>(c)] = -2;
  return table;
}

bool isCompressed(const std::vector<std::uint8_t>& bytes) {
  const bool gzip = bytes.size() >= 2 && bytes[0] == 0x1f && bytes[1] == 0x8b;
  // A zlib header has 8 (deflate) in its low four bits and is a multiple of 31 as a big-endian
  // number: 0x78 0x9C is 30876 = 31 * 996. A PNG starts with 0x89 and so fails the first test.
  const bool zlib = bytes.size() >= 2 && (bytes[0] & 0x0f) == 8 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;
  return gzip || zlib;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ParticleImageData::decodeBase64(std::string_view text) {
  static constexpr std::array<int, 256> kDigits = digitTable();
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int count = 0;
  bool padded = false;
  for (char c : text) {
    // The cast keeps the index in 0..255 where char is signed.
    const int digit = kDigits[static_cast<unsigned char>(c)];
    if (digit == -2) continue;
    if (digit == -3 || (padded && digit >= 0)) return std::nullopt;
    if (digit == -1) { padded = true; continue; }
    group = (group << 6) | static_cast<std::uint32_t>(digit);
    if (++count == 4) {
      for (int shift : {16, 8, 0}) bytes.push_back(static_cast<std::uint8_t>(group >> shift));
      group = 0;
      count = 0;
    }
  }
  // A single leftover digit carries 6 bits, too few for a byte.
  if (count == 1) return std::nullopt;
  // Two leftover digits hold 12 bits, of which the low 4 are filler; three hold 18, with 2 of
  // filler. "TQ==" gives 19 and 16, so the group is 1232 and 1232 >> 4 is 77, "M".
  if (count >= 2) bytes.push_back(static_cast<std::uint8_t>(group >> (count == 2 ? 4 : 10)));
  if (count == 3) bytes.push_back(static_cast<std::uint8_t>(group >> 2));
  return bytes;
}

std::optional<std::vector<std::uint8_t>> ParticleImageData::inflate(const std::vector<std::uint8_t>& compressed) {
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;  // +32: gzip or zlib header
  stream.next_in = const_cast<Bytef*>(compressed.data());
  stream.avail_in = static_cast<uInt>(compressed.size());
  std::vector<std::uint8_t> out;
  std::array<std::uint8_t, 16384> chunk{};
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = chunk.data();
    stream.avail_out = static_cast<uInt>(chunk.size());
    status = ::inflate(&stream, Z_NO_FLUSH);
    out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
    // Checked after each chunk, so a small input that expands enormously is stopped at most one
    // chunk past the limit.
    if (out.size() > kMaxImageBytes) status = Z_MEM_ERROR;
    // Room left in the chunk means zlib has nothing more to give. A full chunk may still have
    // output pending, so the loop goes on even without input.
    if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) status = Z_DATA_ERROR;  // cut short
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

std::optional<std::vector<std::uint8_t>> ParticleImageData::decode(std::string_view base64) {
  std::optional<std::vector<std::uint8_t>> bytes = decodeBase64(base64);
  if (!bytes || bytes->empty()) return std::nullopt;
  if (!isCompressed(*bytes)) return bytes->size() <= kMaxImageBytes ? bytes : std::nullopt;
  return inflate(*bytes);
}

}  // namespace engine
