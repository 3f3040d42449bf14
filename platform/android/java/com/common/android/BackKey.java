package com.common.android;

import android.app.Activity;
import android.os.Build;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;

/**
 * The back key or gesture always goes to the game (at home it opens the
 * exit dialog). From API 33 the activity opts in to predictive back
 * (android:enableOnBackInvokedCallback) and back arrives through the
 * dispatcher's callback, never as KEYCODE_BACK; below, the key arrives in
 * onKeyDown.
 */
final class BackKey {
    private final Runnable toGame;
    private Object callback;  // OnBackInvokedCallback while registered (a type API 33 brings)

    BackKey(Runnable toGame) {
        this.toGame = toGame;
    }

    /** True when back comes through the dispatcher: onKeyDown leaves KEYCODE_BACK alone then. */
    boolean viaDispatcher() {
        return callback != null;
    }

    void register(Activity activity) {
        if (Build.VERSION.SDK_INT < 33 || callback != null) return;
        OnBackInvokedCallback onBack = toGame::run;
        activity.getOnBackInvokedDispatcher()
                .registerOnBackInvokedCallback(OnBackInvokedDispatcher.PRIORITY_DEFAULT, onBack);
        callback = onBack;
    }

    void unregister(Activity activity) {
        if (Build.VERSION.SDK_INT < 33 || callback == null) return;
        activity.getOnBackInvokedDispatcher().unregisterOnBackInvokedCallback((OnBackInvokedCallback) callback);
        callback = null;
    }

    /** A key press below API 33 (the first of a held key only). */
    void onKey(int repeatCount) {
        if (repeatCount == 0) toGame.run();
    }
}
