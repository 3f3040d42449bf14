package android.content;
import java.io.File;
public abstract class Context {
    public static final String CONNECTIVITY_SERVICE = "connectivity";
    public static final String AUDIO_SERVICE = "audio";
    public abstract ContentResolver getContentResolver();
    public abstract File getCacheDir();
    public File getFilesDir() { return getCacheDir(); }
    public Object getSystemService(String name) { return null; }
    public int checkSelfPermission(String permission) { return android.content.pm.PackageManager.PERMISSION_DENIED; }
    public String getPackageName() { return "com.tintaro.colouring"; }
    public android.content.pm.PackageManager getPackageManager() { return null; }
    public android.content.res.Resources getResources() { return new android.content.res.Resources(); }
    public android.content.res.AssetManager getAssets() { return new android.content.res.AssetManager(); }
}
