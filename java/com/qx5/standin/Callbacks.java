package com.qx5.standin;

/** Calls a listener back as the real Java side would: on the calling thread or on a new one. */
public final class Callbacks {
    private Callbacks() {
    }

    public static void call(Runnable callback, boolean onAnotherThread) {
        if (!onAnotherThread) {
            callback.run();
            return;
        }
        Thread thread = new Thread(callback, "qx5-java-callback");
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
