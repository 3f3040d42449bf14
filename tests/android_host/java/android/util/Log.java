package android.util;

import java.util.ArrayList;
import java.util.List;

/**
 * The Android log as the host test has it: the framework's class under its
 * name, with the method the game's natives call, keeping every entry as
 * "priority/tag: message @thread" and, like logcat, showing it (on stderr).
 */
public final class Log {
    public static final int VERBOSE = 2;
    public static final int DEBUG = 3;
    public static final int INFO = 4;
    public static final int WARN = 5;
    public static final int ERROR = 6;

    private static final List<String> entries = new ArrayList<>();

    private Log() {}

    public static synchronized int println(int priority, String tag, String msg) {
        String entry = priority + "/" + tag + ": " + msg;
        System.err.println(entry);
        entries.add(entry + " @" + Thread.currentThread().getName());
        return msg == null ? 0 : msg.length();
    }

    /** The entries since the last take. */
    public static synchronized String[] takeEntries() {
        String[] out = entries.toArray(new String[0]);
        entries.clear();
        return out;
    }
}
