package tintaro.frameworktest;

import java.util.ArrayList;
import java.util.List;
import java.util.Objects;

/** Failed checks of one run, each with the case it belongs to; the exit status tells. */
final class Checks {
    private final List<String> failures = new ArrayList<>();

    void equal(String what, Object expected, Object actual) {
        if (!Objects.equals(expected, actual)) {
            failures.add(what + ": expected <" + expected + "> but was <" + actual + ">");
        }
    }

    void isTrue(String what, boolean value) {
        if (!value) failures.add(what);
    }

    void finish(String suite) {
        for (String failure : failures) System.err.println("FAILED " + failure);
        if (!failures.isEmpty()) {
            System.err.println(suite + ": " + failures.size() + " failed checks");
            System.exit(1);
        }
        System.out.println(suite + ": passed");
    }
}
