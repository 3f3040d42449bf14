package tintaro.hosttest;

import com.common.android.game.AssetReader;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Arrays;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * The APK's assets as the test has them: the repository's Resources folder.
 * Paths that climb out of it ("..") or are absolute are not assets.
 */
public final class ResourcesAssetReader implements AssetReader {
    private static final AtomicInteger allReads = new AtomicInteger();

    private final Path root;
    private final AtomicInteger reads = new AtomicInteger();

    public ResourcesAssetReader(String root) {
        this.root = Paths.get(root).toAbsolutePath().normalize();
    }

    private Path resolve(String path) {
        if (path == null || path.startsWith("/")) return null;
        Path full = root.resolve(path).normalize();
        return full.startsWith(root) ? full : null;
    }

    /** Lookups and reads through this reader. */
    public int reads() {
        return reads.get();
    }

    /** The same through every reader made. */
    public static int readsOfAll() {
        return allReads.get();
    }

    private void count() {
        reads.incrementAndGet();
        allReads.incrementAndGet();
    }

    @Override
    public byte[] read(String path) {
        count();
        Path full = resolve(path);
        if (full == null || !Files.isRegularFile(full)) return null;
        try {
            return Files.readAllBytes(full);
        } catch (IOException e) {
            return null;
        }
    }

    @Override
    public boolean isFile(String path) {
        count();
        Path full = resolve(path);
        return full != null && Files.isRegularFile(full);
    }

    @Override
    public boolean isFolder(String path) {
        count();
        Path full = resolve(path);
        return full != null && Files.isDirectory(full);
    }

    @Override
    public String[] list(String folder) {
        count();
        Path full = resolve(folder);
        String[] names = full == null ? null : full.toFile().list();
        if (names == null) return new String[0];
        Arrays.sort(names);
        return names;
    }
}
