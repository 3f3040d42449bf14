package tintaro.hosttest;

import com.common.android.game.GameFrameLoop;
import com.common.android.game.GameSurface;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for GLSurfaceView: a GL thread of its own runs the renderer's
 * calls (the game's frame loop) and the queued events the way
 * GLSurfaceView's does. Events run first, also while paused and without a
 * context. A context is made once the thread is resumed and has a surface,
 * and only a new one is told to the renderer (onSurfaceCreated); a lost
 * surface with a kept context is followed by onSurfaceChanged alone.
 * onPause returns once the GL thread has seen it; the context goes then
 * where the device drops it on pause. A context can also be lost under the
 * frames, without a pause.
 *
 * <p>Frames are drawn while the thread is ready, as many as the test lets
 * it draw (so that game time is the test's). The gaps a real UI thread
 * leaves are the test's too: frames drawn after the game's pause event and
 * before the view's own pause, and after the view's resume and before the
 * game's resume event.
 */
public final class GLThreadView implements GameSurface {
    private static native boolean makeContext();
    private static native void dropContext();
    private static native boolean makeWindow(int width, int height);
    private static native void dropWindow();
    private static native byte[] readPixels(int width, int height);
    // A native lock taken and given back wherever this view's own lock
    // hands work from one thread to the other: the Java lock orders the
    // game's native data for the JVM, this one for the ThreadSanitizer
    // build, which cannot see into the JVM.
    private static native void syncPoint();

    private final Object lock = new Object();
    private final GameFrameLoop frameLoop;
    private final List<Runnable> events = new ArrayList<>();
    private final Thread thread;
    private int width;
    private int height;

    // Guarded by lock.
    private boolean requestPaused;
    private boolean paused;
    private boolean hasSurface = true;
    private boolean haveContext;
    private boolean haveWindow;
    private boolean dropsContextOnPause;
    private boolean loseContext;
    private boolean exitRequested;
    private boolean exited;
    private boolean failed;
    private int allowedFrames;
    private long framesDrawn;
    private int framesBeforePause;
    private int framesAfterResume;
    private int contextsMade;

    private boolean windowAnnounced;
    private boolean resized;

    public GLThreadView(GameFrameLoop frameLoop) {
        this.frameLoop = frameLoop;
        thread = new Thread(this::run, "GLThread");
    }

    /** The view is laid out at this size: its GL thread starts. */
    public void start(int w, int h) {
        synchronized (lock) {
            syncPoint();
            width = w;
            height = h;
        }
        thread.start();
    }

    /**
     * Waits until the thread has a window and has told the renderer about it
     * (the game's launch, at the first); false when no context or window
     * could be made. Returns at once while paused.
     */
    public boolean awaitSurface() {
        synchronized (lock) {
            syncPoint();
            while (!exited && !failed && !windowAnnounced && !paused && hasSurface) waitLocked();
            return !failed;
        }
    }

    @Override
    public void queueEvent(Runnable event) {
        synchronized (lock) {
            syncPoint();
            events.add(event);
            lock.notifyAll();
        }
    }

    @Override
    public void onPause() {
        synchronized (lock) {
            syncPoint();
            // The GL thread drew these after the game's pause event, before
            // the view's pause reached it.
            allowFramesLocked(framesBeforePause);
            requestPaused = true;
            lock.notifyAll();
            while (!exited && !paused) waitLocked();
        }
    }

    @Override
    public void onResume() {
        synchronized (lock) {
            syncPoint();
            requestPaused = false;
            lock.notifyAll();
            while (!exited && paused) waitLocked();
            // Drawn before the game's resume event is queued.
            allowFramesLocked(framesAfterResume);
        }
    }

    /** The device releases the EGL context whenever the view pauses (GLSurfaceView keeps it where it can). */
    public void setDropsContextOnPause(boolean drops) {
        synchronized (lock) {
            syncPoint();
            dropsContextOnPause = drops;
            lock.notifyAll();
        }
    }

    /** Frames drawn in the gaps between the lifecycle's calls (see the class comment). */
    public void setLifecycleGapFrames(int beforePause, int afterResume) {
        synchronized (lock) {
            syncPoint();
            framesBeforePause = beforePause;
            framesAfterResume = afterResume;
        }
    }

    /**
     * The holder's surfaceChanged at another size (the navigation bar hides,
     * the phone turns): the renderer's onSurfaceChanged before the next
     * frame. Returns once it was told (at once while paused).
     */
    public void resize(int w, int h) {
        synchronized (lock) {
            syncPoint();
            width = w;
            height = h;
            resized = true;
            lock.notifyAll();
            while (!exited && resized && readyLocked() && haveWindow) waitLocked();
        }
    }

    /** The context is lost under the thread (EGL_CONTEXT_LOST): gone now, remade before the next frame. */
    public void loseContext() {
        synchronized (lock) {
            syncPoint();
            loseContext = true;
            lock.notifyAll();
            while (!exited && loseContext) waitLocked();
        }
    }

    /** surfaceDestroyed / surfaceCreated of the view's holder (the window goes, the context may stay). */
    public void setHasSurface(boolean has) {
        synchronized (lock) {
            syncPoint();
            hasSurface = has;
            lock.notifyAll();
            while (!exited && !has && haveWindow) waitLocked();
        }
    }

    /** Lets the thread draw `count` more frames and waits until it has, as far as it can while ready. */
    public void frames(int count) {
        synchronized (lock) {
            syncPoint();
            allowFramesLocked(count);
        }
    }

    /** Runs `task` on the GL thread (after the events before it) and waits for it. */
    public void runAndWait(Runnable task) {
        final boolean[] done = {false};
        queueEvent(() -> {
            task.run();
            synchronized (lock) {
                syncPoint();
                done[0] = true;
                lock.notifyAll();
            }
        });
        synchronized (lock) {
            syncPoint();
            while (!exited && !done[0]) waitLocked();
        }
    }

    /** The window's pixels (RGBA, bottom row first), read on the GL thread; null without a window. */
    public byte[] pixels() {
        final byte[][] out = {null};
        runAndWait(() -> {
            boolean window;
            synchronized (lock) {
                syncPoint();
                window = haveWindow;
            }
            if (window) out[0] = readPixels(width, height);
        });
        return out[0];
    }

    public int contextsMade() {
        synchronized (lock) {
            syncPoint();
            return contextsMade;
        }
    }

    public boolean failed() {
        synchronized (lock) {
            syncPoint();
            return failed;
        }
    }

    /** Ends the GL thread (the view detached from its window): its context goes with it. */
    public void exit() {
        synchronized (lock) {
            syncPoint();
            exitRequested = true;
            lock.notifyAll();
        }
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private boolean readyLocked() {
        return !paused && hasSurface && !failed && !frameLoop.hasEnded();
    }

    private void allowFramesLocked(int count) {
        if (count <= 0 || !readyLocked()) return;
        long target = framesDrawn + count;
        allowedFrames += count;
        lock.notifyAll();
        while (!exited && framesDrawn < target && readyLocked()) waitLocked();
        allowedFrames = 0;
    }

    private void waitLocked() {
        try {
            lock.wait();
            syncPoint();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IllegalStateException("interrupted while waiting for the GL thread", e);
        }
    }

    private void releaseWindowLocked() {
        if (!haveWindow) return;
        dropWindow();
        haveWindow = false;
        windowAnnounced = false;
    }

    private void releaseContextLocked() {
        releaseWindowLocked();
        if (!haveContext) return;
        dropContext();
        haveContext = false;
    }

    private void run() {
        while (true) {
            Runnable event = null;
            boolean created = false;
            boolean changed = false;
            boolean draw = false;
            int w;
            int h;
            synchronized (lock) {
                syncPoint();
                while (true) {
                    if (exitRequested) {
                        releaseContextLocked();
                        syncPoint();  // the thread's last native work, for whoever comes after it
                        exited = true;
                        lock.notifyAll();
                        return;
                    }
                    if (!events.isEmpty()) {
                        event = events.remove(0);
                        break;
                    }
                    if (paused != requestPaused) {
                        paused = requestPaused;
                        lock.notifyAll();
                    }
                    if (loseContext) {
                        releaseContextLocked();
                        loseContext = false;
                        lock.notifyAll();
                    }
                    if (paused && dropsContextOnPause && haveContext) {
                        releaseContextLocked();
                        lock.notifyAll();
                    }
                    if (!hasSurface && haveWindow) {
                        releaseWindowLocked();
                        lock.notifyAll();
                    }
                    if (readyLocked() && haveWindow && resized) {
                        resized = false;
                        changed = true;
                        break;
                    }
                    if (readyLocked() && (!haveContext || !haveWindow || allowedFrames > 0)) {
                        if (!haveContext) {
                            if (!makeContext()) {
                                failed = true;
                                lock.notifyAll();
                                continue;
                            }
                            haveContext = true;
                            contextsMade++;
                            created = true;
                        }
                        if (!haveWindow) {
                            if (!makeWindow(width, height)) {
                                failed = true;
                                lock.notifyAll();
                                continue;
                            }
                            haveWindow = true;
                            changed = true;
                        }
                        if (allowedFrames > 0) {
                            allowedFrames--;
                            draw = true;
                        }
                        break;
                    }
                    waitLocked();
                }
                w = width;
                h = height;
            }
            if (event != null) {
                event.run();
                continue;
            }
            if (created) frameLoop.onSurfaceCreated();
            if (changed) frameLoop.onSurfaceChanged(w, h);
            if (draw) frameLoop.onDrawFrame();
            synchronized (lock) {
                syncPoint();
                if (draw) framesDrawn++;
                if (changed) windowAnnounced = true;
                lock.notifyAll();
            }
        }
    }
}
