package com.common.android.game;

/**
 * The natives of the game library (libtintaro.so). Everything but the set-up
 * calls must come on the GL thread of the game's view, with its context
 * current: that thread is the game's main thread.
 */
public final class GameNatives {
    private GameNatives() {}

    /** Loads the game library; call once before any other method. */
    public static void load() {
        System.loadLibrary("tintaro");
    }

    /** The folder the game writes to; it must be absolute (false, logged, otherwise). */
    public static native boolean nativeSetWritablePath(String absolutePath);

    /** Where the game's shipped files are read (the APK's assets on a device). */
    public static native void nativeSetAssetReader(AssetReader reader);

    /** What plays the game's music and effects. */
    public static native void nativeSetSoundPlayer(SoundPlayer player);

    /**
     * The picker the game's "pick a page image" opens (the activity's; one of a
     * newer activity replaces it). Any thread.
     */
    public static native void nativeSetPagePicker(PageImagePicker picker);

    /**
     * The picked file: {@code image} is read to its end on the calling thread
     * (never the GL thread) and its bytes go to the game's import at its next
     * frame. An exception of the stream comes out of this call, and nothing
     * is imported.
     */
    public static native void nativeImportPageImage(java.io.InputStream image, String name)
            throws java.io.IOException;

    /** The picked file could not be opened or read ({@code why}): the game shows it. Any thread. */
    public static native void nativePageImageUnreadable(String name, String why);

    /**
     * A fixed frame time in seconds for replayed or tested sessions, before the
     * first surface; 0 keeps the real clock. With one, every frame also waits for
     * the game's background work and its random choices follow a fixed sequence,
     * so the same input draws the same frames as the headless runner.
     */
    public static native void nativeSetFrameTime(float seconds);

    /** The view's surface has a (new) context: a second call means the old one was lost. */
    public static native void nativeSurfaceCreated();

    /** The surface's size in pixels; the first call launches the game. */
    public static native void nativeSurfaceChanged(int width, int height);

    /** Draws one frame; false once the game has ended (the activity should finish). */
    public static native boolean nativeDrawFrame();

    /** One pointer went down (view pixels, origin top left). */
    public static native void nativeTouchBegan(int id, float x, float y);

    /** Every pointer of a move event. */
    public static native void nativeTouchesMoved(int[] ids, float[] xs, float[] ys);

    /** One pointer went up. */
    public static native void nativeTouchEnded(int id, float x, float y);

    /** The gesture was cancelled: every pointer still down. */
    public static native void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys);

    /** The back key was pressed and released. */
    public static native void nativeBackKey();

    /**
     * The activity goes to the background. When this returns the game's
     * progress is written and what only the GL context holds is kept.
     */
    public static native void nativePause();

    /** The activity is back; the game resumes at its next frame. */
    public static native void nativeResume();
}
