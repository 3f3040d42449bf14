package com.common.android.game;

import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaMetadataRetriever;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.os.SystemClock;
import android.util.Log;

import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.Iterator;
import java.util.List;
import java.util.Map;

/**
 * Effects through a SoundPool, music through one MediaPlayer. Asset files
 * are opened uncompressed from the APK (the build keeps .mp3, .ogg and .wav
 * stored, which aapt does by default). SoundPool plays at 0.5 .. 2 times the
 * recorded rate, so pitches outside that range are played at its ends.
 * SoundPool does not tell when a stream ends: an effect counts as sounding
 * for its file's duration at its rate (looping ones until stopped).
 */
public final class AndroidSoundPlayer implements SoundPlayer {
    private static final String TAG = "sound";
    private static final int MAX_STREAMS = 32;

    /** An effect asked to play while its sample was still loading. */
    private static final class PendingPlay {
        final int id;
        final boolean loop;
        final float pitch;
        final float pan;
        final float gain;

        PendingPlay(int id, boolean loop, float pitch, float pan, float gain) {
            this.id = id;
            this.loop = loop;
            this.pitch = pitch;
            this.pan = pan;
            this.gain = gain;
        }
    }

    /** One sounding effect: its SoundPool stream, its own gain and pan, when it ends. */
    private static final class Playing {
        final int stream;
        final float gain;
        final float pan;
        final long endsAt;  // SystemClock.uptimeMillis()

        Playing(int stream, float gain, float pan, long endsAt) {
            this.stream = stream;
            this.gain = gain;
            this.pan = pan;
            this.endsAt = endsAt;
        }
    }

    private final AssetManager assets;
    private final SoundPool pool;
    private final Map<String, Integer> samples = new HashMap<>();
    private final Map<Integer, Long> durations = new HashMap<>();  // milliseconds at rate 1
    private final Map<Integer, Boolean> loaded = new HashMap<>();
    private final Map<Integer, List<PendingPlay>> pending = new HashMap<>();
    private final Map<Integer, Playing> playing = new HashMap<>();
    private float effectsVolume = 1f;

    private MediaPlayer music;
    private String musicPath;
    private boolean musicPrepared;  // prepareAsync has finished for `music`
    private boolean musicStarted;   // a play asked for it and no stop or end came since
    private boolean musicPaused;    // the game paused it
    private boolean focusLost;      // another app holds the audio focus
    private boolean ducked;         // another app speaks briefly: the music goes on, softer
    private float musicVolume = 1f;

    /** The music's level while another app has the focus for a moment (a navigation prompt). */
    static final float DUCKED_VOLUME = 0.2f;

    public AndroidSoundPlayer(AssetManager assets) {
        this.assets = assets;
        AudioAttributes attributes = new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                .build();
        pool = new SoundPool.Builder().setMaxStreams(MAX_STREAMS).setAudioAttributes(attributes).build();
        pool.setOnLoadCompleteListener((soundPool, sample, status) -> onLoaded(sample, status == 0));
    }

    // --- music ------------------------------------------------------------
    // The game calls from its GL thread, which must never wait for a file to
    // be decoded: a track is prepared asynchronously and starts once ready
    // (the player's callbacks come on the main thread).

    @Override
    public synchronized void playMusic(String path, boolean loop) {
        if (music == null || !path.equals(musicPath)) {
            releaseMusic();
            music = openMusic(path);
            if (music == null) return;
            musicPath = path;
        } else if (musicPrepared) {
            music.seekTo(0);
        }
        music.setLooping(loop);
        musicStarted = true;
        musicPaused = false;
        applyMusic();
    }

