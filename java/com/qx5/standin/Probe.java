package com.qx5.standin;

import com.zelt.lib.PrivacyListener;

/** Test helpers on the Java side: values of every kind, overloads, failures and a busy caller thread. */
public final class Probe {
    private Probe() {
    }

    public static boolean not(boolean value) {
        return !value;
    }

    public static int twice(int value) {
        return 2 * value;
    }

    public static long twiceLong(long value) {
        return 2 * value;
    }

    public static float halfFloat(float value) {
        return value / 2;
    }

    public static double halfDouble(double value) {
        return value / 2;
    }

    public static String kind(int value) {
        return "int";
    }

    public static String kind(String value) {
        return "String";
    }

    public static String kind(Object value) {
        return "Object";
    }

    /** Chinese text and a character outside the basic plane, written with escapes so the source encoding does not matter. */
    public static String chinese() {
        return "\u5f00\u5c4f\u5e7f\u544a \uD83D\uDE00";
    }

    public static int length(String text) {
        return text.length();
    }

    public static String echo(String text) {
        return text;
    }

    public static void fail(String message) {
        throw new IllegalStateException(message);
    }

    public static String ask(Sampler sampler) {
        return sampler.describe("\u6587\u5b57", 3, true) + "/" + sampler.count();
    }

    /** Whether an object handed to the proxy comes back as the same object. */
    public static boolean passesThrough(Sampler sampler, Object value) {
        return sampler.pass(value) == value;
    }

    /** Whether the Object methods of a proxy behave as Java code expects of any object. */
    public static boolean behavesAsObject(Object value) {
        return value.equals(value) && value.hashCode() == value.hashCode() && value.toString() != null;
    }

    /** Calls the listener many times from a new thread, without waiting for it. */
    public static Thread startCalling(PrivacyListener listener, int times) {
        Thread thread = new Thread(() -> {
            for (int i = 0; i < times; ++i)
                listener.onPrivacyConfirm();
        }, "qx5-busy-caller");
        thread.start();
        return thread;
    }

    public static void join(Thread thread) throws InterruptedException {
        thread.join();
    }
}
