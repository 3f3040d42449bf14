package android.content;
import android.net.Uri;
import java.io.FileNotFoundException;
import java.io.InputStream;
import java.io.OutputStream;
/** The provider side is the test's: it overrides what it plays. */
public abstract class ContentResolver {
    public Uri insert(Uri url, ContentValues values) { return null; }
    public InputStream openInputStream(Uri uri) throws FileNotFoundException { throw new FileNotFoundException(); }
    public OutputStream openOutputStream(Uri uri) throws FileNotFoundException { throw new FileNotFoundException(); }
    public int update(Uri uri, ContentValues values, String where, String[] selectionArgs) { return 0; }
    public int delete(Uri url, String where, String[] selectionArgs) { return 0; }
}
