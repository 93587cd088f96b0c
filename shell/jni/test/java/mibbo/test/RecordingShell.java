package mibbo.test;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import qv.utils.QVUtils;

/**
 * A test shell: records every action it receives and answers callback actions through the
 * native callback from a thread of its own. Action 99 echoes its text back; action 66 throws.
 */
public final class RecordingShell implements QVUtils.Shell {
  public static final int ECHO = 99;
  public static final int THROWS = 66;

  private static final RecordingShell INSTANCE = new RecordingShell();
  private final List<String> records = new ArrayList<>();
  private final Map<Integer, String> answers = new HashMap<>();
  private final List<Thread> answering = new ArrayList<>();

  /** Loads the core's JNI library (as an Android activity does) and installs the shell. */
  public static void install(String library) {
    System.load(library);
    QVUtils.setShell(INSTANCE);
  }

  public static void uninstall() {
    QVUtils.setShell(null);
  }

  public static synchronized void answer(int action, String text) {
    INSTANCE.answers.put(action, text);
  }

  /** The records since the last call, oldest first. */
  public static String[] takeRecords() {
    synchronized (INSTANCE) {
      String[] taken = INSTANCE.records.toArray(new String[0]);
      INSTANCE.records.clear();
      return taken;
    }
  }

  /** The shell sends an answer or event of its own, from a new thread. */
  public static void send(int id, String value, int action) {
    INSTANCE.answerLater(id, value, action);
  }

  /**
   * The shell sends answers 1 .. count for action from a new thread, pausing a millisecond after
   * every hundred so that the engine's frames run in between.
   */
  public static synchronized void stream(int count, int action) {
    Thread thread = new Thread(() -> {
      for (int id = 1; id <= count; ++id) {
        QVUtils.cppcallback(id, "streamed", action);
        if (id % 100 == 0) pause();
      }
    }, "shell-stream");
    INSTANCE.answering.add(thread);
    thread.start();
  }

  /** Waits for every answering thread started so far. */
  public static void awaitAnswers() throws InterruptedException {
    List<Thread> threads;
    synchronized (INSTANCE) {
      threads = new ArrayList<>(INSTANCE.answering);
      INSTANCE.answering.clear();
    }
    for (Thread thread : threads) thread.join();
  }

  @Override
  public synchronized void actionVoid(int action, String text) {
    if (action == THROWS) throw new IllegalStateException("the shell failed");
    records.add("void " + action + " " + text);
  }

  @Override
  public synchronized void actionVoidCallback(int action, int id, String text) {
    records.add("callback " + action + " " + id + " " + text);
    answerLater(id, "answer:" + text, action);
  }

  @Override
  public synchronized String actionReturnString(int action, String text) {
    if (action == THROWS) throw new IllegalStateException("the shell failed");
    records.add("retstr " + action + " " + text);
    return action == ECHO ? text : answers.get(action);
  }

  private static void pause() {
    try {
      Thread.sleep(1);
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }

  private synchronized void answerLater(int id, String value, int action) {
    Thread thread = new Thread(() -> QVUtils.cppcallback(id, value, action), "shell-answer");
    answering.add(thread);
    thread.start();
  }
}
