// The settings file reader: any bytes are a store or refused with a reason, and a store written
// back reads as the same settings.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/store/settings.h"

using eng::Settings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, Settings::Value> values;
    std::string why;
    if (!Settings::parse(text, values, why)) {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    const std::string written = Settings::serialize(values);
    std::map<std::string, Settings::Value> again;
    FUZZ_CHECK(Settings::parse(written, again, why));
    FUZZ_CHECK(again.size() == values.size());
    for (const auto& [key, v] : values) {
        auto it = again.find(key);
        FUZZ_CHECK(it != again.end() && it->second.type == v.type && it->second.text == v.text);
    }
    FUZZ_CHECK(Settings::serialize(again) == written);
    return 0;
}
