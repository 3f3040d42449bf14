package com.common.android.game;

import java.io.ByteArrayOutputStream;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.ConnectException;
import java.net.HttpURLConnection;
import java.net.MalformedURLException;
import java.net.SocketTimeoutException;
import java.net.URL;
import java.net.URLConnection;
import java.net.UnknownHostException;
import java.security.GeneralSecurityException;
import java.security.KeyStore;
import java.security.cert.Certificate;
import java.security.cert.CertificateFactory;
import java.util.Locale;
import java.util.Timer;
import java.util.TimerTask;

import javax.net.ssl.HttpsURLConnection;
import javax.net.ssl.SSLContext;
import javax.net.ssl.SSLException;
import javax.net.ssl.TrustManagerFactory;

/**
 * One GET of the game's HTTP client over the platform's own stack, run on
 * the native HTTP worker's thread (which blocks in {@link #run}). The rules
 * are the desktop transport's: only http and https, TLS peers and host names
 * verified, a connect and a total time-out (the total covers every redirect),
 * a body limit (a larger body fails, announced or not), and at most five
 * redirects, each only to the same scheme, host and port.
 *
 * <p>{@link #cancel} may be called from any other thread: the transfer ends
 * at once and its result is not wanted.
 */
public final class UrlConnectionFetch {
    static final int MAX_REDIRECTS = 5;

    /** One thread for every fetch's total time-out (a daemon: it never holds up an exit). */
    private static final Timer DEADLINES = new Timer("HttpDeadlines", true);

    private final String url;
    private final String[] headers;  // "Name: value"
    private final String userAgent;
    private final int connectTimeoutMs;
    private final int totalTimeoutMs;
    private final long maxBodySize;
    private final String caFile;     // "" for the system's certificates

    // The result, read by the native side once run() has returned.
    /** The HTTP status of the last answer, 0 when none arrived. */
    public int code;
    /** The body as received (whatever arrived before a failure, never above the limit). */
    public byte[] body = new byte[0];
    /** Why the fetch failed; null when it succeeded. */
    public String error;

    private volatile boolean cancelled;
    private volatile boolean timedOut;
    private volatile HttpURLConnection connection;
    private volatile InputStream stream;

    public UrlConnectionFetch(String url, String[] headers, String userAgent, int connectTimeoutMs,
            int totalTimeoutMs, long maxBodySize, String caFile) {
        this.url = url == null ? "" : url;
        this.headers = headers == null ? new String[0] : headers;
        this.userAgent = userAgent == null ? "" : userAgent;
        this.connectTimeoutMs = connectTimeoutMs;
        this.totalTimeoutMs = totalTimeoutMs;
        this.maxBodySize = maxBodySize;
        this.caFile = caFile == null ? "" : caFile;
    }

    /** Blocks until the fetch has succeeded or failed; true on success. */
    public boolean run() {
        final long started = System.nanoTime();
        TimerTask deadline = new TimerTask() {
            @Override
            public void run() {
                timedOut = true;
                abort();
            }
        };
        DEADLINES.schedule(deadline, Math.max(1, totalTimeoutMs));
        try {
            error = fetchFollowingRedirects(started);
        } catch (IOException | RuntimeException e) {
            error = describe(e, started);
        } finally {
            deadline.cancel();
            if (error == null && !cancelled && !timedOut) {
                release();
            } else {
                closeQuietly();
            }
        }
        if (error == null && (code < 200 || code > 299)) error = "HTTP status " + code;
        return error == null;
    }

    /** Any thread: ends the transfer (run() returns soon with a failure). */
    public void cancel() {
        cancelled = true;
        abort();
    }

    private String fetchFollowingRedirects(long started) throws IOException {
        URL current = parse(url);
        if (current == null) return "not an http or https address: \"" + url + "\"";
        SSLContext trust = caFile.isEmpty() ? null : trustOnly(caFile);
        for (int redirects = 0;; ++redirects) {
            int left = totalTimeoutMs - millisSince(started);
            if (left <= 0) return redirects > 0 ? "timed out following redirects" : timedOutText(started);
            HttpURLConnection c = open(current, trust, left);
            code = c.getResponseCode();
            String location = isRedirect(code) ? c.getHeaderField("Location") : null;
            if (location == null) return readBody(c);
            closeQuietly();
            URL next;
            try {
                next = new URL(current, location);
            } catch (MalformedURLException e) {
                return "redirect to " + location + " refused: not an address";
            }
            if (!sameOrigin(current, next)) {
                return "redirect to " + next + " refused: only the same scheme, host and port are followed";
            }
            if (redirects >= MAX_REDIRECTS) return "more than " + MAX_REDIRECTS + " redirects";
            current = next;
        }
    }

    private HttpURLConnection open(URL address, SSLContext trust, int leftMs) throws IOException {
        URLConnection opened = address.openConnection();
        if (!(opened instanceof HttpURLConnection)) throw new IOException("not an http connection");
        HttpURLConnection c = (HttpURLConnection) opened;
        if (trust != null && c instanceof HttpsURLConnection) {
            ((HttpsURLConnection) c).setSSLSocketFactory(trust.getSocketFactory());
        }
        c.setInstanceFollowRedirects(false);
        c.setUseCaches(false);
        c.setConnectTimeout(Math.max(1, Math.min(connectTimeoutMs, leftMs)));
        c.setReadTimeout(Math.max(1, leftMs));
        c.setRequestMethod("GET");
        if (!userAgent.isEmpty()) c.setRequestProperty("User-Agent", userAgent);
        for (String line : headers) {
            int colon = line == null ? -1 : line.indexOf(':');
            if (colon > 0) c.setRequestProperty(line.substring(0, colon).trim(), line.substring(colon + 1).trim());
        }
        connection = c;
        if (cancelled || timedOut) throw new IOException("cancelled");
        return c;
    }