    private MediaPlayer openMusic(String path) {
        MediaPlayer player = new MediaPlayer();
        try {
            if (path.startsWith("/")) {
                player.setDataSource(path);
            } else {
                try (AssetFileDescriptor fd = assets.openFd(path)) {
                    player.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
                }
            }
            player.setOnCompletionListener(p -> {
                synchronized (AndroidSoundPlayer.this) {
                    if (p == music && !p.isLooping()) musicStarted = false;
                }
            });
            player.setOnPreparedListener(p -> {
                synchronized (AndroidSoundPlayer.this) {
                    if (p != music) return;  // replaced or released meanwhile
                    musicPrepared = true;
                    applyMusic();
                }
            });
            player.setOnErrorListener((p, what, extra) -> {
                synchronized (AndroidSoundPlayer.this) {
                    Log.e(TAG, "music " + musicPath + " failed (" + what + ", " + extra + ")");
                    if (p == music) releaseMusic();
                }
                return true;
            });
            player.prepareAsync();
            return player;
        } catch (IOException | RuntimeException e) {
            Log.e(TAG, "cannot play music " + path + ": " + e);
            player.release();
            return null;
        }
    }

    /** Brings the player in line with what the game and the audio focus ask. */
    private void applyMusic() {
        if (music == null || !musicPrepared) return;
        float volume = ducked ? musicVolume * DUCKED_VOLUME : musicVolume;
        music.setVolume(volume, volume);
        boolean sounding = musicStarted && !musicPaused && !focusLost;
        if (sounding && !music.isPlaying()) {
            music.start();
        } else if (!sounding && music.isPlaying()) {
            music.pause();
        }
    }

    private void releaseMusic() {
        if (music != null) music.release();
        music = null;
        musicPath = null;
        musicPrepared = false;
        musicStarted = false;
        musicPaused = false;
    }

    @Override
    public synchronized void stopMusic(boolean release) {
        if (music == null) return;
        if (release) {
            releaseMusic();
            return;
        }
        // Kept prepared: the next play of the same file starts at once.
        musicStarted = false;
        applyMusic();
        if (musicPrepared) music.seekTo(0);
    }

    @Override
    public synchronized void pauseMusic() {
        musicPaused = true;
        applyMusic();
    }

    @Override
    public synchronized void resumeMusic() {
        musicPaused = false;
        applyMusic();
    }

    /** What the game asked for: a track still being prepared counts as playing. */
    @Override
    public synchronized boolean isMusicPlaying() {
        return music != null && musicStarted && !musicPaused;
    }

    @Override
    public synchronized void setMusicVolume(float volume) {
        musicVolume = volume;
        applyMusic();
    }

    /**
     * An AudioManager focus change (its AUDIOFOCUS_* value): a loss pauses the
     * music until the focus comes back, a brief loss that allows it ducks it.
     */
    public synchronized void onAudioFocusChange(int change) {
        switch (change) {
            case AudioFocus.GAIN:
                focusLost = false;
                ducked = false;
                break;
            case AudioFocus.LOSS:
            case AudioFocus.LOSS_TRANSIENT:
                focusLost = true;
                break;
            case AudioFocus.LOSS_TRANSIENT_CAN_DUCK:
                ducked = true;
                break;
            default:
                return;
        }
        applyMusic();
    }

    // --- effects ----------------------------------------------------------

    private int sampleFor(String path) {
        Integer known = samples.get(path);
        if (known != null) return known;
        int sample;
        try {
            if (path.startsWith("/")) {
                sample = pool.load(path, 1);
            } else {
                try (AssetFileDescriptor fd = assets.openFd(path)) {
                    sample = pool.load(fd, 1);
                }
            }
        } catch (IOException | RuntimeException e) {
            Log.e(TAG, "cannot load effect " + path + ": " + e);
            return 0;
        }
        if (sample == 0) return 0;
        durations.put(sample, durationOf(path));
        samples.put(path, sample);
        loaded.put(sample, Boolean.FALSE);
        return sample;
    }

