package com.qx5.standin;

import java.util.ArrayList;
import java.util.List;

/** What the stand-ins were called with, one line per call, for tests to read back. */
public final class CallLog {
    private static final List<String> lines = new ArrayList<>();

    private CallLog() {
    }

    public static synchronized void add(String line) {
        lines.add(line);
    }

    public static synchronized String text() {
        return String.join("\n", lines);
    }

    public static synchronized void clear() {
        lines.clear();
    }

    /** A short name of an argument: the simple class name of an object, or the text itself. */
    public static String describe(Object value) {
        if (value == null)
            return "null";
        if (value instanceof String)
            return "\"" + value + "\"";
        if (java.lang.reflect.Proxy.isProxyClass(value.getClass()))
            return "proxy of " + value.getClass().getInterfaces()[0].getName();
        return value.getClass().getName();
    }
}
