package com.qx5.standin;

/** An interface with arguments and results, for proxies that answer something. */
public interface Sampler {
    String describe(String text, int number, boolean flag);

    int count();

    Object pass(Object value);
}
