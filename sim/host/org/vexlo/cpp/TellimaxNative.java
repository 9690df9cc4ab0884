package org.vexlo.cpp;

import standin.Host;

/** The native advertisement's static methods the game calls. */
public final class TellimaxNative {
    private static final String C = "org/vexlo/cpp/TellimaxNative";

    private TellimaxNative() {}

    public static void showNativeAds() { Host.call(C, "showNativeAds", "()V"); }
    public static void hideNativeAds() { Host.call(C, "hideNativeAds", "()V"); }
}
