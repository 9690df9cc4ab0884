// Tests on the Java host in a real VM. A process can start one VM, so every test of the program
// shares it, with one host method hidden ("firebaseEvent", which no screen calls); each test
// starts from a fresh engine and a host with no answers and no calls.
#pragma once
#include <memory>
#include <string>

#include "platform/host/jvm/java_host.h"
#include "tests/support/engine_fixture.h"

namespace jvmtest {

inline const eng::JavaHostOptions& hostOptions() {
    static const eng::JavaHostOptions o{{GARAGE_JAVA_CLASSES}, {"firebaseEvent"}};
    return o;
}

inline eng::JavaHost& javaHost() {
    static std::unique_ptr<eng::JavaHost> host = [] {
        std::string error;
        auto h = eng::JavaHost::start(hostOptions(), error);
        if (!h) ADD_FAILURE() << error;
        return h;
    }();
    if (!host) std::abort();
    return *host;
}

class JavaHostTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host().reset();
        eng::setJavaBridge(&host());
        vmOutputMark = eng::JavaHost::vmOutput().size();
    }
    void TearDown() override {
        eng::setJavaBridge(nullptr);
        // The VM checks every JNI call (-Xcheck:jni): any misuse is a warning in its output.
        const std::string printed = eng::JavaHost::vmOutput().substr(vmOutputMark);
        if (!vmWarningExpected) {
            EXPECT_EQ(printed.find("WARNING"), std::string::npos) << printed;
        }
        EngineTest::TearDown();
    }
    size_t vmOutputMark = 0;
    bool vmWarningExpected = false;  // a test that provokes one on purpose
    static eng::JavaHost& host() { return javaHost(); }
    // Log lines of the host bridge from index `from` on.
    static std::vector<std::string> hostLogFrom(size_t from) {
        std::vector<std::string> out;
        const auto& lines = eng::logLines();
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].tag == "host") out.push_back(lines[i].line);
        return out;
    }
};

}  // namespace jvmtest
