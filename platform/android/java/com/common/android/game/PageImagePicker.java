package com.common.android.game;

import android.util.Log;

import java.io.IOException;
import java.io.InputStream;

/**
 * The game's "pick a page image" on Android: the natives ask for a picture
 * on the GL thread, the device's picker (a {@link Chooser}) shows on the UI
 * thread, and what it gives is read on a thread of its own, straight into
 * the game's import (GameNatives.nativeImportPageImage), which takes it at
 * its next frame. A cancelled pick imports nothing.
 */
public final class PageImagePicker {
    static final String TAG = "Tintaro";

    /** Shows the device's picker; its answer comes to {@link #picked}. Called on the GL thread. */
    public interface Chooser {
        void open();
    }

    private final Chooser chooser;

    public PageImagePicker(Chooser chooser) {
        this.chooser = chooser;
    }

    /** The game asks for a picture (GL thread). */
    public void pickPageImage() {
        chooser.open();
    }

    /** The picker's answer (UI thread): null when nothing was picked. */
    public void picked(PickedImage image) {
        if (image == null) {
            Log.println(Log.INFO, TAG, "pick a page image: nothing was picked");
            return;
        }
        Thread reader = new Thread(() -> read(image), "page image reader");
        reader.setDaemon(true);
        reader.start();
    }

    private static void read(PickedImage image) {
        String name = image.name();
        InputStream in;
        try {
            in = image.open();
        } catch (IOException | RuntimeException e) {
            unreadable(name, e);
            return;
        }
        try {
            GameNatives.nativeImportPageImage(in, name);
        } catch (IOException | RuntimeException e) {
            unreadable(name, e);
        } finally {
            try {
                if (in != null) in.close();
            } catch (IOException e) {
                Log.println(Log.WARN, TAG, "pick a page image: closing " + name + ": " + e);
            }
        }
    }

    // A revoked grant (SecurityException) or a provider gone away is told to
    // the parent like a file that cannot be read.
    private static void unreadable(String name, Exception e) {
        String why = e.getMessage() != null ? e.getMessage() : e.getClass().getSimpleName();
        GameNatives.nativePageImageUnreadable(name, why);
    }
}
