package com.common.android.jni;

import android.Manifest;
import android.app.Activity;
import android.content.ContentResolver;
import android.content.ContentValues;
import android.content.pm.PackageManager;
import android.media.MediaScannerConnection;
import android.net.Uri;
import android.os.Environment;
import android.provider.MediaStore;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * Where "Save to gallery" writes, and how the picture reaches the photo
 * gallery. The game writes its JPEG below {@link #storagePath()} (into
 * "Tintaro/") and then asks for it to be indexed ({@link #publish}).
 *
 * <p>From API 29 an app may not write the shared Pictures folder itself: the
 * game writes into the app's cache, and publishing inserts the picture into
 * MediaStore (Pictures/Tintaro, pending while its bytes are copied, so the
 * gallery never shows half a picture), then deletes the cached copy. Below
 * 29 the game writes straight into the public Pictures folder (with
 * WRITE_EXTERNAL_STORAGE, asked for at the first save where it is missing)
 * and publishing has the media scanner index the file.
 */
public final class GallerySaver {
    static final String FOLDER = "Tintaro";
    static final String MIME = "image/jpeg";
    private static final int PERMISSION_REQUEST = 29;

    private final Activity activity;
    private final int sdk;

    public GallerySaver(Activity activity, int sdk) {
        this.activity = activity;
        this.sdk = sdk;
    }

    private boolean usesMediaStore() {
        return sdk >= 29;
    }

    /** The folder the game's "Tintaro/" goes into; "" when there is none. */
    public String storagePath() {
        File root;
        if (usesMediaStore()) {
            root = new File(activity.getCacheDir(), "gallery");
            // The game makes one folder level ("Tintaro") below this one.
            if (!root.isDirectory() && !root.mkdirs()) return "";
        } else {
            askForStorageIfMissing();
            root = Environment.getExternalStoragePublicDirectory(Environment.DIRECTORY_PICTURES);
        }
        return root != null ? root.getAbsolutePath() : "";
    }

    private void askForStorageIfMissing() {
        if (sdk < 23) return;  // granted at install
        String permission = Manifest.permission.WRITE_EXTERNAL_STORAGE;
        if (activity.checkSelfPermission(permission) == PackageManager.PERMISSION_GRANTED) return;
        activity.runOnUiThread(() -> activity.requestPermissions(new String[] {permission}, PERMISSION_REQUEST));
    }

    /** Puts the picture the game wrote at `path` into the gallery; false when it did not get there. */
    public boolean publish(String path) {
        File picture = path == null ? null : new File(path);
        if (picture == null || !picture.isFile()) return false;
        if (!usesMediaStore()) {
            MediaScannerConnection.scanFile(activity, new String[] {picture.getAbsolutePath()}, new String[] {MIME},
                    null);
            return true;
        }
        return insert(picture);
    }

    private boolean insert(File picture) {
        ContentResolver resolver = activity.getContentResolver();
        ContentValues values = new ContentValues();
        values.put(MediaStore.MediaColumns.DISPLAY_NAME, picture.getName());
        values.put(MediaStore.MediaColumns.MIME_TYPE, MIME);
        values.put(MediaStore.MediaColumns.RELATIVE_PATH, Environment.DIRECTORY_PICTURES + "/" + FOLDER);
        values.put(MediaStore.MediaColumns.IS_PENDING, 1);
        Uri row;
        try {
            row = resolver.insert(MediaStore.Images.Media.EXTERNAL_CONTENT_URI, values);
        } catch (RuntimeException e) {
            return false;
        }
        if (row == null) return false;
        try (InputStream in = new FileInputStream(picture); OutputStream out = resolver.openOutputStream(row)) {
            if (out == null) throw new IOException("no stream to " + row);
            byte[] buffer = new byte[65536];
            for (int n; (n = in.read(buffer)) != -1;) out.write(buffer, 0, n);
        } catch (IOException | RuntimeException e) {
            // Storage full or the row gone: no half picture stays in the gallery.
            resolver.delete(row, null, null);
            return false;
        }
        ContentValues done = new ContentValues();
        done.put(MediaStore.MediaColumns.IS_PENDING, 0);
        if (resolver.update(row, done, null, null) != 1) {
            resolver.delete(row, null, null);
            return false;
        }
        if (!picture.delete()) picture.deleteOnExit();
        return true;
    }
}
