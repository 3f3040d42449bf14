package tintaro.frameworktest;

import android.content.res.AssetManager;
import android.media.MediaPlayer;

import com.common.android.game.AndroidSoundPlayer;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The sound player's music as the game's GL thread and the main thread's
 * callbacks drive it: a track is only ever prepared asynchronously (the GL
 * thread never waits for a decoder), starts once ready unless paused or
 * stopped meanwhile, pauses while another app holds the audio focus and
 * ducks under a brief interruption. The stand-in player throws on a call its
 * state forbids, as the real one does.
 */
public final class MusicTest {
    static final class Case {
        final String name;
        final String[] steps;
        final String[] calls;  // "player index: call", every player's in order
        final boolean playingAtEnd;

        Case(String name, String steps, String calls, boolean playingAtEnd) {
            this.name = name;
            this.steps = steps.split(", ");
            this.calls = calls.isEmpty() ? new String[0] : calls.split(", ");
            this.playingAtEnd = playingAtEnd;
        }
    }

    public static void main(String[] args) {
        final String open = "0: setDataSource, 0: prepareAsync";
        Case[] cases = {
            new Case("starts once prepared", "play a, ready 0", open + ", 0: setVolume 1.0 1.0, 0: start", true),
            new Case("nothing starts before it is prepared", "play a", open, true),
            new Case("paused while preparing", "play a, pause, ready 0", open + ", 0: setVolume 1.0 1.0", false),
            new Case("stopped while preparing, played again",
                "play a, stop, ready 0, play a",
                open + ", 0: setVolume 1.0 1.0, 0: seekTo 0, 0: setVolume 1.0 1.0, 0: start", true),
            new Case("replaced while preparing", "play a, play b, ready 0, ready 1",
                open + ", 0: release, 1: setDataSource, 1: prepareAsync, 1: setVolume 1.0 1.0, 1: start", true),
            new Case("focus lost and back", "play a, ready 0, focus -1, focus 1",
                open + ", 0: setVolume 1.0 1.0, 0: start, 0: setVolume 1.0 1.0, 0: pause, 0: setVolume 1.0 1.0, "
                    + "0: start", true),
            new Case("focus lost for a moment", "play a, ready 0, focus -2",
                open + ", 0: setVolume 1.0 1.0, 0: start, 0: setVolume 1.0 1.0, 0: pause", true),
            new Case("ducked and back", "play a, volume 0.5, ready 0, focus -3, focus 1",
                open + ", 0: setVolume 0.5 0.5, 0: start, 0: setVolume 0.1 0.1, 0: setVolume 0.5 0.5", true),
            new Case("focus lost before it was ready", "focus -1, play a, ready 0, focus 1",
                open + ", 0: setVolume 1.0 1.0, 0: setVolume 1.0 1.0, 0: start", true),
            new Case("the game's resume waits for the focus", "play a, ready 0, focus -1, pause, resume",
                open + ", 0: setVolume 1.0 1.0, 0: start, 0: setVolume 1.0 1.0, 0: pause, 0: setVolume 1.0 1.0, "
                    + "0: setVolume 1.0 1.0", true),
            new Case("a track that ends", "play a, ready 0, end 0", open + ", 0: setVolume 1.0 1.0, 0: start", false),
        };
        Checks checks = new Checks();
        for (Case c : cases) run(c, checks);
        checks.finish("MusicTest");
    }

    private static void run(Case c, Checks checks) {
        MediaPlayer.MADE.clear();
        AndroidSoundPlayer player = new AndroidSoundPlayer(new AssetManager());
        try {
            for (String step : c.steps) {
                String[] words = step.split(" ");
                switch (words[0]) {
                    case "play": player.playMusic("music/" + words[1] + ".mp3", true); break;
                    case "pause": player.pauseMusic(); break;
                    case "resume": player.resumeMusic(); break;
                    case "stop": player.stopMusic(false); break;
                    case "volume": player.setMusicVolume(Float.parseFloat(words[1])); break;
                    case "focus": player.onAudioFocusChange(Integer.parseInt(words[1])); break;
                    case "ready": MediaPlayer.MADE.get(Integer.parseInt(words[1])).finishPreparing(); break;
                    case "end":
                        MediaPlayer made = MediaPlayer.MADE.get(Integer.parseInt(words[1]));
                        made.setLooping(false);
                        made.finishPlaying();
                        break;
                    default: throw new IllegalArgumentException(step);
                }
            }
        } catch (IllegalStateException e) {
            checks.isTrue(c.name + ": " + e.getMessage(), false);
        }
        List<String> calls = new ArrayList<>();
        for (String call : callsInOrder()) calls.add(call);
        checks.equal(c.name + ": player calls", Arrays.asList(c.calls), calls);
        checks.equal(c.name + ": playing at the end", c.playingAtEnd, player.isMusicPlaying());
    }

    // The players' calls, each player's in order, players in the order made
    // (the cases never interleave two live players).
    private static List<String> callsInOrder() {
        List<String> all = new ArrayList<>();
        for (int i = 0; i < MediaPlayer.MADE.size(); ++i) {
            for (String call : MediaPlayer.MADE.get(i).calls) all.add(i + ": " + call);
        }
        return all;
    }
}
