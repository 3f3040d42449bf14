package com.common.android.jni;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.content.res.Configuration;
import android.content.Context;
import android.net.ConnectivityManager;
import android.net.NetworkInfo;
import android.net.Uri;
import android.os.Build;
import android.widget.Toast;

import androidx.core.content.FileProvider;

import java.io.File;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * The device services the game calls through its bridge. The native side
 * looks every method up by name and signature when nativeInit runs: keep
 * them as they are. Calls come from the game's threads; anything that
 * touches the interface is posted to the UI thread.
 */
public class QVSystemFunction {
    private static final String STORE = "market://details?id=";
    private static final String STORE_WEB = "https://play.google.com/store/apps/details?id=";
    private static final String SUPPORT_ADDRESS = "support@tintaro.invalid";

    private final Activity activity;
    private final GallerySaver gallery;
    /** Copies a saved picture into the gallery away from the game's thread. */
    private final ExecutorService galleryWriter = Executors.newSingleThreadExecutor();

    private native void nativeInit();
    private native void nativeDestroy();

    public QVSystemFunction(Activity activity) {
        this.activity = activity;
        this.gallery = new GallerySaver(activity, Build.VERSION.SDK_INT);
        nativeInit();
    }

    /** Releases the native side's references to this object. */
    public void destroy() {
        nativeDestroy();
        galleryWriter.shutdown();
    }

    private void onUi(Runnable action) {
        activity.runOnUiThread(action);
    }

    private void start(Intent intent) {
        onUi(() -> {
            try {
                activity.startActivity(intent);
            } catch (ActivityNotFoundException e) {
                Toast.makeText(activity, "No app can do that here", Toast.LENGTH_SHORT).show();
            }
        });
    }

    private Intent mail(String subject, String body) {
        Intent intent = new Intent(Intent.ACTION_SEND);
        intent.setType("message/rfc822");
        intent.putExtra(Intent.EXTRA_SUBJECT, subject);
        intent.putExtra(Intent.EXTRA_TEXT, body);
        return intent;
    }

    public void sendMailByIntent(String subject, String body) {
        start(Intent.createChooser(mail(subject, body), null));
    }

    public void popAlertDialog(String message) {
        onUi(() -> new AlertDialog.Builder(activity).setMessage(message)
                .setPositiveButton(android.R.string.ok, null).show());
    }

    public void makeToast(String message) {
        onUi(() -> Toast.makeText(activity, message, Toast.LENGTH_SHORT).show());
    }

    public void showMoreGame() {
        start(new Intent(Intent.ACTION_VIEW, Uri.parse("market://search?q=pub:Tintaro")));
    }

    public void go2MarketDetail(String packageName) {
        Intent intent = new Intent(Intent.ACTION_VIEW, Uri.parse(STORE + packageName));
        if (intent.resolveActivity(activity.getPackageManager()) == null) {
            intent = new Intent(Intent.ACTION_VIEW, Uri.parse(STORE_WEB + packageName));
        }
        start(intent);
    }

    public void rateUs() {
        go2MarketDetail(activity.getPackageName());
    }

    public void contactUs() {
        Intent intent = new Intent(Intent.ACTION_SENDTO, Uri.parse("mailto:" + SUPPORT_ADDRESS));
        start(intent);
    }

    public void sendEmailAndAssetPic(String subject, String body, String assetPath) {
        // An asset has no file of its own: it goes out as text only.
        sendMailByIntent(subject, body);
    }

    public void sendEmailAndFilePic(String subject, String body, String filePath) {
        Intent intent = mail(subject, body);
        intent.setType("image/*");
        // A file: URI may not leave the app (API 24+); the provider of the
        // manifest grants the mail app this one file.
        Uri picture = FileProvider.getUriForFile(activity, activity.getPackageName() + ".files", new File(filePath));
        intent.putExtra(Intent.EXTRA_STREAM, picture);
        intent.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
        start(Intent.createChooser(intent, null));
    }

    /** Where the game writes a picture for the gallery (see GallerySaver). */
    public String getSdCardPath() {
        return gallery.storagePath();
    }

    public boolean checkNetworkAvailable() {
        ConnectivityManager connectivity =
                (ConnectivityManager) activity.getSystemService(Context.CONNECTIVITY_SERVICE);
        if (connectivity == null) return false;
        NetworkInfo network = connectivity.getActiveNetworkInfo();  // API 21 has nothing newer
        return network != null && network.isConnected();
    }

    public boolean isTabletAvailable() {
        int size = activity.getResources().getConfiguration().screenLayout
                & Configuration.SCREENLAYOUT_SIZE_MASK;
        return size >= Configuration.SCREENLAYOUT_SIZE_LARGE;
    }

    public float densityScale() {
        return activity.getResources().getDisplayMetrics().density;
    }

    public void endSession() {
        onUi(activity::finish);
    }

    /**
     * Puts the picture just written into the gallery. The game has told the
     * child whether its write succeeded (and asks for this either way); a
     * picture written that the gallery then refuses is told as a failure too.
     */
    public void refreshDCIM(String path) {
        galleryWriter.execute(() -> {
            if (path != null && new File(path).isFile() && !gallery.publish(path)) makeToast("Save failed!");
        });
    }
}