    // A body the server announces as too large is refused before any of it is read.
    private String readBody(HttpURLConnection c) throws IOException {
        String tooLarge = "body larger than " + maxBodySize + " bytes";
        if (c.getContentLengthLong() > maxBodySize) return tooLarge;
        InputStream in = code >= 400 ? c.getErrorStream() : c.getInputStream();
        if (in == null) return null;
        stream = in;
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] buffer = new byte[16384];
        long total = 0;
        try {
            for (int n; (n = in.read(buffer)) != -1;) {
                if (total + n > maxBodySize) {
                    out.write(buffer, 0, (int) (maxBodySize - total));
                    return tooLarge;
                }
                out.write(buffer, 0, n);
                total += n;
            }
        } finally {
            body = out.toByteArray();
        }
        return null;
    }

    private static URL parse(String address) {
        try {
            URL parsed = new URL(address);
            String scheme = parsed.getProtocol().toLowerCase(Locale.ROOT);
            if (!scheme.equals("http") && !scheme.equals("https")) return null;
            if (parsed.getHost() == null || parsed.getHost().isEmpty()) return null;
            return parsed;
        } catch (MalformedURLException e) {
            return null;
        }
    }

    /** Whether two addresses have one scheme, host and port; false when either cannot be read. */
    public static boolean isSameOrigin(String a, String b) {
        try {
            return sameOrigin(new URL(a), new URL(b));
        } catch (MalformedURLException e) {
            return false;
        }
    }

    static boolean sameOrigin(URL a, URL b) {
        if (a.getHost() == null || a.getHost().isEmpty()) return false;
        int portA = a.getPort() == -1 ? a.getDefaultPort() : a.getPort();
        int portB = b.getPort() == -1 ? b.getDefaultPort() : b.getPort();
        return a.getProtocol().equalsIgnoreCase(b.getProtocol()) && a.getHost().equalsIgnoreCase(b.getHost())
                && portA == portB;
    }

    static boolean isRedirect(int status) {
        return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    }

    /** An https trust of just the certificates in one PEM file (the system's are not asked). */
    private static SSLContext trustOnly(String pemFile) throws IOException {
        try (InputStream in = new FileInputStream(pemFile)) {
            KeyStore store = KeyStore.getInstance(KeyStore.getDefaultType());
            store.load(null, null);
            int i = 0;
            for (Certificate certificate : CertificateFactory.getInstance("X.509").generateCertificates(in)) {
                store.setCertificateEntry("ca" + i++, certificate);
            }
            if (i == 0) throw new IOException("no certificate in " + pemFile);
            TrustManagerFactory factory = TrustManagerFactory.getInstance(TrustManagerFactory.getDefaultAlgorithm());
            factory.init(store);
            SSLContext context = SSLContext.getInstance("TLS");
            context.init(null, factory.getTrustManagers(), null);
            return context;
        } catch (GeneralSecurityException e) {
            throw new IOException("the certificates of " + pemFile + " cannot be used: " + e.getMessage(), e);
        }
    }

    private String describe(Exception e, long started) {
        if (timedOut || e instanceof SocketTimeoutException) return timedOutText(started);
        if (cancelled) return "cancelled";
        if (e instanceof SSLException) return "TLS: the server's certificate or name is not trusted: " + e.getMessage();
        if (e instanceof UnknownHostException) return "cannot resolve the host name " + e.getMessage();
        if (e instanceof ConnectException) return "cannot connect: " + e.getMessage();
        String message = e.getMessage();
        return e.getClass().getSimpleName() + (message == null ? "" : ": " + message);
    }

    private String timedOutText(long started) {
        return "timed out after " + millisSince(started) + " milliseconds (limit " + totalTimeoutMs + ")";
    }

    private static int millisSince(long startedNanos) {
        return (int) ((System.nanoTime() - startedNanos) / 1000000L);
    }

    // The connection goes first: closing the body's stream first could wait
    // to read what is left of it, for the connection's next use.
    private void abort() {
        try {
            HttpURLConnection c = connection;
            if (c != null) c.disconnect();
            InputStream in = stream;
            if (in != null) in.close();
        } catch (IOException | RuntimeException ignored) {
            // Already closed or broken: the transfer is ending either way (and
            // the deadline thread must live on for the other fetches).
        }
    }

    // A body read to its end: closing its stream hands the connection back
    // for the next request to the same server (the logos after the catalog).
    private void release() {
        try {
            InputStream in = stream;
            if (in != null) in.close();
        } catch (IOException | RuntimeException ignored) {
            // A connection that cannot be handed back is simply not reused.
        }
        stream = null;
        connection = null;
    }

    private void closeQuietly() {
        abort();
        stream = null;
        connection = null;
    }
}
