package android.media;
import java.io.FileDescriptor;
import java.util.ArrayList;
import java.util.List;
/**
 * Records what the player is asked, with the state rules of the real one
 * that matter here: start, pause and seekTo before prepared are errors, and
 * prepare() (the synchronous one) is recorded so a test can forbid it.
 */
public class MediaPlayer {
    public interface OnCompletionListener { void onCompletion(MediaPlayer mp); }
    public interface OnPreparedListener { void onPrepared(MediaPlayer mp); }
    public interface OnErrorListener { boolean onError(MediaPlayer mp, int what, int extra); }

    /** Every player made, in order. */
    public static final List<MediaPlayer> MADE = new ArrayList<>();
    public final List<String> calls = new ArrayList<>();
    private OnPreparedListener prepared;
    private OnCompletionListener completion;
    private boolean isPrepared;
    private boolean playing;
    private boolean looping;
    private boolean released;

    public MediaPlayer() { MADE.add(this); }
    private void need(boolean ok, String call) {
        if (!ok) throw new IllegalStateException(call + " in the wrong state");
    }
    public void setDataSource(String path) { calls.add("setDataSource"); }
    public void setDataSource(FileDescriptor fd, long offset, long length) { calls.add("setDataSource"); }
    public void setOnCompletionListener(OnCompletionListener l) { completion = l; }
    public void setOnPreparedListener(OnPreparedListener l) { prepared = l; }
    public void setOnErrorListener(OnErrorListener l) {}
    public void prepare() { calls.add("prepare"); isPrepared = true; }
    public void prepareAsync() { calls.add("prepareAsync"); }
    public void start() { need(isPrepared && !released, "start"); calls.add("start"); playing = true; }
    public void pause() { need(isPrepared && !released, "pause"); calls.add("pause"); playing = false; }
    public void seekTo(int ms) { need(isPrepared && !released, "seekTo"); calls.add("seekTo " + ms); }
    public void setVolume(float left, float right) { calls.add("setVolume " + left + " " + right); }
    public void setLooping(boolean l) { looping = l; }
    public boolean isLooping() { return looping; }
    public boolean isPlaying() { return playing; }
    public void release() { calls.add("release"); released = true; playing = false; }
    /** The test plays the framework: preparation finished (on the main thread, on a device). */
    public void finishPreparing() { isPrepared = true; if (prepared != null) prepared.onPrepared(this); }
    public void finishPlaying() { playing = false; if (completion != null) completion.onCompletion(this); }
}
