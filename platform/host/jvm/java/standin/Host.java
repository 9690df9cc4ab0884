package standin;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * What the host classes share: each of their methods records its call here and answers what the
 * embedding program set. The embedding program reads the calls back and fires native callbacks
 * from a thread of the host's own, as an advertising SDK would.
 */
public final class Host {
    private static final Map<String, String> answers = new HashMap<>();
    private static final Set<String> throwing = new HashSet<>();
    private static final List<String[]> calls = new ArrayList<>();

    private Host() {}

    /** Records a call of a host method; the method's answer, "" unless one was set. */
    public static synchronized String call(String classPath, String name, String signature, Object... args) {
        String[] record = new String[3 + args.length];
        record[0] = classPath;
        record[1] = name;
        record[2] = signature;
        for (int i = 0; i < args.length; i++) record[3 + i] = String.valueOf(args[i]);
        calls.add(record);
        if (throwing.contains(name)) throw new IllegalStateException("the host failed in " + name);
        return answers.containsKey(name) ? answers.get(name) : "";
    }

    /** The answer of a boolean method: true for "true" or "1". */
    public static boolean flag(String classPath, String name, String signature, Object... args) {
        String answer = call(classPath, name, signature, args);
        return "true".equals(answer) || "1".equals(answer);
    }

    public static synchronized void setAnswer(String name, String answer) { answers.put(name, answer); }

    public static synchronized void setNullAnswer(String name) { answers.put(name, null); }

    public static synchronized void setThrowing(String name, boolean throwsNow) {
        if (throwsNow) throwing.add(name); else throwing.remove(name);
    }

    public static synchronized void reset() {
        answers.clear();
        throwing.clear();
        calls.clear();
    }

    /** The calls recorded since the last take: class path, name, signature, then the arguments. */
    public static synchronized String[][] takeCalls() {
        String[][] out = calls.toArray(new String[0][]);
        calls.clear();
        return out;
    }

    /**
     * Calls a static native method without arguments on a new thread and waits for it; false when
     * the class has no such native method or the call failed.
     */
    public static boolean fireNative(String classPath, String method) throws Throwable {
        Class<?> c;
        try {
            c = Class.forName(classPath.replace('/', '.'), true, ClassLoader.getSystemClassLoader());
        } catch (ClassNotFoundException e) {
            return false;
        }
        Method m;
        try {
            m = c.getDeclaredMethod(method);
        } catch (NoSuchMethodException e) {
            return false;
        }
        if (!Modifier.isNative(m.getModifiers()) || !Modifier.isStatic(m.getModifiers())) return false;
        m.setAccessible(true);
        Throwable[] failure = new Throwable[1];
        Thread t = new Thread(() -> {
            try {
                m.invoke(null);
            } catch (InvocationTargetException e) {
                failure[0] = e.getCause();
            } catch (Throwable e) {
                failure[0] = e;
            }
        }, "host callback " + method);
        t.start();
        t.join();
        if (failure[0] != null) throw failure[0];
        return true;
    }
}
