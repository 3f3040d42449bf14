package com.common.android.game;

/**
 * The game's view as the activity uses it (GLSurfaceView's own methods): a
 * GL thread that runs queued events and frames, paused and resumed by the
 * activity. Every method is called on the UI thread.
 */
public interface GameSurface {
    /** Runs {@code event} on the GL thread, after the events queued before it (also while paused). */
    void queueEvent(Runnable event);

    /** Stops the frames once the GL thread has seen it; the context may go with it. */
    void onPause();

    /** Starts the frames again, on a new context where the old one went. */
    void onResume();
}