    private long durationOf(String path) {
        MediaMetadataRetriever retriever = new MediaMetadataRetriever();
        try {
            if (path.startsWith("/")) {
                retriever.setDataSource(path);
            } else {
                try (AssetFileDescriptor fd = assets.openFd(path)) {
                    retriever.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
                }
            }
            String millis = retriever.extractMetadata(MediaMetadataRetriever.METADATA_KEY_DURATION);
            return millis != null ? Long.parseLong(millis) : 0L;
        } catch (IOException | RuntimeException e) {
            return 0L;
        } finally {
            try {
                retriever.release();
            } catch (IOException | RuntimeException ignored) {
                // nothing more to free
            }
        }
    }

    private synchronized void onLoaded(int sample, boolean ok) {
        loaded.put(sample, ok);
        List<PendingPlay> plays = pending.remove(sample);
        if (plays == null || !ok) return;
        for (PendingPlay play : plays) start(sample, play);
    }

    private void start(int sample, PendingPlay play) {
        float[] levels = levels(play.gain, play.pan);
        float rate = Math.max(0.5f, Math.min(2f, play.pitch));
        int stream = pool.play(sample, levels[0], levels[1], 1, play.loop ? -1 : 0, rate);
        if (stream == 0) return;
        Long millis = durations.get(sample);
        long endsAt = play.loop ? Long.MAX_VALUE
                : SystemClock.uptimeMillis() + (long) ((millis != null ? millis : 0L) / rate);
        playing.put(play.id, new Playing(stream, play.gain, play.pan, endsAt));
    }

    /** Balance, not constant power: a centred effect sounds as recorded. */
    private float[] levels(float gain, float pan) {
        float volume = effectsVolume * gain;
        float left = pan > 0f ? 1f - pan : 1f;
        float right = pan < 0f ? 1f + pan : 1f;
        return new float[] {volume * left, volume * right};
    }

    @Override
    public synchronized boolean playEffect(int id, String path, boolean loop, float pitch, float pan, float gain) {
        int sample = sampleFor(path);
        if (sample == 0) return false;
        PendingPlay play = new PendingPlay(id, loop, pitch, pan, gain);
        Boolean ready = loaded.get(sample);
        if (Boolean.TRUE.equals(ready)) {
            start(sample, play);
        } else {
            pending.computeIfAbsent(sample, s -> new ArrayList<>()).add(play);
        }
        return true;
    }

    @Override
    public synchronized void stopEffect(int id) {
        Playing effect = playing.remove(id);
        if (effect != null) {
            pool.stop(effect.stream);
            return;
        }
        for (List<PendingPlay> plays : pending.values()) {
            for (Iterator<PendingPlay> it = plays.iterator(); it.hasNext();) {
                if (it.next().id == id) it.remove();
            }
        }
    }

    @Override
    public synchronized boolean isEffectPlaying(int id) {
        Playing effect = playing.get(id);
        if (effect != null) return SystemClock.uptimeMillis() < effect.endsAt;
        for (List<PendingPlay> plays : pending.values()) {
            for (PendingPlay play : plays) {
                if (play.id == id) return true;  // starts once its sample is loaded
            }
        }
        return false;
    }

    @Override
    public synchronized void stopAllEffects() {
        for (Playing effect : playing.values()) pool.stop(effect.stream);
        playing.clear();
        pending.clear();
    }

    @Override
    public synchronized void setEffectsVolume(float volume) {
        effectsVolume = volume;
        for (Playing effect : playing.values()) {
            float[] levels = levels(effect.gain, effect.pan);
            pool.setVolume(effect.stream, levels[0], levels[1]);
        }
    }

    @Override
    public synchronized boolean preloadEffect(String path) {
        return sampleFor(path) != 0;
    }

    @Override
    public synchronized void unloadEffect(String path) {
        Integer sample = samples.remove(path);
        if (sample == null) return;
        pool.unload(sample);
        loaded.remove(sample);
        durations.remove(sample);
        pending.remove(sample);
    }

    /** The activity is going away: frees the pool and the player. */
    public synchronized void release() {
        releaseMusic();
        pool.release();
    }
}
