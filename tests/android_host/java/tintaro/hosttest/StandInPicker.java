package tintaro.hosttest;

import com.common.android.game.PageImagePicker;
import com.common.android.game.PickedImage;

import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * The system picker as the host test plays it. The game's request (on the
 * GL thread) is counted; the test, as the picker activity's result on the
 * UI thread, answers with content whose stream is a real file, with
 * nothing (the picker cancelled), or with content that cannot be opened or
 * breaks off while it is read.
 */
public final class StandInPicker implements PageImagePicker.Chooser {
    private final AtomicInteger opened = new AtomicInteger();
    private PageImagePicker answers;

    void answerTo(PageImagePicker answers) {
        this.answers = answers;
    }

    @Override
    public void open() {
        opened.incrementAndGet();
    }

    int opened() {
        return opened.get();
    }

    /** The picked content is the file at {@code path}, named as a content URI's last segment. */
    void pickFile(String path, String name) {
        answers.picked(new PickedImage() {
            @Override
            public String name() {
                return name;
            }

            @Override
            public InputStream open() throws IOException {
                return new FileInputStream(path);
            }
        });
    }

    void pickNothing() {
        answers.picked(null);
    }

    /** Content that never ends (a stream of zeros), read in the chunks the reader asks for. */
    void pickEndless(String name) {
        answers.picked(new PickedImage() {
            @Override
            public String name() {
                return name;
            }

            @Override
            public InputStream open() {
                return new InputStream() {
                    @Override
                    public int read() {
                        return 0;
                    }

                    @Override
                    public int read(byte[] into, int at, int count) {
                        return count;
                    }
                };
            }
        });
    }

    /** Content whose provider is gone ({@code atByte} < 0), or whose stream breaks after that many bytes. */
    void pickUnreadable(String name, int atByte, String why) {
        answers.picked(new PickedImage() {
            @Override
            public String name() {
                return name;
            }

            @Override
            public InputStream open() throws IOException {
                if (atByte < 0) throw new FileNotFoundException(why);
                return new InputStream() {
                    private int read;

                    @Override
                    public int read() throws IOException {
                        if (read >= atByte) throw new IOException(why);
                        ++read;
                        return 0x42;
                    }
                };
            }
        });
    }
}
