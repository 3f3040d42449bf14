package android.view;
public class Window {
    private WindowManager.LayoutParams attributes = new WindowManager.LayoutParams();
    public void addFlags(int flags) {}
    public WindowManager.LayoutParams getAttributes() { return attributes; }
    public void setAttributes(WindowManager.LayoutParams a) { attributes = a; }
    public void setDecorFitsSystemWindows(boolean decorFitsSystemWindows) {}
    public WindowInsetsController getInsetsController() { return null; }
}
