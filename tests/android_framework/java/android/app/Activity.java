package android.app;
import android.content.Context;
import android.content.Intent;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.Window;
import android.window.OnBackInvokedDispatcher;
import java.io.File;
/** The framework's activity as far as the host uses it; a test subclass plays the rest. */
public class Activity extends Context {
    public static final int RESULT_CANCELED = 0;
    public static final int RESULT_OK = -1;
    private final Window window = new Window();
    @Override
    public android.content.ContentResolver getContentResolver() { return null; }
    @Override
    public File getCacheDir() { return new File(System.getProperty("java.io.tmpdir")); }
    public void runOnUiThread(Runnable action) { action.run(); }
    public void requestPermissions(String[] permissions, int requestCode) {}
    public void startActivity(Intent intent) {}
    public void startActivityForResult(Intent intent, int requestCode) {}
    protected void onActivityResult(int requestCode, int resultCode, Intent data) {}
    public void finish() {}
    public Window getWindow() { return window; }
    public void setContentView(android.view.View view) {}
    public OnBackInvokedDispatcher getOnBackInvokedDispatcher() { return new OnBackInvokedDispatcher(); }
    protected void onCreate(Bundle savedInstanceState) {}
    protected void onResume() {}
    protected void onPause() {}
    protected void onDestroy() {}
    public void onWindowFocusChanged(boolean hasFocus) {}
    public boolean onKeyDown(int keyCode, KeyEvent event) { return false; }
    public void onBackPressed() {}
}
