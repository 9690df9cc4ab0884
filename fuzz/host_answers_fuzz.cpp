// The readers of the host's answers: the string boolean, the banner height with the squash of a
// layer it leads to, the more-apps switch, and the fake host's typed answers. Any answer gives a
// defined result: never an overflow, never a layer squashed to nothing or flipped.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/app_delegate.h"
#include "app/bridges.h"
#include "app/game_state.h"
#include "app/host_methods.h"
#include "fuzz/fuzz_check.h"
#include "platform/engine.h"

namespace {

eng::JavaAnswer call(const char* name, const char* signature) {
    eng::JavaMethod m;
    FUZZ_CHECK(eng::FakeHost::instance().findStatic(host::kTellimax, name, signature, m));
    eng::JavaAnswer a = eng::FakeHost::instance().callStatic(m, {});
    eng::FakeHost::instance().release(m);
    return a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        eng::resetEngine();
        return true;
    }();
    (void)started;
    const std::string answer(reinterpret_cast<const char*>(data), size);
    auto& host = eng::FakeHost::instance();
    host.reset();
    eng::Trace::instance().clear();
    eng::clearLog();

    FUZZ_CHECK(stringBoolean(answer) == (answer == "YES"));
    int parsed = 0;
    const bool fits = parseLeadingInteger(answer, parsed);
    const int lead = leadingInteger(answer);
    FUZZ_CHECK(fits ? lead == parsed : (lead == 0 || lead == INT_MAX || lead == INT_MIN));
    FUZZ_CHECK(moreAppsSwitch(answer) == (fits ? parsed : 1));

    host.setAnswer("isIconLoaded", answer);
    FUZZ_CHECK(Tellimax::isIconADLoaded() == (answer == "YES"));
    host.setAnswer("Show_Level_call", answer);
    FUZZ_CHECK(moreAppsSwitch(AdSponsor::Show_Level_No(0)) == moreAppsSwitch(answer));

    host.setAnswer("bannerHeight", answer);
    FUZZ_CHECK(Tellimax::getBannerHeight() == lead);
    for (float surfaceHeight : {768.0f, 1.0f, 0.0f}) {
        Device_Resosultion_Height = surfaceHeight;
        eng::RefPtr<eng::Node> layer(eng::Node::create());
        AppDelegate::GetBannerHeight(layer.get());
        const float y = layer->getScaleY();
        FUZZ_CHECK(y > 0 && y <= 1);
        FUZZ_CHECK(y == 1 || (lead > 0 && float(lead) < surfaceHeight));
    }

    // The fake host reads the same answer by each return type.
    host.setAnswer("probe", answer);
    FUZZ_CHECK(call("probe", "()Z").flag == (answer == "true" || answer == "1"));
    const eng::JavaAnswer text = call("probe", "()Ljava/lang/String;");
    FUZZ_CHECK(text.text && *text.text == answer);
    const int number = call("probe", "()I").number;
    FUZZ_CHECK(fits ? number == parsed : (number == 0 || number == INT_MAX || number == INT_MIN));
    eng::drainAutoreleasePool();
    return 0;
}
