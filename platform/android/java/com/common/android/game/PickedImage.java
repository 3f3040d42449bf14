package com.common.android.game;

import java.io.IOException;
import java.io.InputStream;

/** A file the device's picker gave: a name for the log and its bytes, opened off the UI thread. */
public interface PickedImage {
    String name();

    InputStream open() throws IOException;
}
