// The host's advertising and analytics services, reached through static Java methods.
#pragma once
#include <string>

#include "platform/engine.h"
#include "platform/host/jni_types.h"

class TellimaxRewardListener {
public:
    virtual void onRewardAdLoaded() = 0;
    virtual void onRewardAdFailedToLoad() = 0;
    virtual void onUserEarnedReward() = 0;

protected:
    ~TellimaxRewardListener() = default;
};

extern TellimaxRewardListener* tellimaxRewardListener;

// "org/vexlo/cpp/AppActivity"
class AdSponsor : public eng::Layer {
public:
    static eng::Scene* createScene();
    static void setFirebaseCurrentScreen(const std::string& name);
    static void setFirebaseEvent(const std::string& name);
    static void RateGame();
    static void AppOpenMethod();
    static void showSponsorAds();
    static void showVideoSponsorAds();
    static std::string Show_Level_No(int n);
};

// "com/sdk/tellimax/TellimaxVexlo"
class Tellimax {
public:
    enum rectangleBannerPostion { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3, CENTER = 4 };
    static bool isIconADLoaded();
    static bool isInterstitalADLoaded();
    static void ShowOverlayAD();
    static bool isOverlayADLoaded();
    static void showMoreApps();
    static void showRewardAds();
    static void showAppOpenAD();
    static void showBannerAdsTop();
    static int getBannerHeight();
    static void showBannerAdsBottom();
    static void hideBannerAds();
    static void showInterstitialAds();
    static void showRectangleBanner(rectangleBannerPostion p);
    static void hideRectangleBanner();
    static void showIconAd(float x, float y, float w, float h);
    static void hideIconAd();
    static void setTellimaxRewardListener(TellimaxRewardListener* l);
    static void removeTellimaxRewardListener();
};

// "org/vexlo/cpp/IconAdNative"
class IconAd : public eng::Layer {
public:
    static void showIconad(float x, float y, float w, float h);
    static void hideIconad();
    static bool isIconAdLoaded();
};

// A host answer counts as true only when it is exactly "YES".
bool stringBoolean(const std::string& answer);
// Leading decimal integer of a host answer (white space skipped, optional sign); 0 when none.
// Saturates instead of overflowing.
int leadingInteger(const std::string& answer);
// Leading decimal integer of a host answer when there is one that fits an int.
bool parseLeadingInteger(const std::string& answer, int& out);
// The more-apps switch read from the host's answer: 0 hides every more-apps button; no answer, or
// no number that fits an int, shows them (1).
int moreAppsSwitch(const std::string& answer);

// The host's reward callbacks: the static native methods of "com/sdk/tellimax/TellimaxRewardedAdmob",
// exported under the names the VM looks them up by.
extern "C" {
JNIEXPORT void JNICALL Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnRewardADLoaded(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnRewardAdFailedToLoad(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnUserEarnedReward(JNIEnv*, jclass);
}

// Screen-pixel rectangle (left, top from the surface top, width, height) of a design rectangle
// centred at (x, y), as the host's icon-ad methods take it.
struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
};
PixelRect iconAdPixels(float x, float y, float w, float h);
