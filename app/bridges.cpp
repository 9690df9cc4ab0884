/*
 * Carries calls both ways between the game and the host's Java code. Outgoing calls go through
 * callHost(), which finds a static method by class, name and signature; a failed lookup becomes an
 * empty answer, and the parsers turn that into a default such as false or 0. Icon-ad rectangles
 * are converted from design units to surface pixels on the way out. Incoming reward callbacks are
 * posted to the game thread and passed to the one registered listener.
 */
#include "app/bridges.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "app/game_state.h"
#include "app/host_methods.h"

TellimaxRewardListener* tellimaxRewardListener = nullptr;

namespace {

using eng::JavaAnswer;
using eng::JavaArg;

// Looks the method up and calls it; a failed lookup skips the call.
std::optional<JavaAnswer> callHost(const char* cls, const char* name, const char* sig,
                                   const std::vector<JavaArg>& args = {}) {
    auto& bridge = eng::javaBridge();
    eng::JavaMethod m;
    // An empty optional tells a failed lookup apart from a call that ran and returned no text.
    if (!bridge.findStatic(cls, name, sig, m)) return std::nullopt;
    JavaAnswer answer = bridge.callStatic(m, args);
    bridge.release(m);
    return answer;
}

std::string stringAnswer(const char* cls, const char* name, const char* sig,
                         const std::vector<JavaArg>& args = {}) {
    auto a = callHost(cls, name, sig, args);
    if (!a || !a->text) return std::string();
    return *a->text;
}

// Float to int toward zero, clamped so that no answer or size can overflow the conversion.
int truncToInt(float v) {
    // NaN fails both comparisons below, so it must be caught before the cast.
    if (std::isnan(v)) return 0;
    // INT_MAX has no exact float: the literal rounds up to 2147483648, so this test catches the
    // first value that would not fit.
    if (v >= 2147483647.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return int(v);
}

void iconAdCall(const char* cls, const char* name, float x, float y, float w, float h) {
    PixelRect r = iconAdPixels(x, y, w, h);
    callHost(cls, name, "(IIII)V", {r.left, r.top, r.width, r.height});
}

}  // namespace

bool stringBoolean(const std::string& answer) { return answer == "YES"; }

// Without digits, out is left untouched; for a number too large it is set to the nearest int
// limit, yet the result is still false. " -50px" gives -50 and true.
bool parseLeadingInteger(const std::string& answer, int& out) {
    size_t i = 0;
    while (i < answer.size() && std::isspace(static_cast<unsigned char>(answer[i]))) ++i;
    bool negative = false;
    if (i < answer.size() && (answer[i] == '+' || answer[i] == '-')) negative = answer[i++] == '-';
    if (i >= answer.size() || !std::isdigit(static_cast<unsigned char>(answer[i]))) return false;
    long long value = 0;
    bool fits = true;
    for (; i < answer.size() && std::isdigit(static_cast<unsigned char>(answer[i])); ++i) {
        if (fits) {
            value = value * 10 + (answer[i] - '0');
            // 2147483648 itself must pass, because with a minus sign it is INT_MIN. Beyond that,
            // digits are still skipped but no longer added, so a long run of them cannot overflow
            // value.
            if (value > 2147483648LL) fits = false;
        }
    }
    if (negative) value = -value;
    if (!fits || value > INT_MAX || value < INT_MIN) {
        out = negative ? INT_MIN : INT_MAX;
        return false;
    }
    out = int(value);
    return true;
}

int leadingInteger(const std::string& answer) {
    int v = 0;
    if (parseLeadingInteger(answer, v)) return v;
    return v;  // saturated, or 0 when there is no number
}

int moreAppsSwitch(const std::string& answer) {
    int value = 1;
    // The result is tested rather than value, which holds a saturated number after an overflow:
    // "99999999999" gives 1, not INT_MAX.
    return parseLeadingInteger(answer, value) ? value : 1;
}

PixelRect iconAdPixels(float x, float y, float w, float h) {
    eng::Size surface(1024, 768);
    // Without a view the surface counts as 1024 x 768, so both factors are 1.
    if (auto* view = eng::Director::getInstance()->getGLView()) surface = view->getSurfaceSize();
    const float W = surface.width, H = surface.height;
    const float sX = W / 1024.0f, sY = H / 768.0f;
    PixelRect r;
    // The design centre (512, 384) lands on the surface centre, and y is flipped because design y
    // grows upward while top is counted downward. On a 2048 x 1536 surface, a 200 x 100 rectangle
    // at (512, 384) gives left 1024 - 200 = 824, top 768 - 100 = 668, width 400 and height 200.
    r.left = truncToInt(W / 2 + (x - w / 2 - 512) * sX);
    r.top = truncToInt(H / 2 - (y + h / 2 - 384) * sY);
    r.width = truncToInt(w * sX);
    r.height = truncToInt(h * sY);
    return r;
}

// --- AdSponsor ---------------------------------------------------------------------------------
eng::Scene* AdSponsor::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("AdSponsor");
    if (auto* layer = eng::createWithInit<AdSponsor>()) scene->addChild(layer);
    return scene;
}
void AdSponsor::setFirebaseCurrentScreen(const std::string& name) {
    callHost(host::kActivity, "Screen_View_Name", "(Ljava/lang/String;)V", {name});
}
void AdSponsor::setFirebaseEvent(const std::string& name) {
    callHost(host::kActivity, "firebaseEvent", "(Ljava/lang/String;)V", {name});
}
void AdSponsor::RateGame() { callHost(host::kActivity, "Review_Popup", "()V"); }
void AdSponsor::AppOpenMethod() { callHost(host::kActivity, "AppOpenMethod", "()V"); }
void AdSponsor::showSponsorAds() { callHost(host::kActivity, "showSponsorAdsMethod", "()V"); }
void AdSponsor::showVideoSponsorAds() { callHost(host::kActivity, "showVideoSponsorAdsMethod", "()V"); }
std::string AdSponsor::Show_Level_No(int n) {
    return stringAnswer(host::kActivity, "Show_Level_call", "(I)Ljava/lang/String;", {n});
}

