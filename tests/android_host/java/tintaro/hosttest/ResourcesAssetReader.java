package tintaro.hosttest;

import com.common.android.game.AssetReader;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Arrays;

/**
 * The APK's assets as the test has them: the repository's Resources folder.
 * Paths that climb out of it ("..") or are absolute are not assets.
 */
public final class ResourcesAssetReader implements AssetReader {
    private final Path root;

    public ResourcesAssetReader(String root) {
        this.root = Paths.get(root).toAbsolutePath().normalize();
    }

    private Path resolve(String path) {
        if (path == null || path.startsWith("/")) return null;
        Path full = root.resolve(path).normalize();
        return full.startsWith(root) ? full : null;
    }

    @Override
    public byte[] read(String path) {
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
        Path full = resolve(path);
        return full != null && Files.isRegularFile(full);
    }

    @Override
    public boolean isFolder(String path) {
        Path full = resolve(path);
        return full != null && Files.isDirectory(full);
    }

    @Override
    public String[] list(String folder) {
        Path full = resolve(folder);
        String[] names = full == null ? null : full.toFile().list();
        if (names == null) return new String[0];
        Arrays.sort(names);
        return names;
    }
}
