package android.window;
public class OnBackInvokedDispatcher {
    public static final int PRIORITY_DEFAULT = 0;
    public void registerOnBackInvokedCallback(int priority, OnBackInvokedCallback callback) {}
    public void unregisterOnBackInvokedCallback(OnBackInvokedCallback callback) {}
}
