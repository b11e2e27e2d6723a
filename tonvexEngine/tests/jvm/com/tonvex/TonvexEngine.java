package com.tonvex;

import java.io.FileOutputStream;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

// A small Java caller of the engine: loads the library given as the first argument, records the
// WAV file it writes to the second (the fake microphone reads it) and exits 0 when every check held.
public class TonvexEngine {
    public interface tonvexEngine_callback {
        int run(byte[] id, int type, byte[] message, int size);
    }

    public static native long tonvexEngine_new(String cfg, tonvexEngine_callback cb, Object usrdata);
    public static native int tonvexEngine_delete(long engine);
    public static native int tonvexEngine_start(long engine, String param, byte[] id, tonvexEngine_callback cb, Object usrdata);
    public static native int tonvexEngine_cancel(long engine);
    public static native int tonvexEngine_stop(long engine);
    public static native int tonvexEngine_get_last_record_path(long engine, byte[] path);
    public static native int tonvexEngine_get_engine_status(long engine);
    public static native int tonvexEngine_playback(long engine, tonvexEngine_callback cb, Object usrdata);
    public static native int tonvexEngine_playWithPath(long engine, String path, tonvexEngine_callback cb, Object usrdata);
    public static native int tonvexEngine_stopPlay(long engine);
    public static native String tonvexEngine_inquire_oov(long engine, String word);

    static final class Event {
        final byte[] id; final int type; final byte[] message; final int size;
        Event(byte[] id, int type, byte[] message, int size) { this.id = id; this.type = type; this.message = message; this.size = size; }
    }

    static final class Recorder implements tonvexEngine_callback {
        final List<Event> events = new ArrayList<>();
        public synchronized int run(byte[] id, int type, byte[] message, int size) {
            events.add(new Event(id, type, message, size));
            notifyAll();
            return 0;
        }
        synchronized Event await(int type) throws InterruptedException {
            long end = System.currentTimeMillis() + 5000;
            for (;;) {
                for (Event e : events) if (e.type == type) return e;
                long left = end - System.currentTimeMillis();
                if (left <= 0) return null;
                wait(left);
            }
        }
    }

    static int failures = 0;

    static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what);
            failures++;
        }
    }

    static void writeTone(String path) throws IOException {
        int n = 16000;
        byte[] wav = new byte[44 + 2 * n];
        String[] tags = {"RIFF", "WAVE", "fmt ", "data"};
        int[] at = {0, 8, 12, 36};
        for (int t = 0; t < 4; t++) for (int i = 0; i < 4; i++) wav[at[t] + i] = (byte) tags[t].charAt(i);
        int[][] fields = {{4, 36 + 2 * n, 4}, {16, 16, 4}, {20, 1, 2}, {22, 1, 2}, {24, 16000, 4}, {28, 32000, 4}, {32, 2, 2}, {34, 16, 2}, {40, 2 * n, 4}};
        for (int[] f : fields) for (int i = 0; i < f[2]; i++) wav[f[0] + i] = (byte) (f[1] >> (8 * i));
        for (int i = 0; i < n; i++) {
            short v = (short) (8000 * Math.sin(2 * Math.PI * 440 * i / 16000.0));
            wav[44 + 2 * i] = (byte) v;
            wav[45 + 2 * i] = (byte) (v >> 8);
        }
        try (FileOutputStream out = new FileOutputStream(path)) { out.write(wav); }
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        writeTone(args[1]);

        Recorder created = new Recorder();
        long engine = tonvexEngine_new("{\"appKey\":\"a\",\"secretKey\":\"s\",\"vendor\":{\"servers\":[],\"pingHost\":\"127.0.0.1\"},"
                + "\"cloud\":{\"server\":\"ws://127.0.0.1:9\",\"sdkCfgAddr\":\"\"}}", created, null);
        check(engine != 0, "tonvexEngine_new gives an engine");
        Event begin = created.await(0);
        check(begin != null && begin.id == null && begin.message == null && begin.size == 0, "event 0 without id and message");
        check(created.await(1) != null, "event 1");
        check(tonvexEngine_get_engine_status(engine) == 1, "status ready");
        check(tonvexEngine_inquire_oov(engine, "w").equals("{\"error\":\"Incorrect engine parameters\"}"), "oov before a start");

        byte[] id = new byte[64];
        Recorder refused = new Recorder();
        check(tonvexEngine_start(engine, null, id, refused, null) == 1, "start without parameters refused");
        Event e4 = refused.await(4);
        check(e4 != null && new String(e4.message, "UTF-8").equals("start failed, param is null"), "refusal text");
        check(id[0] == 0, "id left alone on a refusal");

        Recorder events = new Recorder();
        check(tonvexEngine_start(engine, "{\"request\":{\"coreType\":\"sent.eval.ru\",\"refText\":\"да\"},\"audio\":{\"audioType\":\"wav\"}}",
                id, events, null) == 0, "start accepted");
        String requestId = new String(id, "UTF-8").trim();
        check(requestId.length() == 24, "request id written, got " + requestId);
        Event opened = events.await(3);
        check(opened != null && new String(opened.id, "UTF-8").equals(requestId), "event 3 with the request id");
        check(tonvexEngine_get_engine_status(engine) == 2, "status recording");
        Thread.sleep(200);
        check(tonvexEngine_stop(engine) == 0, "stop");
        check(events.await(5) != null, "event 5");

        byte[] path = new byte[4096];
        int len = tonvexEngine_get_last_record_path(engine, path);
        String recorded = new String(path, 0, Math.max(len, 0), "UTF-8");
        check(recorded.endsWith("/tonvex/record/" + requestId + ".wav"), "last record path, got " + recorded);

        Recorder play = new Recorder();
        check(tonvexEngine_playback(engine, play, null) == 0, "playback");
        check(play.await(9) != null && play.await(11) != null, "events 9 and 11");
        check(tonvexEngine_stopPlay(engine) == 0, "stopPlay");
        check(tonvexEngine_delete(engine) == 0, "delete");
        System.exit(failures == 0 ? 0 : 1);
    }
}
