package tintaro.hosttest;

import com.common.android.game.GameFrameLoop;
import com.common.android.game.GameNatives;
import com.common.android.game.TouchForwarder;

/**
 * Stands in for the game's GLSurfaceView: owns a headless EGL surface made
 * current on the calling thread, and calls the game's frame loop and touch
 * forwarder the way the view's renderer and touch handler do (here on one
 * thread, which is then the GL thread).
 */
public final class HostShim {
    private static native boolean createSurface(int width, int height);
    private static native void destroySurface();
    private static native byte[] readPixels();

    private static GameFrameLoop frameLoop;
    private static final TouchForwarder touches = new TouchForwarder();
    private static int width;
    private static int height;
    private static int ended;

    private HostShim() {}

    /** Loads the game library and gives the game its folders and doubles, as the activity's onCreate does. */
    public static boolean create(String writablePath, String resources, float frameTime) {
        GameNatives.load();
        GameNatives.nativeSetFrameTime(frameTime);
        GameNatives.nativeSetAssetReader(new ResourcesAssetReader(resources));
        GameNatives.nativeSetSoundPlayer(RecordingSoundPlayer.INSTANCE);
        frameLoop = new GameFrameLoop(() -> ended++);
        return GameNatives.nativeSetWritablePath(writablePath);
    }

    /** A new surface with a new context; the view's renderer is told, as on a device. */
    public static boolean surface(int w, int h) {
        width = w;
        height = h;
        if (!createSurface(w, h)) return false;
        frameLoop.onSurfaceCreated();
        frameLoop.onSurfaceChanged(w, h);
        return true;
    }

    /** The surface changes size (the navigation bar hides, the phone turns): only the renderer's changed. */
    public static void resize(int w, int h) {
        frameLoop.onSurfaceChanged(w, h);
    }

    /** The device drops the context (the activity was paused). */
    public static void loseSurface() {
        destroySurface();
    }

    public static void frames(int count) {
        for (int i = 0; i < count && !frameLoop.hasEnded(); i++) frameLoop.onDrawFrame();
    }

    public static int endedCalls() {
        return ended;
    }

    public static void down(int id, float x, float y) {
        touches.pointerDown(id, x, y);
    }

    public static void up(int id, float x, float y) {
        touches.pointerUp(id, x, y);
    }

    public static void move(int[] ids, float[] xs, float[] ys) {
        touches.pointersMoved(ids, xs, ys);
    }

    public static void cancel(int[] ids, float[] xs, float[] ys) {
        touches.cancelled(ids, xs, ys);
    }

    public static void back() {
        GameNatives.nativeBackKey();
    }

    public static void pause() {
        GameNatives.nativePause();
    }

    public static void resume() {
        GameNatives.nativeResume();
    }

    /** The surface's pixels (RGBA, bottom row first), or null without a surface. */
    public static byte[] pixels() {
        return readPixels();
    }

    public static int width() {
        return width;
    }

    public static int height() {
        return height;
    }
}
