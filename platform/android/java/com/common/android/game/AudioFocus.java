package com.common.android.game;

import android.media.AudioAttributes;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.os.Build;

/**
 * The game's claim on the audio focus while it is in the foreground: asked
 * for on resume, given up on pause. Changes go to the sound player, which
 * pauses the music on a loss and ducks it on a brief loss that allows it.
 */
public final class AudioFocus {
    // AudioManager's values, named here for the player's switch.
    static final int GAIN = AudioManager.AUDIOFOCUS_GAIN;
    static final int LOSS = AudioManager.AUDIOFOCUS_LOSS;
    static final int LOSS_TRANSIENT = AudioManager.AUDIOFOCUS_LOSS_TRANSIENT;
    static final int LOSS_TRANSIENT_CAN_DUCK = AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK;

    private final AudioManager audio;
    private final AudioManager.OnAudioFocusChangeListener listener;
    private final AudioFocusRequest request;  // API 26+

    public AudioFocus(AudioManager audio, AndroidSoundPlayer player) {
        this.audio = audio;
        this.listener = player::onAudioFocusChange;
        if (Build.VERSION.SDK_INT >= 26) {
            AudioAttributes attributes = new AudioAttributes.Builder()
                    .setUsage(AudioAttributes.USAGE_GAME)
                    .setContentType(AudioAttributes.CONTENT_TYPE_MUSIC)
                    .build();
            // The player ducks itself (the system would duck it too, but
            // could not tell a duck from a pause on its own).
            request = new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                    .setAudioAttributes(attributes)
                    .setWillPauseWhenDucked(false)
                    .setOnAudioFocusChangeListener(listener)
                    .build();
        } else {
            request = null;
        }
    }

    /** Claims the focus; granted, the music may sound again. */
    @SuppressWarnings("deprecation")  // the listener form is all API 21 to 25 have
    public void request() {
        if (audio == null) return;
        int result = request != null ? audio.requestAudioFocus(request)
                : audio.requestAudioFocus(listener, AudioManager.STREAM_MUSIC, AudioManager.AUDIOFOCUS_GAIN);
        if (result == AudioManager.AUDIOFOCUS_REQUEST_GRANTED) listener.onAudioFocusChange(GAIN);
    }

    @SuppressWarnings("deprecation")
    public void abandon() {
        if (audio == null) return;
        if (request != null) {
            audio.abandonAudioFocusRequest(request);
        } else {
            audio.abandonAudioFocus(listener);
        }
    }
}
