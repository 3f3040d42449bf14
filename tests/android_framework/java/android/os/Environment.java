package android.os;
import java.io.File;
public class Environment {
    public static final String DIRECTORY_PICTURES = "Pictures";
    /** The shared storage root: a folder the test names. */
    public static File getExternalStoragePublicDirectory(String type) {
        return new File(System.getProperty("standin.external", "/nonexistent"), type);
    }
}
