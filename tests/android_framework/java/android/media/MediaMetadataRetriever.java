package android.media;
import java.io.FileDescriptor;
import java.io.IOException;
public class MediaMetadataRetriever {
    public static final int METADATA_KEY_DURATION = 9;
    public void setDataSource(String path) {}
    public void setDataSource(FileDescriptor fd, long offset, long length) {}
    public String extractMetadata(int keyCode) { return null; }
    public void release() throws IOException {}
}
