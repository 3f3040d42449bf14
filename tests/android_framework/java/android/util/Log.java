package android.util;
public final class Log {
    public static final int INFO = 4;
    public static final int WARN = 5;
    public static int println(int priority, String tag, String message) {
        System.err.println(priority + "/" + tag + ": " + message);
        return 0;
    }
    public static int e(String tag, String message) { System.err.println("E/" + tag + ": " + message); return 0; }
    public static int w(String tag, String message) { System.err.println("W/" + tag + ": " + message); return 0; }
}
