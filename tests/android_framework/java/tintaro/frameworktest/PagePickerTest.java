package tintaro.frameworktest;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.ContentResolver;
import android.content.Intent;
import android.net.Uri;
import android.provider.MediaStore;

import com.common.android.SystemImagePicker;
import com.common.android.game.PickedImage;

import java.io.ByteArrayInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * The system picker behind "My pages" at the device levels the game meets:
 * which picker is asked for (the photo picker, the documents picker, any
 * app giving images), what comes back from the activity result, and the
 * picked content read through the activity's resolver.
 */
public final class PagePickerTest {
    private static final String PICK = MediaStore.ACTION_PICK_IMAGES;
    private static final String OPEN = Intent.ACTION_OPEN_DOCUMENT;
    private static final String GET = Intent.ACTION_GET_CONTENT;
    private static final byte[] PNG = {(byte) 0x89, 'P', 'N', 'G', 13, 10, 26, 10, 1, 2, 3};

    /** A device with some picking apps; every pick it is asked for is kept. */
    static final class Device extends Activity {
        final Set<String> apps;
        final List<Intent> started = new ArrayList<>();
        final List<Integer> codes = new ArrayList<>();
        final ContentResolver resolver = new ContentResolver() {
            @Override
            public InputStream openInputStream(Uri uri) throws FileNotFoundException {
                String text = uri.toString();
                if (text.endsWith("/gone")) throw new FileNotFoundException("No content provider: " + text);
                if (text.endsWith("/empty")) return null;
                return new ByteArrayInputStream(PNG);
            }
        };

        Device(String... apps) {
            this.apps = new HashSet<>(Arrays.asList(apps));
        }

        @Override
        public void startActivityForResult(Intent intent, int requestCode) {
            if (!apps.contains(intent.getAction())) throw new ActivityNotFoundException();
            started.add(intent);
            codes.add(requestCode);
        }

        @Override
        public ContentResolver getContentResolver() {
            return resolver;
        }
    }

    static final class Answers {
        final List<PickedImage> got = new ArrayList<>();
        int calls;

        void accept(PickedImage image) {
            ++calls;
            got.add(image);
        }
    }

    public static void main(String[] args) throws IOException {
        Checks checks = new Checks();
        opening(checks);
        results(checks);
        checks.finish("PagePickerTest");
    }

    private static void opening(Checks checks) {
        Object[][] cases = {
            // name, API level, the device's apps, the action started (null: none)
            {"API 35", 35, new String[] {PICK, OPEN, GET}, PICK},
            {"API 33", 33, new String[] {PICK, OPEN, GET}, PICK},
            {"API 32", 32, new String[] {PICK, OPEN, GET}, OPEN},
            {"API 21", 21, new String[] {OPEN, GET}, OPEN},
            {"API 35 without the photo picker", 35, new String[] {OPEN, GET}, OPEN},
            {"API 30 with only a gallery app", 30, new String[] {GET}, GET},
            {"API 35 with nothing that picks", 35, new String[] {}, null},
        };
        for (Object[] c : cases) {
            String n = c[0] + ": ";
            Device device = new Device((String[]) c[2]);
            SystemImagePicker picker = new SystemImagePicker(device, (Integer) c[1]);
            Answers answers = new Answers();
            picker.answerTo(answers::accept);
            picker.open();
            String expected = (String) c[3];
            if (expected == null) {
                checks.equal(n + "nothing started", 0, device.started.size());
                checks.equal(n + "answered: nothing picked", Collections.singletonList(null), answers.got);
                continue;
            }
            checks.equal(n + "one picker started", 1, device.started.size());
            if (device.started.isEmpty()) continue;
            Intent intent = device.started.get(0);
            checks.equal(n + "the picker", expected, intent.getAction());
            checks.equal(n + "pictures only", "image/*", intent.getType());
            checks.equal(n + "openable content", expected.equals(PICK) ? null
                    : Collections.singleton(Intent.CATEGORY_OPENABLE), intent.getCategories());
            checks.equal(n + "its request code", SystemImagePicker.REQUEST_CODE, device.codes.get(0));
            checks.equal(n + "no answer before the result", 0, answers.calls);
        }
    }

    private static void results(Checks checks) throws IOException {
        Device device = new Device(PICK, OPEN, GET);
        SystemImagePicker picker = new SystemImagePicker(device, 35);
        Answers answers = new Answers();
        picker.answerTo(answers::accept);
        final int ok = Activity.RESULT_OK;
        final int code = SystemImagePicker.REQUEST_CODE;
        Uri picked = Uri.parse("content://media/picker/0/com.android.providers.media.photopicker/media/1000042");

        checks.isTrue("another request's result is not the pick's",
                !picker.onActivityResult(code + 1, ok, new Intent().setData(picked)));
        checks.equal("another request's result answers nothing", 0, answers.calls);

        Object[][] empty = {
            {"cancelled", Activity.RESULT_CANCELED, new Intent().setData(picked)},
            {"no intent", ok, null},
            {"an intent without content", ok, new Intent()},
        };
        for (Object[] c : empty) {
            answers.got.clear();
            checks.isTrue(c[0] + ": the pick's result", picker.onActivityResult(code, (Integer) c[1], (Intent) c[2]));
            checks.equal(c[0] + ": nothing picked", Collections.singletonList(null), answers.got);
        }

        answers.got.clear();
        picker.onActivityResult(code, ok, new Intent().setData(picked));
        PickedImage image = answers.got.isEmpty() ? null : answers.got.get(0);
        checks.isTrue("a picked picture is answered", image != null);
        if (image != null) {
            checks.equal("its name", "1000042", image.name());
            try (InputStream in = image.open()) {
                checks.isTrue("its bytes through the resolver", Arrays.equals(PNG, in.readAllBytes()));
            }
        }

        String[][] unreadable = {{"content://gone.provider/gone", "No content provider"},
                                 {"content://quiet.provider/empty", "no stream"}};
        for (String[] c : unreadable) {
            answers.got.clear();
            picker.onActivityResult(code, ok, new Intent().setData(Uri.parse(c[0])));
            PickedImage gone = answers.got.get(0);
            try {
                gone.open().close();
                checks.isTrue(c[0] + ": opening fails", false);
            } catch (IOException e) {
                checks.isTrue(c[0] + ": says why (" + e.getMessage() + ")", e.getMessage().contains(c[1]));
            }
        }
    }
}
