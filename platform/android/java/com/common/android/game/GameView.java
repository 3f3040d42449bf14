package com.common.android.game;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The game's surface: GL ES 2.0, RGBA 8888, no depth buffer, an 8-bit
 * stencil (the clipping nodes' masks). Its renderer runs the game on the GL
 * thread; touches are copied out of their events and queued to that thread,
 * so the game sees them between two frames, in order.
 */
public final class GameView extends GLSurfaceView implements GameSurface {
    private final GameFrameLoop frameLoop;
    private final TouchForwarder touches = new TouchForwarder();

    public GameView(Context context, GameFrameLoop.Listener listener) {
        super(context);
        frameLoop = new GameFrameLoop(listener);
        setEGLContextClientVersion(2);
        setEGLConfigChooser(8, 8, 8, 8, 0, 8);
        // Keep the context over a pause where the device allows it; where it
        // does not, the game rebuilds its GL objects in onSurfaceCreated.
        setPreserveEGLContextOnPause(true);
        setRenderer(new Renderer() {
            @Override
            public void onSurfaceCreated(GL10 unused, EGLConfig config) {
                frameLoop.onSurfaceCreated();
            }

            @Override
            public void onSurfaceChanged(GL10 unused, int width, int height) {
                frameLoop.onSurfaceChanged(width, height);
            }

            @Override
            public void onDrawFrame(GL10 unused) {
                frameLoop.onDrawFrame();
            }
        });
        setRenderMode(RENDERMODE_CONTINUOUSLY);
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int action = event.getActionMasked();
        switch (action) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN: {
                final int index = event.getActionIndex();
                final int id = event.getPointerId(index);
                final float x = event.getX(index);
                final float y = event.getY(index);
                queueEvent(() -> touches.pointerDown(id, x, y));
                return true;
            }
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP: {
                final int index = event.getActionIndex();
                final int id = event.getPointerId(index);
                final float x = event.getX(index);
                final float y = event.getY(index);
                queueEvent(() -> touches.pointerUp(id, x, y));
                return true;
            }
            case MotionEvent.ACTION_MOVE:
            case MotionEvent.ACTION_CANCEL: {
                final int count = event.getPointerCount();
                final int[] ids = new int[count];
                final float[] xs = new float[count];
                final float[] ys = new float[count];
                for (int i = 0; i < count; i++) {
                    ids[i] = event.getPointerId(i);
                    xs[i] = event.getX(i);
                    ys[i] = event.getY(i);
                }
                if (action == MotionEvent.ACTION_MOVE) {
                    queueEvent(() -> touches.pointersMoved(ids, xs, ys));
                } else {
                    queueEvent(() -> touches.cancelled(ids, xs, ys));
                }
                return true;
            }
            default:
                return super.onTouchEvent(event);
        }
    }
}
