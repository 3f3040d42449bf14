package com.common.android.game;

import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/**
 * What the activity does to the game at each step of its life, on the UI
 * thread; the game itself runs on the view's GL thread, which the
 * lifecycle reaches through queued events.
 *
 * <p>The game lives once per process, across activities: a recreated
 * activity (a configuration change the game does not handle itself, or the
 * system taking back a stopped one) hands the game its own asset reader and
 * sound player, which replace the old ones. A destroyed activity takes the
 * game's natives down only when no newer activity took them over meanwhile
 * (the destruction of an old activity may come after the creation of the
 * new one).
 */
public final class GameLifecycle {
    /** Longer than any save the game does; a stuck GL thread must not hang the pause. */
    public static final long PAUSE_WAIT_MS = 4000;

    private static GameLifecycle current;

    private final GameSurface surface;

    public GameLifecycle(GameSurface surface) {
        this.surface = surface;
    }

    /**
     * onCreate: the writable folder, the reader of the shipped files and the
     * sound player of this activity. False when the folder was refused.
     */
    public boolean onCreate(String writablePath, AssetReader assets, SoundPlayer sound) {
        synchronized (GameLifecycle.class) {
            current = this;
        }
        boolean accepted = GameNatives.nativeSetWritablePath(writablePath);
        GameNatives.nativeSetAssetReader(assets);
        GameNatives.nativeSetSoundPlayer(sound);
        return accepted;
    }

    /** onResume: the view first (its context, kept or new), then the game. */
    public void onResume() {
        surface.onResume();
        surface.queueEvent(GameNatives::nativeResume);
    }

    /**
     * onPause: the game goes to the background on the GL thread (it writes
     * the child's progress and reads back what only the context holds) before
     * the view may let its context go. False when the GL thread did not get
     * there in time.
     */
    public boolean onPause() {
        final CountDownLatch paused = new CountDownLatch(1);
        surface.queueEvent(() -> {
            GameNatives.nativePause();
            paused.countDown();
        });
        boolean reached = false;
        try {
            reached = paused.await(PAUSE_WAIT_MS, TimeUnit.MILLISECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        surface.onPause();
        return reached;
    }

    /**
     * onDestroy: true when this activity is still the one the game is bound
     * to, so that it may take the natives down; false when a newer activity
     * has taken them over.
     */
    public boolean onDestroy() {
        synchronized (GameLifecycle.class) {
            if (current != this) return false;
            current = null;
            return true;
        }
    }
}
