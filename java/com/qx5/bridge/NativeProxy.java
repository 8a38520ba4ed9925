package com.qx5.bridge;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * The Java face of a game-side listener: a Proxy of the named interface whose every call goes
 * to the native side with the listener's key. The native method is registered by the bridge.
 */
public final class NativeProxy implements InvocationHandler {
    private final long key;

    private NativeProxy(long key) {
        this.key = key;
    }

    public static Object make(Class<?> iface, long key) {
        return Proxy.newProxyInstance(iface.getClassLoader(), new Class<?>[] { iface }, new NativeProxy(key));
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        // Java collections and logs call these; they are the proxy's own, not the listener's.
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
            case "equals":
                return proxy == args[0];
            case "hashCode":
                return Long.hashCode(key);
            default:
                return "NativeProxy#" + key;
            }
        }
        Object answer = invokeNative(key, method.getName(), args == null ? new Object[0] : args);
        Class<?> type = method.getReturnType();
        // A listener that answers nothing for a primitive result gives Java's default value, not an exception.
        if (answer == null && type.isPrimitive() && type != void.class)
            return Signatures.defaultValue(type);
        return answer;
    }

    private static native Object invokeNative(long key, String method, Object[] args);
}
