/*
 * Finds the end of a JSON string body and decodes its escapes into UTF-8. The parser first runs
 * findJsonStringEnd, which steps over escaped bytes to the stopping point and reports whether
 * there is anything to decode, and passes the same range to decodeJsonString only when there is.
 * Decoding copies the runs between backslashes whole and sends each escape through decodeEscape,
 * which advances both the read and the write position.
 */
#include "framework/json/JsonString.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zf {

namespace {

bool endsString(char c) { return c == '"' || c == '\\' || c == '\0'; }

// The first quote, backslash or NUL in [p, end), or end.
const char* findSpecial(const char* p, const char* end) {
#if defined(__SSE2__)
  // Each byte of hits is all ones where a special byte stands, and the mask keeps one bit per
  // byte, lowest first: for abc" the lowest set bit is 3, so the result is p + 3. Loads happen
  // only with 16 bytes left; the shorter tail goes through the plain loop below.
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i zero = _mm_setzero_si128();
  for (; end - p >= 16; p += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote),
                                             _mm_cmpeq_epi8(bytes, backslash)),
                                _mm_cmpeq_epi8(bytes, zero));
    int mask = _mm_movemask_epi8(hits);
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  while (p < end && !endsString(*p)) ++p;
  return p;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Up to four hexadecimal digits at *p (advanced past them); fewer than four give 0.
unsigned readHex4(const char** p, const char* stop) {
  unsigned value = 0;
  int digits = 0;
  for (; digits < 4 && *p < stop && hexValue(**p) >= 0; ++digits, ++*p)
    value = value * 16 + static_cast<unsigned>(hexValue(**p));
  return digits == 4 ? value : 0;
}

// Example: 0x20AC takes the three-byte branch and gives E2 82 AC.
char* writeUtf8(unsigned codePoint, char* out) {
  if (codePoint < 0x80) {
    *out++ = static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    *out++ = static_cast<char>(0xC0 | (codePoint >> 6));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (codePoint >> 12));
    *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (codePoint >> 18));
    *out++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return out;
}

bool isHighSurrogate(unsigned u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(unsigned u) { return u >= 0xDC00 && u <= 0xDFFF; }

// *p is just after "\u". A high surrogate takes the following \uXXXX only when it is a low one;
// otherwise the high surrogate gives nothing and the escape after it is decoded on its own.
char* decodeUnicodeEscape(const char** p, const char* stop, char* out) {
  unsigned unit = readHex4(p, stop);
  if (isHighSurrogate(unit)) {
    const char* partner = *p;
    if (stop - partner >= 2 && partner[0] == '\\' && partner[1] == 'u') {
      partner += 2;
      unsigned low = readHex4(&partner, stop);
      if (isLowSurrogate(low)) {
        *p = partner;
        // Ten bits come from each half: D83D and DE00 give (0x3D << 10) | 0x200 = 0xF600, and
        // adding 0x10000 gives U+1F600.
        return writeUtf8(0x10000 + (((unit & 0x3FF) << 10) | (low & 0x3FF)), out);
      }
    }
    return out;
  }
  if (unit == 0 || isLowSurrogate(unit)) return out;
  return writeUtf8(unit, out);
}

char* decodeEscape(const char** p, const char* stop, char* out) {
  // The caller has made sure that a byte follows the backslash.
  char c = *(*p)++;
  switch (c) {
    case 'b': *out++ = '\b'; break;
    case 'f': *out++ = '\f'; break;
    case 'n': *out++ = '\n'; break;
    case 'r': *out++ = '\r'; break;
    case 't': *out++ = '\t'; break;
    case 'u': out = decodeUnicodeEscape(p, stop, out); break;
    default: *out++ = c; break;
  }
  return out;
}

}  // namespace

const char* findJsonStringEnd(const char* p, const char* end, bool* escaped) {
  *escaped = false;
  for (;;) {
    p = findSpecial(p, end);
    if (p == end || *p != '\\') return p;
    *escaped = true;
    if (end - p < 2 || p[1] == '\0') return p + 1;  // a backslash at the end escapes nothing
    // Both bytes go at once, so an escaped quote does not end the body and the second of two
    // backslashes does not start an escape.
    p += 2;
  }
}

void decodeJsonString(const char* p, const char* stop, char* out) {
  while (p < stop) {
    const void* found = std::memchr(p, '\\', static_cast<std::size_t>(stop - p));
    const char* run = found ? static_cast<const char*>(found) : stop;
    std::memcpy(out, p, static_cast<std::size_t>(run - p));
    out += run - p;
    p = run;
    if (p == stop) break;
    if (++p == stop) break;  // a backslash at the end gives nothing
    out = decodeEscape(&p, stop, out);
  }
  *out = '\0';
}

}  // namespace zf
