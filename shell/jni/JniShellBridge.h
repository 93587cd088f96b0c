#pragma once

#include <jni.h>

#include <string>

#include "platform/ShellBridge.h"

// The shell's actions as calls of three static methods of a Java class ("qv/utils/QVUtils" on
// Android): cpp_actionvoid (ILjava/lang/String;)V, cpp_actionvoid_callback (IILjava/lang/String;)V
// and cpp_action_retstring (ILjava/lang/String;)Ljava/lang/String;. The class is looked up once,
// on the thread that builds the bridge (a Java thread, whose class loader knows the app's classes).
// A missing class or method makes its calls do nothing (text actions answer ""); an exception
// thrown by the shell is logged and cleared. A calling thread that is not attached to the VM is
// attached for the rest of its life.
class JniShellBridge final : public ShellBridge {
 public:
  static constexpr const char* kShellClass = "qv/utils/QVUtils";

  JniShellBridge(JavaVM* vm, JNIEnv* env, const char* className = kShellClass);
  ~JniShellBridge() override;  // on a thread attached to the VM
  JniShellBridge(const JniShellBridge&) = delete;
  JniShellBridge& operator=(const JniShellBridge&) = delete;

  bool hasShellClass() const { return shellClass_ != nullptr; }

  void actionVoid(int action, const std::string& text) override;
  void actionVoidCallback(int action, int id, const std::string& text) override;
  std::string actionReturnString(int action, const std::string& text) override;

 private:
  jmethodID findMethod(JNIEnv* env, const char* name, const char* signature) const;
  JNIEnv* currentEnv() const;
  // Clears a pending exception; true when there was one.
  static bool clearException(JNIEnv* env, int action);

  JavaVM* vm_;
  jclass shellClass_ = nullptr;  // a global reference, or null when the class is missing
  jmethodID actionVoid_ = nullptr;
  jmethodID actionVoidCallback_ = nullptr;
  jmethodID actionReturnString_ = nullptr;
};
