package android.content.res;
public class Resources {
    public Configuration getConfiguration() { return new Configuration(); }
    public android.util.DisplayMetrics getDisplayMetrics() { return new android.util.DisplayMetrics(); }
}
