#pragma once

#include <jni.h>

#include <string>

// Java strings from and to the core's UTF-8 texts, through UTF-16 (Utf16). The JNI's own
// "modified UTF-8" functions are not used: they mangle characters outside the basic plane and a
// checked JNI aborts on bytes that are not valid UTF-8.
class JniText {
 public:
  // A new local reference; null when the VM is out of memory (an exception is then pending).
  static jstring newString(JNIEnv* env, const std::string& utf8);
  static std::string toUtf8(JNIEnv* env, jstring text);  // null reads as ""
};
