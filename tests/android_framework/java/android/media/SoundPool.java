package android.media;
public class SoundPool {
    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool soundPool, int sampleId, int status);
    }
    public static class Builder {
        public Builder setMaxStreams(int maxStreams) { return this; }
        public Builder setAudioAttributes(AudioAttributes attributes) { return this; }
        public SoundPool build() { return new SoundPool(); }
    }
    public void setOnLoadCompleteListener(OnLoadCompleteListener listener) {}
    public int load(String path, int priority) { return 0; }
    public int load(android.content.res.AssetFileDescriptor afd, int priority) { return 0; }
    public int play(int soundID, float leftVolume, float rightVolume, int priority, int loop, float rate) { return 0; }
    public void stop(int streamID) {}
    public void setVolume(int streamID, float leftVolume, float rightVolume) {}
    public boolean unload(int soundID) { return true; }
    public void release() {}
}
