package standin;

import java.io.ByteArrayOutputStream;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.URL;
import java.util.HashSet;
import java.util.Set;

/**
 * The VM's system class loader: it defines the host classes from the class path itself, without
 * the methods named in the property "standin.hidden" (comma-separated), so that a host lacking a
 * method can be tried with the same classes. Everything else it leaves to its parent.
 */
public final class HostLoader extends ClassLoader {
    static {
        registerAsParallelCapable();
    }

    private final Set<String> hidden = new HashSet<>();

    public HostLoader(ClassLoader parent) {
        super(parent);
        for (String name : System.getProperty("standin.hidden", "").split(","))
            if (!name.isEmpty()) hidden.add(name);
    }

    @Override
    protected Class<?> loadClass(String name, boolean resolve) throws ClassNotFoundException {
        synchronized (getClassLoadingLock(name)) {
            Class<?> c = findLoadedClass(name);
            if (c == null) {
                URL url = name.startsWith("standin.") ? null : getParent().getResource(name.replace('.', '/') + ".class");
                if (url == null || !"file".equals(url.getProtocol())) return super.loadClass(name, resolve);
                byte[] bytes;
                try (InputStream in = url.openStream()) {
                    bytes = withoutHidden(in.readAllBytes());
                } catch (IOException e) {
                    throw new ClassNotFoundException(name, e);
                }
                c = defineClass(name, bytes, 0, bytes.length);
            }
            if (resolve) resolveClass(c);
            return c;
        }
    }

    /** The class file with the hidden methods left out; the constant pool stays as it is. */
    private byte[] withoutHidden(byte[] classFile) throws IOException {
        if (hidden.isEmpty()) return classFile;
        DataInputStream in = new DataInputStream(new java.io.ByteArrayInputStream(classFile));
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        DataOutputStream out = new DataOutputStream(bytes);
        out.writeInt(in.readInt());  // magic
        out.writeInt(in.readInt());  // minor and major version
        int poolCount = in.readUnsignedShort();
        out.writeShort(poolCount);
        String[] utf8 = new String[poolCount];
        for (int i = 1; i < poolCount; i++) {
            int tag = in.readUnsignedByte();
            out.writeByte(tag);
            switch (tag) {
                case 1: {  // Utf8
                    String s = in.readUTF();
                    utf8[i] = s;
                    out.writeUTF(s);
                    break;
                }
                case 3: case 4: copy(in, out, 4); break;           // Integer, Float
                case 5: case 6: copy(in, out, 8); i++; break;      // Long, Double take two slots
                case 7: case 8: case 16: case 19: case 20: copy(in, out, 2); break;
                case 9: case 10: case 11: case 12: case 17: case 18: copy(in, out, 4); break;
                case 15: copy(in, out, 3); break;                  // MethodHandle
                default: throw new IOException("unknown constant pool tag " + tag);
            }
        }
        copy(in, out, 6);  // access flags, this class, super class
        int interfaces = in.readUnsignedShort();
        out.writeShort(interfaces);
        copy(in, out, 2 * interfaces);
        int fields = in.readUnsignedShort();
        out.writeShort(fields);
        for (int i = 0; i < fields; i++) out.write(member(in));
        int methods = in.readUnsignedShort();
        ByteArrayOutputStream kept = new ByteArrayOutputStream();
        int keptCount = 0;
        for (int i = 0; i < methods; i++) {
            byte[] m = member(in);
            int nameIndex = ((m[2] & 0xff) << 8) | (m[3] & 0xff);
            if (nameIndex < poolCount && utf8[nameIndex] != null && hidden.contains(utf8[nameIndex])) continue;
            kept.write(m);
            keptCount++;
        }
        out.writeShort(keptCount);
        kept.writeTo(out);
        out.write(in.readAllBytes());  // the class's attributes
        out.flush();
        return bytes.toByteArray();
    }

    /** One field or method: access flags, name, descriptor and its attributes, as bytes. */
    private static byte[] member(DataInputStream in) throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        DataOutputStream out = new DataOutputStream(bytes);
        copy(in, out, 6);
        int attributes = in.readUnsignedShort();
        out.writeShort(attributes);
        for (int i = 0; i < attributes; i++) {
            copy(in, out, 2);
            int length = in.readInt();
            out.writeInt(length);
            copy(in, out, length);
        }
        out.flush();
        return bytes.toByteArray();
    }

    private static void copy(DataInputStream in, DataOutputStream out, int n) throws IOException {
        byte[] b = new byte[n];
        in.readFully(b);
        out.write(b);
    }
}
