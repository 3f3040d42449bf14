package tintaro.hosttest;

import com.common.android.game.GameFrameLoop;
import com.common.android.game.GameLifecycle;
import com.common.android.game.GameNatives;
import com.common.android.game.PageImagePicker;
import com.common.android.game.TouchForwarder;
import com.common.android.jni.QVSystemFunction;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * Runs the game the way Android does: the calling thread is the UI thread,
 * which goes through the activity's lifecycle (GameLifecycle) and the
 * view's touch handling (events queued to the GL thread); the view is a
 * GLThreadView, whose own GL thread runs the game. An activity can be
 * recreated: the new one hands the game its own reader, player and
 * device-services object, and the old ones must be let go.
 */
public final class HostShim {
    private static native void runTask(long task);

    private static final AtomicInteger ended = new AtomicInteger();
    private static final List<WeakReference<Object>> released = new ArrayList<>();
    private static final TouchForwarder touches = new TouchForwarder();
    private static String writable;
    private static String resources;
    private static GLThreadView view;
    private static GameLifecycle lifecycle;
    private static ResourcesAssetReader reader;
    private static RecordingSoundPlayer sound;
    private static StandInPicker picker;
    private static PageImagePicker pages;
    private static int width;
    private static int height;

    private HostShim() {}

    /** The activity's onCreate: library, folder, reader and player (false when the folder was refused). */
    public static boolean create(String writablePath, String resourcesPath, float frameTime) {
        GameNatives.load();
        GameNatives.nativeSetFrameTime(frameTime);
        writable = writablePath;
        resources = resourcesPath;
        return newActivity();
    }

    private static boolean newActivity() {
        view = new GLThreadView(new GameFrameLoop(ended::incrementAndGet));
        lifecycle = new GameLifecycle(view);
        reader = new ResourcesAssetReader(resources);
        sound = RecordingSoundPlayer.newPlayer();
        boolean accepted = lifecycle.onCreate(writable, reader, sound);
        // As LaunchActivity: the game's picker of page images, here the test's stand-in.
        picker = new StandInPicker();
        pages = new PageImagePicker(picker);
        picker.answerTo(pages);
        GameNatives.nativeSetPagePicker(pages);
        return accepted;
    }

    /** The view laid out (first call: its GL thread starts and the game launches), or its surface back. */
    public static boolean surface(int w, int h) {
        if (width == 0) {
            width = w;
            height = h;
            view.start(w, h);
        } else {
            view.setHasSurface(true);
        }
        return view.awaitSurface();
    }

    /** The surface changes size (the navigation bar hides, the phone turns): the renderer is told on the GL thread. */
    public static void resize(int w, int h) {
        view.resize(w, h);
    }

    /** The device drops the context now (while paused: the view's pause let it go). */
    public static void loseSurface() {
        view.loseContext();
    }

    public static GLThreadView view() {
        return view;
    }

    public static void frames(int count) {
        view.frames(count);
    }

    public static int endedCalls() {
        return ended.get();
    }

    public static void down(int id, float x, float y) {
        view.queueEvent(() -> touches.pointerDown(id, x, y));
    }

    public static void up(int id, float x, float y) {
        view.queueEvent(() -> touches.pointerUp(id, x, y));
    }

    public static void move(int[] ids, float[] xs, float[] ys) {
        view.queueEvent(() -> touches.pointersMoved(ids, xs, ys));
    }

    public static void cancel(int[] ids, float[] xs, float[] ys) {
        view.queueEvent(() -> touches.cancelled(ids, xs, ys));
    }

    public static void back() {
        view.queueEvent(GameNatives::nativeBackKey);
    }

    /** The activity's onPause; false when the game did not pause in time. */
    public static boolean pause() {
        return lifecycle.onPause();
    }

    public static void resume() {
        lifecycle.onResume();
    }

    /**
     * The activity destroyed and made again (a configuration change it does
     * not handle): the old one pauses, its view's GL thread ends with its
     * context, its player is released and its device services taken back;
     * the new one brings its own and resumes.
     */
    public static boolean recreate() {
        lifecycle.onPause();
        view.exit();
        sound.release();
        QVSystemFunction.destroyCurrent();
        boolean bound = lifecycle.onDestroy();
        released.add(new WeakReference<>(reader));
        released.add(new WeakReference<>(sound));
        released.add(new WeakReference<>(pages));
        QVSystemFunction.create();
        if (!newActivity()) return false;
        view.start(width, height);
        lifecycle.onResume();
        return bound && view.awaitSurface();
    }

    /** The old activities' readers and players still reachable once the collector has had its chances. */
    public static int uncollected() throws InterruptedException {
        int alive = 0;
        for (int attempt = 0; attempt < 8; ++attempt) {
            System.gc();
            alive = 0;
            for (WeakReference<Object> ref : released) {
                if (ref.get() != null) ++alive;
            }
            if (alive == 0) return 0;
            Thread.sleep(20);
        }
        return alive;
    }

    /** Reads of the shipped files through the current reader, and through the ones of older activities. */
    public static int readsNow() {
        return reader.reads();
    }

    public static int readsOfOldReaders() {
        return ResourcesAssetReader.readsOfAll() - reader.reads();
    }

    /**
     * The activity finishing after the game ended, as LaunchActivity does it:
     * paused, its view's GL thread ended, its player and services let go, and
     * the process ended with System.exit.
     */
    public static void finishAndExit() {
        lifecycle.onPause();
        view.exit();
        sound.release();
        QVSystemFunction.destroyCurrent();
        lifecycle.onDestroy();
        System.exit(0);
    }

    /** How often the game asked the device's picker for a page image. */
    public static int pickerOpened() {
        return picker.opened();
    }

    /** The picker's answer, on this (the UI) thread: a file's content, nothing, or content that cannot be read. */
    public static void pickFile(String path, String name) {
        picker.pickFile(path, name);
    }

    public static void pickNothing() {
        picker.pickNothing();
    }

    public static void pickEndless(String name) {
        picker.pickEndless(name);
    }

    public static void pickUnreadable(String name, int atByte, String why) {
        picker.pickUnreadable(name, atByte, why);
    }

    /** Runs a task of the test (a native function) on the GL thread and waits for it. */
    public static void runOnGLThread(long task) {
        view.runAndWait(() -> runTask(task));
    }

    /** The surface's pixels (RGBA, bottom row first), or null without a surface. */
    public static byte[] pixels() {
        return view.pixels();
    }

    public static int width() {
        return width;
    }

    public static int height() {
        return height;
    }
}
