/*
 * Lists the static Java methods the game calls and the reward callbacks it exports, and sets both
 * up on the fake host. appHostEntry() runs the two set-up functions right after it creates the
 * delegate. The bridges skip a call whose lookup fails, so a new host method needs an entry in
 * this table as well as its call.
 */
#include "app/host_methods.h"

#include "app/bridges.h"
#include "platform/host/java_bridge.h"

namespace host {

const std::vector<Method>& gameMethods() {
    // Each entry must match the strings passed at the call site exactly, spelling and signature
    // included. "(IIII)V" takes four ints and returns nothing; "()Z" returns a boolean.
    static const std::vector<Method> methods = {
        {kActivity, "Screen_View_Name", "(Ljava/lang/String;)V"},
        {kActivity, "firebaseEvent", "(Ljava/lang/String;)V"},
        {kActivity, "Review_Popup", "()V"},
        {kActivity, "AppOpenMethod", "()V"},
        {kActivity, "showSponsorAdsMethod", "()V"},
        {kActivity, "showVideoSponsorAdsMethod", "()V"},
        {kActivity, "Show_Level_call", "(I)Ljava/lang/String;"},
        {kTellimax, "isIconLoaded", "()Ljava/lang/String;"},
        {kTellimax, "isLoadinterstitialAd", "()Ljava/lang/String;"},
        {kTellimax, "ShowAlertAD", "()V"},
        {kTellimax, "isAlertLoaded", "()Ljava/lang/String;"},
        {kTellimax, "moreApps", "()V"},
        {kTellimax, "RewardVideoAD", "()V"},
        {kTellimax, "AppOpenAD", "()V"},
        {kTellimax, "bannerAdTop", "()V"},
        {kTellimax, "bannerHeight", "()Ljava/lang/String;"},
        {kTellimax, "bannerAdBottom", "()V"},
        {kTellimax, "hideBanner", "()V"},
        {kTellimax, "interstitialAd", "()V"},
        {kTellimax, "showRectangleBanner", "(I)V"},
        {kTellimax, "rectangleBannerHide", "()V"},
        {kTellimax, "showIconAd", "(IIII)V"},
        {kIconAd, "showIconAds", "(IIII)V"},
        {kIconAd, "hideIconAds", "()V"},
        {kIconAd, "isiconAdLoaded", "()Z"},
        {kNative, "showNativeAds", "()V"},
        {kNative, "hideNativeAds", "()V"},
    };
    return methods;
}

void declareHostMethods() {
    auto& fake = eng::FakeHost::instance();
    for (const auto& m : gameMethods()) fake.declare(m.classPath, m.name, m.signature);
}

const std::vector<std::string>& rewardCallbackNames() {
    // registerRewardCallbacks() picks these by index, so their order must stay in step with its
    // three closures.
    static const std::vector<std::string> names = {
        "Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnRewardADLoaded",
        "Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnRewardAdFailedToLoad",
        "Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnUserEarnedReward",
    };
    return names;
}

void registerRewardCallbacks() {
    auto& fake = eng::FakeHost::instance();
    const auto& n = rewardCallbackNames();
    // Null is passed for the environment and the class because the exported functions use neither.
    // Each closure calls the exported function itself, so a simulated callback also goes through
    // the game thread's queue.
    fake.registerNative(n[0], [] { Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnRewardADLoaded(nullptr, nullptr); });
    fake.registerNative(n[1], [] { Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnRewardAdFailedToLoad(nullptr, nullptr); });
    fake.registerNative(n[2], [] { Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnUserEarnedReward(nullptr, nullptr); });
}

}  // namespace host
