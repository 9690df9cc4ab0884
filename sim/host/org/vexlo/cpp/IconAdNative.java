package org.vexlo.cpp;

import standin.Host;

/** The icon advertisement's static methods the game calls. */
public final class IconAdNative {
    private static final String C = "org/vexlo/cpp/IconAdNative";

    private IconAdNative() {}

    public static void showIconAds(int left, int top, int width, int height) {
        Host.call(C, "showIconAds", "(IIII)V", left, top, width, height);
    }
    public static void hideIconAds() { Host.call(C, "hideIconAds", "()V"); }
    public static boolean isiconAdLoaded() { return Host.flag(C, "isiconAdLoaded", "()Z"); }
}
