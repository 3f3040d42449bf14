package android.media;
import android.content.Context;
import java.util.ArrayList;
import java.util.List;
public class MediaScannerConnection {
    public interface OnScanCompletedListener {
        void onScanCompleted(String path, android.net.Uri uri);
    }
    /** Every path asked for, for the tests. */
    public static final List<String> SCANNED = new ArrayList<>();
    public static void scanFile(Context context, String[] paths, String[] mimeTypes, OnScanCompletedListener callback) {
        for (String path : paths) SCANNED.add(path);
    }
}
