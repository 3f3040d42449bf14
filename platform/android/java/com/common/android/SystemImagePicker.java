package com.common.android;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.ContentResolver;
import android.content.Intent;
import android.net.Uri;
import android.provider.MediaStore;
import android.util.Log;

import com.common.android.game.PageImagePicker;
import com.common.android.game.PickedImage;

import java.io.IOException;
import java.io.InputStream;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;

/**
 * The device's own picker of pictures for "My pages": the photo picker from
 * API 33, else the documents picker, else any app that gives content of the
 * type; the first the device has. The chosen content is read through the
 * activity's ContentResolver (the grant lasts while the activity lives).
 */
public final class SystemImagePicker implements PageImagePicker.Chooser {
    /** The activity result of the pick (onActivityResult's request code). */
    public static final int REQUEST_CODE = 0x7467;
    static final String TAG = "Tintaro";

    private final Activity activity;
    private final int sdk;
    private Consumer<PickedImage> answer = image -> {};

    public SystemImagePicker(Activity activity, int sdk) {
        this.activity = activity;
        this.sdk = sdk;
    }

    /** Where the picker's answer goes (null when nothing was picked), on the UI thread. */
    public void answerTo(Consumer<PickedImage> answer) {
        this.answer = answer;
    }

    /** The intents tried, in order, at this API level. */
    public static List<Intent> intents(int sdk) {
        List<Intent> intents = new ArrayList<>();
        if (sdk >= 33) intents.add(new Intent(MediaStore.ACTION_PICK_IMAGES).setType("image/*"));
        intents.add(new Intent(Intent.ACTION_OPEN_DOCUMENT).addCategory(Intent.CATEGORY_OPENABLE).setType("image/*"));
        intents.add(new Intent(Intent.ACTION_GET_CONTENT).addCategory(Intent.CATEGORY_OPENABLE).setType("image/*"));
        return intents;
    }

    @Override
    public void open() {
        activity.runOnUiThread(this::start);
    }

    private void start() {
        for (Intent intent : intents(sdk)) {
            try {
                activity.startActivityForResult(intent, REQUEST_CODE);
                return;
            } catch (ActivityNotFoundException e) {
                Log.w(TAG, "pick a page image: no app for " + intent.getAction());
            }
        }
        Log.e(TAG, "pick a page image: no app on this device picks pictures");
        answer.accept(null);
    }

    /** The activity's onActivityResult; false when the result is not the pick's. */
    public boolean onActivityResult(int requestCode, int resultCode, Intent data) {
        if (requestCode != REQUEST_CODE) return false;
        Uri uri = resultCode == Activity.RESULT_OK && data != null ? data.getData() : null;
        answer.accept(uri == null ? null : new Content(activity.getContentResolver(), uri));
        return true;
    }

    private static final class Content implements PickedImage {
        private final ContentResolver resolver;
        private final Uri uri;

        Content(ContentResolver resolver, Uri uri) {
            this.resolver = resolver;
            this.uri = uri;
        }

        @Override
        public String name() {
            String last = uri.getLastPathSegment();
            return last != null ? last : uri.toString();
        }

        @Override
        public InputStream open() throws IOException {
            InputStream in = resolver.openInputStream(uri);
            if (in == null) throw new IOException("the provider gave no stream");
            return in;
        }
    }
}
