package tintaro.frameworktest;

import android.app.Activity;
import android.content.ContentResolver;
import android.content.ContentValues;
import android.content.pm.PackageManager;
import android.media.MediaScannerConnection;
import android.net.Uri;

import com.common.android.jni.GallerySaver;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;

/**
 * "Save to gallery" on the device levels the game meets: the picture the
 * game writes below getSdCardPath() reaches MediaStore (API 29+: the right
 * columns, pending while its bytes are copied) or the media scanner (below),
 * and a provider that fails at any step leaves no half picture behind.
 */
public final class GalleryTest {
    /** How the test's media provider behaves. */
    enum Provider { WORKS, NO_ROW, STORAGE_FULL, ROW_GONE, REFUSES_STREAM }

    static final class RecordingResolver extends ContentResolver {
        final List<String> calls = new ArrayList<>();
        final ByteArrayOutputStream written = new ByteArrayOutputStream();
        final Provider provider;

        RecordingResolver(Provider provider) {
            this.provider = provider;
        }

        @Override
        public Uri insert(Uri url, ContentValues values) {
            calls.add("insert " + url + " " + values);
            return provider == Provider.NO_ROW ? null : Uri.parse(url + "/17");
        }

        @Override
        public OutputStream openOutputStream(Uri uri) throws FileNotFoundException {
            calls.add("open " + uri);
            if (provider == Provider.REFUSES_STREAM) throw new FileNotFoundException(uri.toString());
            return new OutputStream() {
                @Override
                public void write(int b) throws IOException {
                    if (provider == Provider.STORAGE_FULL && written.size() >= 1000) throw new IOException("ENOSPC");
                    written.write(b);
                }
            };
        }

        @Override
        public int update(Uri uri, ContentValues values, String where, String[] args) {
            calls.add("update " + uri + " " + values);
            return provider == Provider.ROW_GONE ? 0 : 1;
        }

        @Override
        public int delete(Uri url, String where, String[] args) {
            calls.add("delete " + url);
            return 1;
        }
    }

    static final class TestActivity extends Activity {
        final File cache;
        final RecordingResolver resolver;
        final boolean storageGranted;
        final List<String> asked = new ArrayList<>();

        TestActivity(File cache, RecordingResolver resolver, boolean storageGranted) {
            this.cache = cache;
            this.resolver = resolver;
            this.storageGranted = storageGranted;
        }

        @Override
        public ContentResolver getContentResolver() {
            return resolver;
        }

        @Override
        public File getCacheDir() {
            return cache;
        }

        @Override
        public int checkSelfPermission(String permission) {
            return storageGranted ? PackageManager.PERMISSION_GRANTED : PackageManager.PERMISSION_DENIED;
        }

        @Override
        public void requestPermissions(String[] permissions, int requestCode) {
            asked.addAll(Arrays.asList(permissions));
        }
    }

    static final class Case {
        final String name;
        final int sdk;
        final Provider provider;
        final boolean storageGranted;
        final boolean published;

        Case(String name, int sdk, Provider provider, boolean storageGranted, boolean published) {
            this.name = name;
            this.sdk = sdk;
            this.provider = provider;
            this.storageGranted = storageGranted;
            this.published = published;
        }
    }

    private static final String IMAGES = "content://media/external/images/media";
    private static final String ROW = IMAGES + "/17";
    private static final String WRITE = "android.permission.WRITE_EXTERNAL_STORAGE";

    public static void main(String[] args) throws IOException {
        Checks checks = new Checks();
        Case[] cases = {
            new Case("API 35", 35, Provider.WORKS, false, true),
            new Case("API 29", 29, Provider.WORKS, false, true),
            new Case("API 33, no row", 33, Provider.NO_ROW, false, false),
            new Case("API 33, storage full", 33, Provider.STORAGE_FULL, false, false),
            new Case("API 33, no stream", 33, Provider.REFUSES_STREAM, false, false),
            new Case("API 33, row gone", 33, Provider.ROW_GONE, false, false),
            new Case("API 28, granted", 28, Provider.WORKS, true, true),
            new Case("API 26, not granted", 26, Provider.WORKS, false, true),
            new Case("API 21", 21, Provider.WORKS, false, true),
        };
        for (Case c : cases) run(c, checks);
        checks.finish("GalleryTest");
    }

    private static void run(Case c, Checks checks) throws IOException {
        File temp = Files.createTempDirectory("tin-gallery").toFile();
        File cache = new File(temp, "cache");
        File external = new File(temp, "external");
        new File(external, "Pictures").mkdirs();
        System.setProperty("standin.external", external.getPath());
        MediaScannerConnection.SCANNED.clear();
        RecordingResolver resolver = new RecordingResolver(c.provider);
        TestActivity activity = new TestActivity(cache, resolver, c.storageGranted);
        GallerySaver gallery = new GallerySaver(activity, c.sdk);
        String n = c.name + ": ";

        // What the save dialog does: the folder one level below the path, then the picture.
        String root = gallery.storagePath();
        File folder = new File(root, "Tintaro");
        checks.isTrue(n + "the game can make its folder in " + root, folder.mkdir() || folder.isDirectory());
        File picture = new File(folder, "1767571200123.jpg");
        byte[] jpeg = new byte[5000];
        for (int i = 0; i < jpeg.length; ++i) jpeg[i] = (byte) (i * 7);
        Files.write(picture.toPath(), jpeg);

        boolean mediaStore = c.sdk >= 29;
        checks.equal(n + "where the game writes", mediaStore ? new File(cache, "gallery").getPath()
                : new File(external, "Pictures").getPath(), root);
        checks.equal(n + "storage asked for", c.sdk >= 23 && c.sdk < 29 && !c.storageGranted
                ? Collections.singletonList(WRITE) : Collections.emptyList(), activity.asked);

        checks.equal(n + "published", c.published, gallery.publish(picture.getPath()));
        if (!mediaStore) {
            checks.equal(n + "scanned", Collections.singletonList(picture.getPath()), MediaScannerConnection.SCANNED);
            checks.equal(n + "no MediaStore call", Collections.emptyList(), resolver.calls);
            checks.isTrue(n + "the picture stays where the gallery indexes it", picture.isFile());
            return;
        }
        List<String> expected = new ArrayList<>();
        expected.add("insert " + IMAGES + " {_display_name=1767571200123.jpg, is_pending=1, mime_type=image/jpeg, "
                + "relative_path=Pictures/Tintaro}");
        if (c.provider != Provider.NO_ROW) expected.add("open " + ROW);
        switch (c.provider) {
            case WORKS:
            case ROW_GONE:
                expected.add("update " + ROW + " {is_pending=0}");
                if (c.provider == Provider.ROW_GONE) expected.add("delete " + ROW);
                break;
            case STORAGE_FULL:
            case REFUSES_STREAM:
                expected.add("delete " + ROW);
                break;
            default:
                break;
        }
        checks.equal(n + "MediaStore calls", expected, resolver.calls);
        checks.equal(n + "nothing for the scanner", Collections.emptyList(), MediaScannerConnection.SCANNED);
        if (c.published) {
            checks.isTrue(n + "every byte copied", Arrays.equals(jpeg, resolver.written.toByteArray()));
            checks.isTrue(n + "the cached copy is deleted", !picture.exists());
        } else {
            checks.isTrue(n + "a failed insert keeps the picture", picture.isFile());
        }
        checks.isTrue(n + "a missing file is not published", !gallery.publish(new File(folder, "none.jpg").getPath()));
    }
}
