#pragma once

#include <cstddef>

namespace zf {

// Where the string body that starts at p (just after the opening quote) stops: at the first
// unescaped double quote, at a NUL byte or at end, whichever comes first. *escaped tells whether the
// body holds a backslash.
const char* findJsonStringEnd(const char* p, const char* end, bool* escaped);

// Decodes the escapes of the body [p, stop) into out, which must hold stop - p + 1 bytes, and
// terminates it. \b \f \n \r \t give control characters, \uXXXX a code point in UTF-8 (a surrogate
// pair gives one code point; a lone surrogate or the value 0 gives nothing), a backslash before any
// other byte gives that byte, and a backslash at the end gives nothing.
void decodeJsonString(const char* p, const char* stop, char* out);

}  // namespace zf
