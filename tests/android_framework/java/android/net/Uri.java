package android.net;
public abstract class Uri implements android.os.Parcelable {
    public static Uri parse(final String text) {
        return new Uri() {
            @Override
            public String toString() { return text; }
            @Override
            public String getLastPathSegment() {
                String path = text.replaceFirst("^[a-z]+://[^/]*", "");
                String[] parts = path.split("/");
                return parts.length == 0 || parts[parts.length - 1].isEmpty() ? null : parts[parts.length - 1];
            }
        };
    }
    public abstract String getLastPathSegment();
    @Override
    public boolean equals(Object other) { return other instanceof Uri && other.toString().equals(toString()); }
    @Override
    public int hashCode() { return toString().hashCode(); }
}
