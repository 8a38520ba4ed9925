package android.content;

/** Stand-in of Android's Context: the JVM has no Android classes, and signatures name this one. */
public abstract class Context {
}
