package com.common.android.game;

/**
 * Reads the game's shipped files (the APK's assets on a device). Paths are
 * relative to the assets' root, with '/' between folders. Called from the
 * game's threads (the GL thread and its loader threads): implementations
 * must be safe to call from any thread.
 */
public interface AssetReader {
    /** The whole file, or null when there is no such file. */
    byte[] read(String path);

    /** True when the path names a file. */
    boolean isFile(String path);

    /** True when the path names a folder ("" is the root). */
    boolean isFolder(String path);

    /** The names in a folder, or an empty array. */
    String[] list(String folder);
}
