package com.sdk.tellimax;

import standin.Host;

/** The advertising SDK's static methods the game calls: each records its call and answers as set. */
public final class TellimaxVexlo {
    private static final String C = "com/sdk/tellimax/TellimaxVexlo";
    private static final String S = "()Ljava/lang/String;";

    private TellimaxVexlo() {}

    public static String isIconLoaded() { return Host.call(C, "isIconLoaded", S); }
    public static String isLoadinterstitialAd() { return Host.call(C, "isLoadinterstitialAd", S); }
    public static void ShowAlertAD() { Host.call(C, "ShowAlertAD", "()V"); }
    public static String isAlertLoaded() { return Host.call(C, "isAlertLoaded", S); }
    public static void moreApps() { Host.call(C, "moreApps", "()V"); }
    public static void RewardVideoAD() { Host.call(C, "RewardVideoAD", "()V"); }
    public static void AppOpenAD() { Host.call(C, "AppOpenAD", "()V"); }
    public static void bannerAdTop() { Host.call(C, "bannerAdTop", "()V"); }
    public static String bannerHeight() { return Host.call(C, "bannerHeight", S); }
    public static void bannerAdBottom() { Host.call(C, "bannerAdBottom", "()V"); }
    public static void hideBanner() { Host.call(C, "hideBanner", "()V"); }
    public static void interstitialAd() { Host.call(C, "interstitialAd", "()V"); }
    public static void showRectangleBanner(int position) { Host.call(C, "showRectangleBanner", "(I)V", position); }
    public static void rectangleBannerHide() { Host.call(C, "rectangleBannerHide", "()V"); }
    public static void showIconAd(int left, int top, int width, int height) {
        Host.call(C, "showIconAd", "(IIII)V", left, top, width, height);
    }
}
