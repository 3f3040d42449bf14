package android.view;
public class KeyEvent {
    public static final int KEYCODE_BACK = 4;
    public int getRepeatCount() { return 0; }
}
