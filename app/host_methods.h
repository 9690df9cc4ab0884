// The host's static Java methods the game calls, and its exported reward callbacks.
#pragma once
#include <string>
#include <vector>

namespace host {

inline constexpr const char* kActivity = "org/vexlo/cpp/AppActivity";
inline constexpr const char* kTellimax = "com/sdk/tellimax/TellimaxVexlo";
inline constexpr const char* kIconAd = "org/vexlo/cpp/IconAdNative";
inline constexpr const char* kNative = "org/vexlo/cpp/TellimaxNative";

struct Method {
    const char* classPath;
    const char* name;
    const char* signature;
};

// Every (class path, name, signature) the game looks up.
const std::vector<Method>& gameMethods();

// Declares every game method on the fake host, so a lookup with any other triple fails.
void declareHostMethods();

// Exported names of the three reward callbacks, in the order loaded, failed to load, earned.
const std::vector<std::string>& rewardCallbackNames();
// Registers the reward callbacks with the fake host under their exported names.
void registerRewardCallbacks();

}  // namespace host
