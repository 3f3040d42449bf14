package com.common.android.game;

/**
 * What the view's renderer does on its GL thread: it forwards the surface's
 * life and every frame to the game, and tells the listener once when the
 * game has ended.
 */
public final class GameFrameLoop {
    /** Called on the GL thread, once, when the game has ended. */
    public interface Listener {
        void onGameEnded();
    }

    private final Listener listener;
    private boolean ended;

    public GameFrameLoop(Listener listener) {
        this.listener = listener;
    }

    public void onSurfaceCreated() {
        GameNatives.nativeSurfaceCreated();
    }

    public void onSurfaceChanged(int width, int height) {
        GameNatives.nativeSurfaceChanged(width, height);
    }

    public void onDrawFrame() {
        if (ended) return;
        if (!GameNatives.nativeDrawFrame()) {
            ended = true;
            listener.onGameEnded();
        }
    }

    public boolean hasEnded() {
        return ended;
    }
}
