package com.common.android;

// Test double of the launch activity: hands the VM to the native side when
// it is created and takes it back when it is destroyed.
public class LaunchActivity {
    private static LaunchActivity current;

    static {
        String library = System.getProperty("tintaro.jni.library");
        if (library != null) System.load(library);
    }

    private native void nativeInit();
    private native void nativeFinalize();

    public static synchronized Object onCreate() {
        current = new LaunchActivity();
        current.nativeInit();
        return current;
    }

    public static synchronized void onDestroy() {
        if (current != null) current.nativeFinalize();
        current = null;
    }
}
