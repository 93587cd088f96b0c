// The library's entry points for the Java side: the load hook that installs the JNI bridge, and
// the shell's callback.
#include <jni.h>

#include "JniShellBridge.h"
#include "JniText.h"
#include "engine/runtime/Runtime.h"
#include "platform/ShellCallback.h"

namespace {
JniShellBridge* bridge = nullptr;  // from load to unload
}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  void* env = nullptr;
  if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  if (!bridge) bridge = new JniShellBridge(vm, static_cast<JNIEnv*>(env));
  ShellBridge::install(bridge);
  return JNI_VERSION_1_6;
}

// The engine's services end with the library, in the runtime's order, after the bridge is gone.
extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
  ShellBridge::install(nullptr);
  delete bridge;
  bridge = nullptr;
  engine::Runtime::shutDown();
}

// An answer or event from the shell, on a thread of the shell's: only recorded here; the engine
// thread handles it on its next tick.
extern "C" JNIEXPORT void JNICALL Java_qv_utils_QVUtils_cppcallback(JNIEnv* env, jclass, jint id,
                                                                    jstring value, jint action) {
  const std::string text = JniText::toUtf8(env, value);
  ShellCallback::receive(id, text.c_str(), action);
}
