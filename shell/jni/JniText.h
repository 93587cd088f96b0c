#pragma once

#include <jni.h>

#include <string>

// Texts between the core (UTF-8) and Java (UTF-16). The JNI's own "modified UTF-8" functions are
// not used: they mangle characters outside the basic plane and a checked JNI aborts on bytes
// that are not valid UTF-8. Invalid input becomes U+FFFD instead.
class JniText {
 public:
  static std::u16string toUtf16(const std::string& utf8);
  static std::string toUtf8(const std::u16string& utf16);

  // A new local reference; null when the VM is out of memory (an exception is then pending).
  static jstring newString(JNIEnv* env, const std::string& utf8);
  static std::string toUtf8(JNIEnv* env, jstring text);  // null reads as ""
};
