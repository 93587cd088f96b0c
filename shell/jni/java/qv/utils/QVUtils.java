package qv.utils;

/**
 * The Java end of the game core's shell bridge. The core calls the three static cpp_ methods on
 * its engine thread with a numbered action and one text; the platform shell (an Android activity,
 * or a test) implements them by installing a {@link Shell}. Answers and events go back through
 * {@link #cppcallback}, from any thread: the core hands them to its engine thread on the next
 * tick. Without an installed shell, actions do nothing and text actions answer "".
 */
public final class QVUtils {
  /**
   * What the platform does for each action; called on the core's engine thread.
   *
   * <p>The core passes every action on unchanged and asks no question of its own: the shell owns
   * its grown-up gate. Before it opens a link (1), an e-mail (2), the social share (8), the
   * rating page (23) or the parents' page (63), and before a photo the game wrote into the gallery
   * folder (5, then 17) stays in the gallery, the Android shell asks a question a child who cannot
   * read yet cannot answer; a wrong answer or a cancel drops the action without a word to the
   * child. (The desktop shell does the same in shell/desktop/GatedShellBridge.)
   */
  public interface Shell {
    void actionVoid(int action, String text);

    /** The shell answers later with {@code cppcallback(id, value, action)}. */
    void actionVoidCallback(int action, int id, String text);

    /** Answers at once; null counts as "". */
    String actionReturnString(int action, String text);
  }

  private static volatile Shell shell;

  private QVUtils() {}

  public static void setShell(Shell installed) {
    shell = installed;
  }

  public static void cpp_actionvoid(int action, String text) {
    Shell current = shell;
    if (current != null) current.actionVoid(action, text);
  }

  public static void cpp_actionvoid_callback(int action, int id, String text) {
    Shell current = shell;
    if (current != null) current.actionVoidCallback(action, id, text);
  }

  public static String cpp_action_retstring(int action, String text) {
    Shell current = shell;
    String answer = current == null ? null : current.actionReturnString(action, text);
    return answer == null ? "" : answer;
  }

  /**
   * An answer or event for the core. id 15 purges the textures no node holds; action 16 ends the
   * game; action 76 restores the volumes; anything else reaches the receiver of the last callback
   * action as (id, value).
   */
  public static native void cppcallback(int id, String value, int action);
}
