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
    private static RecordingSoundPlayer current;
    private static int callsAfterRelease;

    private final List<String> calls = new ArrayList<>();
    private final Set<Integer> sounding = new HashSet<>();
    private boolean musicPlaying;
    private boolean musicPaused;
    private boolean released;

    private RecordingSoundPlayer() {}

    /** The player of a new activity; the calls taken from now on are its own. */
    public static synchronized RecordingSoundPlayer newPlayer() {
        current = new RecordingSoundPlayer();
        return current;
    }

    /** The activity's onDestroy: the player's SoundPool and MediaPlayer are gone. */
    public synchronized void release() {
        released = true;
    }

    private synchronized void record(String call) {
        if (released) {
            synchronized (RecordingSoundPlayer.class) {
                callsAfterRelease++;
            }
        }
        calls.add(call);
    }

    /** The calls made to the current player since the last take. */
    public static String[] takeCalls() {
        RecordingSoundPlayer player;
        synchronized (RecordingSoundPlayer.class) {
            player = current;
        }
        synchronized (player) {
            String[] out = player.calls.toArray(new String[0]);
            player.calls.clear();
            return out;
        }
    }

    /** Calls that reached a player after its release. */
    public static synchronized int callsAfterRelease() {
        return callsAfterRelease;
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
    public synchronized void setMusicVolume(float volume) {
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
    public synchronized void setEffectsVolume(float volume) {
        record("setEffectsVolume(" + volume + ")");
    }

    @Override
    public synchronized boolean preloadEffect(String path) {
        record("preloadEffect(" + path + ")");
        return true;
    }

    @Override
    public synchronized void unloadEffect(String path) {
        record("unloadEffect(" + path + ")");
    }
}
