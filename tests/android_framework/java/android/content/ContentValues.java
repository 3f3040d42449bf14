package android.content;
import java.util.Map;
import java.util.TreeMap;
public final class ContentValues {
    private final Map<String, Object> values = new TreeMap<>();
    public void put(String key, String value) { values.put(key, value); }
    public void put(String key, Integer value) { values.put(key, value); }
    public Object get(String key) { return values.get(key); }
    public java.util.Set<String> keySet() { return values.keySet(); }
    @Override
    public String toString() { return values.toString(); }
}
