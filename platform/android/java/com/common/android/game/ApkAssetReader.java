package com.common.android.game;

import android.content.res.AssetManager;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;

/** The game's shipped files, read from the APK's assets. */
public final class ApkAssetReader implements AssetReader {
    private final AssetManager assets;

    public ApkAssetReader(AssetManager assets) {
        this.assets = assets;
    }

    @Override
    public byte[] read(String path) {
        try (InputStream in = assets.open(path, AssetManager.ACCESS_STREAMING)) {
            ByteArrayOutputStream out = new ByteArrayOutputStream(Math.max(in.available(), 4096));
            byte[] buffer = new byte[64 * 1024];
            int n;
            while ((n = in.read(buffer)) > 0) out.write(buffer, 0, n);
            return out.toByteArray();
        } catch (IOException e) {
            return null;  // no such file (or unreadable): the game logs the name
        }
    }

    @Override
    public boolean isFile(String path) {
        try {
            assets.open(path, AssetManager.ACCESS_STREAMING).close();
            return true;
        } catch (IOException e) {
            return false;
        }
    }

    @Override
    public boolean isFolder(String path) {
        // The asset manager lists a file as an empty folder; a folder of
        // the APK is never empty (aapt leaves empty ones out).
        String[] names = list(path);
        return names.length > 0;
    }

    @Override
    public String[] list(String folder) {
        try {
            String[] names = assets.list(folder);
            return names != null ? names : new String[0];
        } catch (IOException e) {
            return new String[0];
        }
    }
}
