/*
 * Converts between UTF-8 and Java strings by copying UTF-16 units, with Utf16 doing the recoding
 * on the native side.
 */
#include "JniText.h"

#include "platform/Utf16.h"

jstring JniText::newString(JNIEnv* env, const std::string& utf8) {
  const std::u16string units = Utf16::toUtf16(utf8);
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string JniText::toUtf8(JNIEnv* env, jstring text) {
  if (!text) return "";
  const jsize length = env->GetStringLength(text);
  // Sized before the copy, since GetStringRegion writes length units straight into it.
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  return Utf16::toUtf8(units);
}
