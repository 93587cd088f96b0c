/*
 * Carries the core's actions to static Java methods. The constructor resolves the class and the
 * method IDs once; each action then gets the calling thread's JNIEnv from currentEnv(), converts
 * its text, calls the method and clears a pending exception. Unresolved methods stay null, which
 * makes their actions return early.
 */
#include "JniShellBridge.h"

#include "JniText.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "QVUtils";

// Detaches, at the end of a thread, a thread that the bridge attached to the VM.
struct AttachedThread {
  // Null until currentEnv() attaches the thread, so threads that were already attached are not
  // detached here.
  JavaVM* vm = nullptr;
  ~AttachedThread() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local AttachedThread attachedThread;

}  // namespace

JniShellBridge::JniShellBridge(JavaVM* vm, JNIEnv* env, const char* className) : vm_(vm) {
  jclass found = env->FindClass(className);
  if (clearException(env, 0) || !found) {
    MB_LOGW(kTag, "%s: %s", "the shell class is missing", className);
    return;
  }
  // FindClass gives a local reference, valid only on this thread and until the native call
  // returns; the global one serves all threads and keeps the class loaded, so the method IDs stay
  // valid.
  shellClass_ = static_cast<jclass>(env->NewGlobalRef(found));
  env->DeleteLocalRef(found);
  actionVoid_ = findMethod(env, "cpp_actionvoid", "(ILjava/lang/String;)V");
  actionVoidCallback_ = findMethod(env, "cpp_actionvoid_callback", "(IILjava/lang/String;)V");
  actionReturnString_ = findMethod(env, "cpp_action_retstring", "(ILjava/lang/String;)Ljava/lang/String;");
}

JniShellBridge::~JniShellBridge() {
  if (JNIEnv* env = currentEnv(); env && shellClass_) env->DeleteGlobalRef(shellClass_);
}

jmethodID JniShellBridge::findMethod(JNIEnv* env, const char* name, const char* signature) const {
  jmethodID method = env->GetStaticMethodID(shellClass_, name, signature);
  if (clearException(env, 0) || !method) {
    MB_LOGW(kTag, "%s: %s", "the shell method is missing", name);
    return nullptr;
  }
  return method;
}

JNIEnv* JniShellBridge::currentEnv() const {
  void* env = nullptr;
  jint state = vm_->GetEnv(&env, JNI_VERSION_1_6);
  if (state == JNI_EDETACHED && vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
    attachedThread.vm = vm_;
    return static_cast<JNIEnv*>(env);
  }
  return state == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

bool JniShellBridge::clearException(JNIEnv* env, int action) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  // Action 0 marks the lookups, which log their own warning.
  if (action) MB_LOGW(kTag, "%s: %s %d", "the shell threw", "action", action);
  return true;
}

void JniShellBridge::actionVoid(int action, const std::string& text) {
  JNIEnv* env = actionVoid_ ? currentEnv() : nullptr;
  if (!env) return;
  jstring argument = JniText::newString(env, text);
  if (argument) env->CallStaticVoidMethod(shellClass_, actionVoid_, jint(action), argument);
  // Also clears the out-of-memory error left when newString() returned null.
  clearException(env, action);
  env->DeleteLocalRef(argument);
}

void JniShellBridge::actionVoidCallback(int action, int id, const std::string& text) {
  JNIEnv* env = actionVoidCallback_ ? currentEnv() : nullptr;
  if (!env) return;
  jstring argument = JniText::newString(env, text);
  if (argument) env->CallStaticVoidMethod(shellClass_, actionVoidCallback_, jint(action), jint(id), argument);
  clearException(env, action);
  env->DeleteLocalRef(argument);
}

std::string JniShellBridge::actionReturnString(int action, const std::string& text) {
  JNIEnv* env = actionReturnString_ ? currentEnv() : nullptr;
  if (!env) return "";
  jstring argument = JniText::newString(env, text);
  jobject answer = argument ? env->CallStaticObjectMethod(shellClass_, actionReturnString_, jint(action), argument)
                            : nullptr;
  // The exception is cleared first, because toUtf8() makes JNI calls that are not allowed while
  // one is pending.
  std::string result = clearException(env, action) ? "" : JniText::toUtf8(env, static_cast<jstring>(answer));
  // An attached native thread has no Java frame to return to, so local references would pile up
  // until it detaches.
  env->DeleteLocalRef(answer);
  env->DeleteLocalRef(argument);
  return result;
}