// --- Tellimax ----------------------------------------------------------------------------------
bool Tellimax::isIconADLoaded() {
    return stringBoolean(stringAnswer(host::kTellimax, "isIconLoaded", "()Ljava/lang/String;"));
}
bool Tellimax::isInterstitalADLoaded() {
    return stringBoolean(stringAnswer(host::kTellimax, "isLoadinterstitialAd", "()Ljava/lang/String;"));
}
void Tellimax::ShowOverlayAD() { callHost(host::kTellimax, "ShowAlertAD", "()V"); }
bool Tellimax::isOverlayADLoaded() {
    return stringBoolean(stringAnswer(host::kTellimax, "isAlertLoaded", "()Ljava/lang/String;"));
}
void Tellimax::showMoreApps() { callHost(host::kTellimax, "moreApps", "()V"); }
void Tellimax::showRewardAds() { callHost(host::kTellimax, "RewardVideoAD", "()V"); }
void Tellimax::showAppOpenAD() { callHost(host::kTellimax, "AppOpenAD", "()V"); }
void Tellimax::showBannerAdsTop() { callHost(host::kTellimax, "bannerAdTop", "()V"); }
int Tellimax::getBannerHeight() {
    return leadingInteger(stringAnswer(host::kTellimax, "bannerHeight", "()Ljava/lang/String;"));
}
void Tellimax::showBannerAdsBottom() { callHost(host::kTellimax, "bannerAdBottom", "()V"); }
void Tellimax::hideBannerAds() { callHost(host::kTellimax, "hideBanner", "()V"); }
void Tellimax::showInterstitialAds() { callHost(host::kTellimax, "interstitialAd", "()V"); }
void Tellimax::showRectangleBanner(rectangleBannerPostion p) {
    // The enum's number is what the host receives, CENTER as 4, so renumbering the enum changes
    // the call.
    callHost(host::kTellimax, "showRectangleBanner", "(I)V", {int(p)});
}
void Tellimax::hideRectangleBanner() { callHost(host::kTellimax, "rectangleBannerHide", "()V"); }
void Tellimax::showIconAd(float x, float y, float w, float h) { iconAdCall(host::kTellimax, "showIconAd", x, y, w, h); }
// Hides by sending a rectangle of zero width and height through the same host method that shows
// the ad.
void Tellimax::hideIconAd() { iconAdCall(host::kTellimax, "showIconAd", 0, 0, 0, 0); }
// The pointer is not owned: a listener must be removed before it is destroyed, since callbacks
// read it on later frames.
void Tellimax::setTellimaxRewardListener(TellimaxRewardListener* l) { tellimaxRewardListener = l; }
void Tellimax::removeTellimaxRewardListener() { tellimaxRewardListener = nullptr; }

// --- IconAd ------------------------------------------------------------------------------------
void IconAd::showIconad(float x, float y, float w, float h) { iconAdCall(host::kIconAd, "showIconAds", x, y, w, h); }
void IconAd::hideIconad() { callHost(host::kIconAd, "hideIconAds", "()V"); }
bool IconAd::isIconAdLoaded() {
    auto a = callHost(host::kIconAd, "isiconAdLoaded", "()Z");
    // This method answers with a Java boolean, not "YES" text; a failed lookup counts as not
    // loaded.
    return a && a->flag;
}

// --- reward callbacks ---------------------------------------------------------------------------
// The host calls these from its own thread; the game state they touch belongs to the game thread,
// so each is handed over and runs at the start of the next frame.
extern "C" {
JNIEXPORT void JNICALL Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnRewardADLoaded(JNIEnv*, jclass) {
    eng::Director::getInstance()->postToGameThread([] {
        // The flag is set even when nobody listens. The listener is read when the closure runs, so
        // one removed after posting is not called.
        LockManage = true;
        if (tellimaxRewardListener) tellimaxRewardListener->onRewardAdLoaded();
    });
}
JNIEXPORT void JNICALL Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnRewardAdFailedToLoad(JNIEnv*, jclass) {
    eng::Director::getInstance()->postToGameThread([] {
        if (tellimaxRewardListener) tellimaxRewardListener->onRewardAdFailedToLoad();
    });
}
JNIEXPORT void JNICALL Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnUserEarnedReward(JNIEnv*, jclass) {
    eng::Director::getInstance()->postToGameThread([] {
        if (tellimaxRewardListener) tellimaxRewardListener->onUserEarnedReward();
    });
}
}
