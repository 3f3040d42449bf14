package android.os;
public class Build {
    public static class VERSION {
        /** Not a constant (as on a device): the tests set the level they play. */
        public static final int SDK_INT = Integer.getInteger("standin.sdk", 35);
    }
    public static class VERSION_CODES {
        public static final int M = 23;
        public static final int O = 26;
        public static final int P = 28;
        public static final int Q = 29;
        public static final int R = 30;
        public static final int TIRAMISU = 33;
    }
}
