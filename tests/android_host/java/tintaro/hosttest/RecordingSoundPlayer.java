package tintaro.hosttest;

import com.common.android.game.SoundPlayer;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * Records every call of the game's sound, as "method(args)", and keeps the
 * music's state; an effect sounds until it is stopped (no durations here).
 */
public final class RecordingSoundPlayer implements SoundPlayer {
    public static final RecordingSoundPlayer INSTANCE = new RecordingSoundPlayer();

    private final List<String> calls = new ArrayList<>();
    private final Set<Integer> sounding = new HashSet<>();
    private boolean musicPlaying;
    private boolean musicPaused;

    private synchronized void record(String call) {
        calls.add(call);
    }

    /** The calls since the last take. */
    public static synchronized String[] takeCalls() {
        String[] out = INSTANCE.calls.toArray(new String[0]);
        INSTANCE.calls.clear();
        return out;
    }

    @Override
    public synchronized void playMusic(String path, boolean loop) {
        record("playMusic(" + path + ", " + loop + ")");
        musicPlaying = true;
        musicPaused = false;
    }

    @Override
    public synchronized void stopMusic(boolean release) {
        record("stopMusic(" + release + ")");
        musicPlaying = false;
    }

    @Override
    public synchronized void pauseMusic() {
        record("pauseMusic()");
        musicPaused = true;
    }

    @Override
    public synchronized void resumeMusic() {
        record("resumeMusic()");
        musicPaused = false;
    }

    @Override
    public synchronized boolean isMusicPlaying() {
        return musicPlaying && !musicPaused;
    }

    @Override
    public void setMusicVolume(float volume) {
        record("setMusicVolume(" + volume + ")");
    }

    @Override
    public synchronized boolean playEffect(int id, String path, boolean loop, float pitch, float pan, float gain) {
        sounding.add(id);
        record("playEffect(" + id + ", " + path + ", " + loop + ", " + pitch + ", " + pan + ", " + gain + ")");
        return true;
    }

    @Override
    public synchronized void stopEffect(int id) {
        sounding.remove(id);
        record("stopEffect(" + id + ")");
    }

    @Override
    public synchronized boolean isEffectPlaying(int id) {
        return sounding.contains(id);
    }

    @Override
    public synchronized void stopAllEffects() {
        sounding.clear();
        record("stopAllEffects()");
    }

    @Override
    public void setEffectsVolume(float volume) {
        record("setEffectsVolume(" + volume + ")");
    }

    @Override
    public boolean preloadEffect(String path) {
        record("preloadEffect(" + path + ")");
        return true;
    }

    @Override
    public void unloadEffect(String path) {
        record("unloadEffect(" + path + ")");
    }
}
