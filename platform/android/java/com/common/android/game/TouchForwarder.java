package com.common.android.game;

/**
 * The pointers of motion events, as the game takes them: one pointer per
 * down and up, every pointer of a move, every pointer still down on a
 * cancel. Positions are in the view's pixels (origin top left). The arrays
 * are the caller's copies: the view copies them out of its event, which is
 * reused once its handler returns, before it hands them to the GL thread.
 */
public final class TouchForwarder {
    public void pointerDown(int id, float x, float y) {
        GameNatives.nativeTouchBegan(id, x, y);
    }

    public void pointersMoved(int[] ids, float[] xs, float[] ys) {
        GameNatives.nativeTouchesMoved(ids, xs, ys);
    }

    public void pointerUp(int id, float x, float y) {
        GameNatives.nativeTouchEnded(id, x, y);
    }

    public void cancelled(int[] ids, float[] xs, float[] ys) {
        GameNatives.nativeTouchesCancelled(ids, xs, ys);
    }
}
