package com.tonvex;

// A small Java caller of the core: loads the library given as the first argument, runs a few
// natives and exits 0 when every check held.
public class Qorel {
    public interface qorel_callback {
        int run(byte[] id, int type, byte[] message, int size);
    }

    public static native int qorel_get_device_id(byte[] id, Object unused);
    public static native long qorel_new(String cfg, Object unused);
    public static native int qorel_delete(long handle);
    public static native int qorel_start(long handle, String param, byte[] id, qorel_callback cb, Object unused);
    public static native int qorel_feed(long handle, byte[] data, int size);
    public static native int qorel_cancel(long handle);
    public static native int qorel_opt(long handle, int opt, byte[] buf, int size);
    public static native int qorel_stop(long handle);
    public static native int qorel_get_last_error();
    public static native String qorel_inquire_oov(long handle, String word);

    static int failures = 0;

    static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what);
            failures++;
        }
    }

    public static void main(String[] args) {
        System.load(args[0]);
        long h = qorel_new("{\"appKey\":\"a\",\"secretKey\":\"s\",\"vendor\":{\"servers\":[],\"pingHost\":\"127.0.0.1\"},"
                + "\"cloud\":{\"server\":\"ws://127.0.0.1:9\",\"sdkCfgAddr\":\"\"}}", null);
        check(h != 0, "qorel_new gives a handle");

        byte[] buf = new byte[100];
        int n = qorel_opt(h, 1, buf, 100);
        String version = new String(buf, 0, Math.max(n, 0));
        check(version.equals("{\"version\": \"3.11.6\"}"), "qorel_opt version, got " + version);
        check(n == version.length(), "qorel_opt length");

        byte[] id = new byte[64];
        int rc = qorel_start(h, "{\"request\":{\"coreType\":\"sent.eval.ru\"},\"audio\":{\"audioType\":\"wav\"}}", id, null, null);
        check(rc == -1 && qorel_get_last_error() == 33, "start without callback refused with 33");

        check(qorel_feed(h, null, 4) == -1, "feeding a null array refused");
        check(qorel_inquire_oov(h, "слово").contains("Native functionality"), "qorel_inquire_oov");
        check(qorel_delete(h) == 0, "qorel_delete");
        System.exit(failures == 0 ? 0 : 1);
    }
}
