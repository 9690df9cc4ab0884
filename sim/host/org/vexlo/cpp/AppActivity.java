package org.vexlo.cpp;

import standin.Host;

/** The host activity's static methods the game calls: each records its call and answers as set. */
public final class AppActivity {
    private static final String C = "org/vexlo/cpp/AppActivity";

    private AppActivity() {}

    public static void Screen_View_Name(String name) { Host.call(C, "Screen_View_Name", "(Ljava/lang/String;)V", name); }
    public static void firebaseEvent(String name) { Host.call(C, "firebaseEvent", "(Ljava/lang/String;)V", name); }
    public static void Review_Popup() { Host.call(C, "Review_Popup", "()V"); }
    public static void AppOpenMethod() { Host.call(C, "AppOpenMethod", "()V"); }
    public static void showSponsorAdsMethod() { Host.call(C, "showSponsorAdsMethod", "()V"); }
    public static void showVideoSponsorAdsMethod() { Host.call(C, "showVideoSponsorAdsMethod", "()V"); }
    public static String Show_Level_call(int n) { return Host.call(C, "Show_Level_call", "(I)Ljava/lang/String;", n); }
}
