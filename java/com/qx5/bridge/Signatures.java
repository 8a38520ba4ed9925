package com.qx5.bridge;

import java.lang.reflect.Constructor;
import java.lang.reflect.Executable;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.Map;

/**
 * JNI signatures of the public members that fit a call: the bridge knows a method by name and
 * its arguments only, and JNI needs the full signature, result type included.
 */
public final class Signatures {
    private static final Map<Class<?>, Class<?>> boxes = Map.of(boolean.class, Boolean.class, byte.class, Byte.class,
            char.class, Character.class, short.class, Short.class, int.class, Integer.class, long.class, Long.class,
            float.class, Float.class, double.class, Double.class);

    private Signatures() {
    }

    /**
     * The signature of the public method of that name whose parameters take the arguments, the
     * most specific one when overloads do (as javac would pick); null when none does.
     */
    public static String method(Class<?> owner, String name, boolean isStatic, Object[] args) {
        Method best = null;
        for (Method method : owner.getMethods()) {
            if (method.getName().equals(name) && Modifier.isStatic(method.getModifiers()) == isStatic && fits(method, args)
                    && (best == null || moreSpecific(method, best)))
                best = method;
        }
        return best == null ? null : parameters(best) + descriptor(best.getReturnType());
    }

    public static String constructor(Class<?> owner, Object[] args) {
        Constructor<?> best = null;
        for (Constructor<?> constructor : owner.getConstructors()) {
            if (fits(constructor, args) && (best == null || moreSpecific(constructor, best)))
                best = constructor;
        }
        return best == null ? null : parameters(best) + "V";
    }

    /** The type descriptor of a public static field; null when there is none. */
    public static String staticField(Class<?> owner, String name) {
        try {
            Field field = owner.getField(name);
            return Modifier.isStatic(field.getModifiers()) ? descriptor(field.getType()) : null;
        } catch (NoSuchFieldException e) {
            return null;
        }
    }

    public static String descriptor(Class<?> type) {
        if (type.isArray())
            return type.getName().replace('.', '/');
        if (type.isPrimitive()) {
            final String codes = "ZBCSIJFDV";
            final Class<?>[] types = { boolean.class, byte.class, char.class, short.class, int.class, long.class,
                    float.class, double.class, void.class };
            for (int i = 0; i < types.length; ++i) {
                if (types[i] == type)
                    return codes.substring(i, i + 1);
            }
        }
        return "L" + type.getName().replace('.', '/') + ";";
    }

    static Object defaultValue(Class<?> type) {
        if (type == boolean.class)
            return false;
        if (type == char.class)
            return '\0';
        if (type == float.class)
            return 0.0f;
        if (type == double.class)
            return 0.0;
        if (type == long.class)
            return 0L;
        if (type == byte.class)
            return (byte) 0;
        if (type == short.class)
            return (short) 0;
        return 0;
    }

    // Arguments arrive boxed: a box fits its primitive exactly, anything fits a reference type it is an instance of.
    private static boolean fits(Executable executable, Object[] args) {
        Class<?>[] parameters = executable.getParameterTypes();
        if (parameters.length != args.length)
            return false;
        for (int i = 0; i < args.length; ++i) {
            Class<?> parameter = parameters[i];
            Object arg = args[i];
            if (parameter.isPrimitive() ? arg == null || boxes.get(parameter) != arg.getClass()
                    : arg != null && !parameter.isInstance(arg))
                return false;
        }
        return true;
    }

    private static boolean moreSpecific(Executable candidate, Executable best) {
        Class<?>[] mine = candidate.getParameterTypes();
        Class<?>[] theirs = best.getParameterTypes();
        for (int i = 0; i < mine.length; ++i) {
            if (mine[i] != theirs[i] && (theirs[i].isPrimitive() || !(mine[i].isPrimitive() || theirs[i].isAssignableFrom(mine[i]))))
                return false;
        }
        return true;
    }

    private static String parameters(Executable executable) {
        StringBuilder text = new StringBuilder("(");
        for (Class<?> parameter : executable.getParameterTypes())
            text.append(descriptor(parameter));
        return text.append(')').toString();
    }
}
