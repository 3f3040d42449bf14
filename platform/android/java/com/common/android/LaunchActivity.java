package com.common.android;

import android.app.Activity;
import android.content.Context;
import android.content.Intent;
import android.media.AudioManager;
import android.os.Build;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.WindowManager;

import com.common.android.game.AndroidSoundPlayer;
import com.common.android.game.AudioFocus;
import com.common.android.game.ApkAssetReader;
import com.common.android.game.GameLifecycle;
import com.common.android.game.GameNatives;
import com.common.android.game.GameView;
import com.common.android.game.PageImagePicker;
import com.common.android.jni.QVSystemFunction;

/**
 * The colouring book's one activity: a full-screen game view. Lifecycle
 * calls reach the game on the view's GL thread; the pause waits for the
 * game to have written the child's progress before the view lets its
 * context go.
 */
public class LaunchActivity extends Activity {
    private GameView view;
    private GameLifecycle lifecycle;
    private QVSystemFunction systemFunction;
    private AndroidSoundPlayer sound;
    private AudioFocus audioFocus;
    private SystemImagePicker imagePicker;
    private final BackKey back = new BackKey(() -> view.queueEvent(GameNatives::nativeBackKey));
    private volatile boolean gameEnded;

    private native void nativeInit();      // hands the VM to the native side; first of all
    private native void nativeFinalize();  // forgets it; last of all

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        GameNatives.load();
        nativeInit();
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        SystemBars.goEdgeToEdge(this);

        systemFunction = new QVSystemFunction(this);
        sound = new AndroidSoundPlayer(getAssets());
        audioFocus = new AudioFocus((AudioManager) getSystemService(Context.AUDIO_SERVICE), sound);
        view = new GameView(this, () -> {
            gameEnded = true;
            runOnUiThread(this::finish);
        });
        lifecycle = new GameLifecycle(view);
        lifecycle.onCreate(getFilesDir().getAbsolutePath(), new ApkAssetReader(getAssets()), sound);
        // "My pages": the game's request for a picture opens the system's picker.
        imagePicker = new SystemImagePicker(this, Build.VERSION.SDK_INT);
        PageImagePicker pages = new PageImagePicker(imagePicker);
        imagePicker.answerTo(pages::picked);
        GameNatives.nativeSetPagePicker(pages);
        setContentView(view);
        SystemBars.hide(this, view);
        back.register(this);
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus) SystemBars.hide(this, view);
    }

    @Override
    protected void onResume() {
        super.onResume();
        audioFocus.request();
        lifecycle.onResume();
    }

    @Override
    protected void onPause() {
        lifecycle.onPause();
        audioFocus.abandon();
        super.onPause();
    }

    @Override
    protected void onActivityResult(int requestCode, int resultCode, Intent data) {
        if (!imagePicker.onActivityResult(requestCode, resultCode, data)) {
            super.onActivityResult(requestCode, resultCode, data);
        }
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK && !back.viaDispatcher()) {
            // The game always answers the back key (at home: its exit dialog).
            back.onKey(event.getRepeatCount());
            return true;
        }
        return super.onKeyDown(keyCode, event);
    }

    @Override
    protected void onDestroy() {
        back.unregister(this);
        sound.release();
        systemFunction.destroy();  // the services stay with a newer activity's object
        if (lifecycle.onDestroy()) nativeFinalize();
        super.onDestroy();
        // The game lives once per process (one application object, its
        // Director ended): the next launch must find a fresh process. The
        // game's threads were stopped when it ended, so the exit does not
        // wait for them.
        if (gameEnded) System.exit(0);
    }
}
