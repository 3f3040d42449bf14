package com.common.android.game;

/**
 * Plays the game's sound. Paths are the asset paths the game resolved
 * (relative to the assets' root) or absolute file paths. Volumes are 0..1;
 * an effect sounds at effectsVolume * gain, and a change of the effects
 * volume applies to effects already sounding. Ids are chosen by the game
 * (never 0); a stop of an id that finished or never started does nothing.
 * Called on the game's GL thread.
 */
public interface SoundPlayer {
    void playMusic(String path, boolean loop);

    /** release = false keeps the track ready for the next play of the same file. */
    void stopMusic(boolean release);

    void pauseMusic();

    void resumeMusic();

    /** Started, not paused, not stopped and not at its end. */
    boolean isMusicPlaying();

    void setMusicVolume(float volume);

    /**
     * Starts an effect. pitch 1 plays as recorded (2 an octave up), pan -1
     * is left only, 0 centre, 1 right only. False when it cannot play.
     */
    boolean playEffect(int id, String path, boolean loop, float pitch, float pan, float gain);

    void stopEffect(int id);

    /** True from a successful start until the effect ends or is stopped. */
    boolean isEffectPlaying(int id);

    void stopAllEffects();

    void setEffectsVolume(float volume);

    /** Decodes an effect ahead of its first play; false when it cannot be read. */
    boolean preloadEffect(String path);

    void unloadEffect(String path);
}
