// Native-advertisement bridge: the exact host methods, released references, missing methods.
#include "app/tlx_native_jni.h"
#include "tests/screens/shell_test_util.h"

using namespace shelltest;

namespace {

class TlxNativeJniTest : public ShellTest {};

// The log is checked in call order, so it also shows that each function reaches its own method and
// not the other's.
TEST_F(TlxNativeJniTest, ShowAndHideCallTheirMethodsWithoutArgumentsAndReleaseTheClass) {
    auto& host = eng::FakeHost::instance();
    TLXNativeJNI::showNativeAds();
    TLXNativeJNI::hideNativeAds();
    const auto& calls = host.calls();
    // Fatal, because the loop below indexes two entries.
    ASSERT_EQ(calls.size(), 2u);
    const char* names[] = {"showNativeAds", "hideNativeAds"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(calls[i].classPath, "org/vexlo/cpp/TellimaxNative");
        EXPECT_EQ(calls[i].name, names[i]);
        EXPECT_EQ(calls[i].signature, "()V");
        EXPECT_TRUE(calls[i].args.empty());
    }
    // Zero only if both calls gave back the references they took.
    EXPECT_EQ(host.openReferences(), 0);
}

// With both methods missing, the calls have to return quietly: nothing is logged, and the early
// way out must release its references too.
TEST_F(TlxNativeJniTest, AMissingMethodIsSkipped) {
    auto& host = eng::FakeHost::instance();
    host.setMissing("showNativeAds");
    host.setMissing("hideNativeAds");
    TLXNativeJNI::showNativeAds();
    TLXNativeJNI::hideNativeAds();
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(host.openReferences(), 0);
}

TEST_F(TlxNativeJniTest, TheSceneHoldsOneEmptyLayer) {
    eng::Scene* scene = TLXNativeJNI::createScene();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    // The cast gives null if the child is of another type, and the fatal check then stops the test
    // before the pointer is used.
    auto* layer = dynamic_cast<TLXNativeJNI*>(scene->getChildren()[0]);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Building the scene alone must not show or hide an advertisement.
    EXPECT_TRUE(eng::FakeHost::instance().calls().empty());
}

}  // namespace
