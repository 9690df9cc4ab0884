/*
 * Plays short scripts through the simulator's runner against a one-box game and checks the exit
 * status, the two output streams and what the game received. A run writes its script to a scratch
 * folder and hands it to the runner, which starts the game through the fixture's hostEntry; the
 * game's listeners then write to a record shared through a global pointer, which has to be set
 * before a touch or key arrives. The engine keeps its state after a run, so clock, settings and
 * host calls can be read until the next run starts afresh. The record is not emptied between runs
 * of one test, so tests that play several scripts clear it where it matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/engine.h"
#include "sim/runner.h"
#include "tests/support/engine_fixture.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A small stand-in for the game: one screen with a box, a touch listener that records what it
// gets, plays a sound and calls the host on a touch, counts moves in a setting and goes to a
// second screen when the finger lifts on the box.
struct Seen {
    // Touches, keys and game hooks share one list, so a comparison checks their order as well as
    // their presence.
    std::vector<std::string> events;
    // One entry for each began, moved and ended, in the design coordinates the game sees.
    std::vector<Vec2> points;
    int rewards = 0;
};
// The listeners and reward callbacks reach the record through this pointer instead of capturing
// the fixture. It is null outside a test.
Seen* seen = nullptr;

Scene* otherScene() {
    Scene* s = Scene::create();
    s->setScreenName("Other_Screen");
    return s;
}

class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* d = Director::getInstance();
        // The game keeps a 1024 by 768 design whatever the surface, which lets one script use the
        // same coordinates on several surfaces.
        d->getGLView()->setDesignResolution(Size(1024, 768), FitPolicy::ExactFit);
        Scene* scene = Scene::create();
        scene->setScreenName("Test_Screen");
        // The size comes from the table written in SetUp, 100 by 50. Centred here, the box covers
        // x 462 to 562 and y 359 to 409, and lifts inside that range change the scene.
        Sprite* box = Sprite::create("box.png");
        box->setPosition(512, 384);
        scene->addChild(box);
        // It is given no position, so failure messages report its centre as (0.0, 0.0).
        Sprite* hidden = Sprite::create("hidden.png");
        hidden->setVisible(false);
        scene->addChild(hidden);
        Sprite* closed = Sprite::create("closed_popup.png");  // a popup scaled to nothing
        closed->setPosition(512, 384);
        closed->setScale(0);
        scene->addChild(closed);
        Sprite* faded = Sprite::create("faded.png");
        faded->setPosition(300, 300);
        faded->setOpacity(0);
        scene->addChild(faded);
        // The thumb itself stays visible and only its parent is switched off, so a check that
        // looked at the node alone would wrongly find it on screen. The name is there for the
        // failure message to quote.
        Node* tray = Node::create();
        tray->setName("tray");
        tray->setVisible(false);
        Sprite* thumb = Sprite::create("thumb.png");
        thumb->setPosition(700, 100);
        tray->addChild(thumb);
        scene->addChild(tray);
        // Beyond the right edge of the 1024 wide design, yet visible and opaque, so only its place
        // keeps it off the screen.
        Sprite* far = Sprite::create("far.png");
        far->setPosition(2000, 384);
        scene->addChild(far);
        ParticleSystem* sparks = ParticleSystem::create("sparks.plist");
        sparks->setPosition(100, 100);
        scene->addChild(sparks);
        TouchListener* l = TouchListener::create();
        l->onBegan = [](Touch* t) {
            seen->events.push_back("began " + std::to_string(t->getId()));
            seen->points.push_back(t->getLocation());
            AudioEngine::instance().play("tap.mp3");
            JavaMethod m;
            // A host that lacks the method fails the lookup and no call is logged. The scripts
            // that use "missing Review_Popup" rely on this.
            if (javaBridge().findStatic("org/vexlo/cpp/AppActivity", "Review_Popup", "()V", m)) {
                javaBridge().callStatic(m, {});
                javaBridge().release(m);
            }
            // Claims the touch, so that its moves and its end come to this listener too.
            return true;
        };
        l->onMoved = [](Touch* t) {
            seen->points.push_back(t->getLocation());
            // Adds one for each move delivered, so a drag in 4 steps leaves 4. Scripts can thus
            // check a setting whose value follows from their own text.
            Settings::instance().setInt("moves", Settings::instance().getInt("moves") + 1);
        };
        l->onEnded = [box](Touch* t) {
            seen->events.push_back("ended");
            seen->points.push_back(t->getLocation());
            // The lift point decides, not the point where the touch began: a drag from elsewhere
            // that ends on the box changes the scene too.
            if (box->getBoundingBox().containsPoint(t->getLocation())) Director::getInstance()->replaceScene(otherScene());
        };
        scene->addTouchListener(l);
        KeyListener* k = KeyListener::create();
        k->onReleased = [](int code) {
            seen->events.push_back("key " + std::to_string(code));
            // A looping sound does not run out, so it is still there to be found playing and then,
            // after key 113, paused.
            if (code == 112) AudioEngine::instance().play("engine.mp3", true);
            if (code == 113) AudioEngine::instance().pauseAll();
        };
        scene->addKeyListener(k);
        d->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class SimRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before a run can start the game, since the listeners use the pointer without
        // checking it.
        seen = &record;
        dir = testing_support::scratchPathForTest("sim_");
        // Clears whatever an interrupted earlier run left, so an old settings file or script
        // cannot be picked up.
        fs::remove_all(dir);
        fs::create_directories(dir / "tables");
        // The table gives the runner facts it cannot take from real assets: the box's size in
        // design units and the length of tap.mp3, 0.1 s. The drawing and sound state tests compute
        // with both.
        std::ofstream(dir / "tables" / "test.txt") << "picture box.png 100 50\nsound tap.mp3 0.1\n";
        // The app is made only when the runner calls this, so a null app afterwards proves that
        // the run was refused before the game started.
        game.hostEntry = [this] { app = std::make_unique<TestApp>(); };
        game.tableDir = (dir / "tables").string();
        game.openVehicle = [this](int n) { record.events.push_back("vehicle " + std::to_string(n)); };
    }
    void TearDown() override {
        // The engine goes first, while the app and the record its listeners write to still exist.
        // Clearing seen before this would leave those listeners a null pointer.
        resetEngine();
        app.reset();
        seen = nullptr;
        fs::remove_all(dir);
    }
    // Runs a script with extra flags; returns the exit status.
    int play(const std::string& script, std::vector<std::string> flags = {}) {
        const std::string path = (dir / "test.sim").string();
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the runner reads it.
        std::ofstream(path) << script;
        flags.insert(flags.begin(), {"--script", path});
        out.str("");
        err.str("");
        return sim::runMain(flags, game, out, err);
    }
    Seen record;
    fs::path dir;
    sim::Game game;
    std::unique_ptr<TestApp> app;
    std::ostringstream out, err;
};

TEST_F(SimRunTest, PlaysAScriptWithExpectsAndATrace) {
    EXPECT_EQ(play("expect scene Test_Screen\n"
                   "tap 512 384\n"
                   "expect host Review_Popup\n"
                   "expect sound tap.mp3\n"
                   "expect scene Other_Screen within 0.1\n"
                   "wait 1\n",
                   {"--trace"}),
              0)
        << err.str();
    // A tap is a touch and a lift, and a script that names no finger uses number 1.
    EXPECT_EQ(record.events, (std::vector<std::string>{"began 1", "ended"}));
    const std::string trace = out.str();
    // The touch goes out in the first frame, 1/60 = 0.017 s, and the host call and the sound it
    // causes carry the same time.
    EXPECT_NE(trace.find("[t=0.017] host Review_Popup()\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("[t=0.017] sound play #0 \"tap.mp3\" once\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("scene Other_Screen"), std::string::npos) << trace;

    // Without --trace it still says what it played.
    EXPECT_EQ(play("tap 512 384\nexpect scene Other_Screen within 0.1\n"), 0) << err.str();
    // Two frames are enough: the finger goes down at 0.017 and lifts at 2/60 = 0.033, when the new
    // scene is already running, so the expect uses none of its 0.1 s.
    EXPECT_EQ(out.str(), "played " + (dir / "test.sim").string() + " to its end: scene Other_Screen at t=0.033, 1 expect held\n");
}

TEST_F(SimRunTest, FailedExpectNamesItsLineAndStopsTheRun) {
    EXPECT_EQ(play("wait 0.5\nexpect scene Other_Screen within 0.5\ntap 512 384\n"), 1);
    EXPECT_NE(err.str().find("test.sim:2: expect failed: expect scene Other_Screen within 0.5"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("running scene: Test_Screen"), std::string::npos);
    EXPECT_TRUE(record.events.empty()) << "nothing after the failed line runs";
    EXPECT_NEAR(Director::getInstance()->now(), 1.0, 1.0 / 60 + 1e-9) << "it waited the whole time allowed";
}

TEST_F(SimRunTest, HostAndSoundExpectsCheckAnOrder) {
    EXPECT_EQ(play("tap 0 0\ntap 0 0\nexpect sound tap.mp3\nexpect sound tap.mp3\n"), 0) << err.str();
    EXPECT_EQ(play("tap 0 0\nexpect host Review_Popup\nexpect host Review_Popup\n"), 1);
    EXPECT_NE(err.str().find("test.sim:3:"), std::string::npos) << err.str();
    EXPECT_EQ(play("tap 0 0\nexpect sound nope.mp3\n"), 1);
    EXPECT_NE(err.str().find("sounds started since the last match: tap.mp3"), std::string::npos) << err.str();
}

TEST_F(SimRunTest, BadScriptOrFlagRunsNothingAndExitsTwo) {
    // The first line is good but does not run, because the whole script is read before the game
    // starts. Status 2 keeps input that cannot be played apart from a failed expect.
    EXPECT_EQ(play("wait 1\ntap here\n"), 2);
    EXPECT_NE(err.str().find("test.sim:2:"), std::string::npos) << err.str();
    EXPECT_EQ(app, nullptr) << "the game was not started";
    EXPECT_EQ(play("wait 1\n", {"--surface", "big"}), 2);
    EXPECT_NE(err.str().find("usage:"), std::string::npos);
    EXPECT_EQ(sim::runMain({"--script", (dir / "missing.sim").string()}, game, out, err), 2);
    EXPECT_EQ(sim::runMain({"--script", dir.string()}, game, out, err), 2) << "a folder is no script";
    EXPECT_EQ(app, nullptr);
}

TEST_F(SimRunTest, DesignCoordinatesReachTheGameOnAnySurface) {
    for (const char* surface : {"1024x768", "2048x1536", "1920x1080", "800x480"}) {
        SCOPED_TRACE(surface);
        // The points of the previous surface would otherwise be counted again.
        record.points.clear();
        ASSERT_EQ(play("down 100 200\nmoveto 200 200 4\nwiggle 0 10 3\nmoveto 100 100 1\nup 100 100\n",
                       {"--surface", surface}),
                  0)
            << err.str();
        // Ten points: the touch, four steps of (200 - 100) / 4 = 25 along x, three wiggles going
        // 10 up, 10 down and 10 up around y 200, one move back in a single step, and the lift.
        const std::vector<Vec2> want = {{100, 200}, {125, 200}, {150, 200}, {175, 200}, {200, 200},
                                        {200, 210}, {200, 190}, {200, 210}, {100, 100}, {100, 100}};
        // Has to stop the test on a mismatch, because the loop below indexes the record by the
        // expected size.
        ASSERT_EQ(record.points.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            // The point is converted to the surface and back, so small rounding is allowed.
            EXPECT_NEAR(record.points[i].x, want[i].x, 0.01) << i;
            EXPECT_NEAR(record.points[i].y, want[i].y, 0.01) << i;
        }
    }
}

TEST_F(SimRunTest, FingersKeysHostChangesSettingsAndVehicle) {
    const std::string settings = (dir / "store.txt").string();
    EXPECT_EQ(play("finger 3\ndrag 10 10 20 20 4\nkey\nkey 111\nmissing Review_Popup\ntap 0 0\n"
                   "expect setting moves 4\n",
                   {"--settings", settings, "--vehicle", "4"}),
              0)
        << err.str();
    // The vehicle opens before the script's first line. A bare key sends 6, and finger 3 stays
    // chosen for the later tap.
    EXPECT_EQ(record.events, (std::vector<std::string>{"vehicle 4", "began 3", "ended", "key 6", "key 111",
                                                       "began 3", "ended"}));
    EXPECT_EQ(FakeHost::instance().callsNamed("Review_Popup").size(), 1u) << "missing after the first drag";
    // Drops the values held in memory, so the 4 read below can only come from the file.
    Settings::instance().reset();
    Settings::instance().useFile(settings);
    EXPECT_EQ(Settings::instance().getInt("moves"), 4) << "the settings file was written";

    // Two moves leave 2 here. Had the earlier store carried over, the message would report 4 + 2 =
    // 6.
    EXPECT_EQ(play("drag 10 10 20 20 2\nexpect setting moves 3\n"), 1) << "in memory by default, starting empty";
    EXPECT_NE(err.str().find("it holds 2"), std::string::npos) << err.str();

    const std::string nowhere = (dir / "no" / "such" / "store.txt").string();
    // A store that cannot be written only earns a warning: the script itself held, so the status
    // stays 0.
    EXPECT_EQ(play("drag 10 10 20 20 2\nexpect setting moves 2\n", {"--settings", nowhere}), 0);
    EXPECT_NE(err.str().find("warning: cannot write " + nowhere), std::string::npos)
        << "settings that could not be kept are reported: " << err.str();

    const std::string folder = (dir / "folder").string();
    // A folder in place of the settings file can be neither read nor replaced. The run plays from
    // memory, and the last check makes sure the folder was left in place.
    fs::create_directories(folder);
    EXPECT_EQ(play("drag 10 10 20 20 2\nexpect setting moves 2\n", {"--settings", folder}), 0);
    EXPECT_NE(err.str().find("warning: settings file " + folder + ": cannot read it; using defaults in memory; it "
                             "cannot be set aside, so it is not written over"),
              std::string::npos)
        << "a store left as it is is said so: " << err.str();
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(SimRunTest, RewardCommandsCallTheRegisteredCallbacks) {
    game.hostEntry = [this] {
        app = std::make_unique<TestApp>();
        FakeHost::instance().registerNative("Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnUserEarnedReward",
                                            [] { ++seen->rewards; });
        // Natives outlive an engine reset: drop one that the whole game, run earlier in this
        // process, may have left.
        FakeHost::instance().registerNative("Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnRewardADLoaded",
                                            nullptr);
    };
    // Only the first line reaches a callback. The second finds none registered and the fourth
    // finds the method missing; both are warnings, so the status stays 0.
    EXPECT_EQ(play("reward earned\nreward loaded\nmissing TellimaxOnUserEarnedReward\nreward earned\n"), 0);
    EXPECT_EQ(record.rewards, 1) << "called as the host calls an exported function, and never once the host lacks it";
    EXPECT_NE(err.str().find("test.sim:2: warning: the game registered no reward callback for loaded"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("test.sim:4: warning: the host lacks the native method TellimaxOnUserEarnedReward"),
              std::string::npos)
        << err.str();
}

// An expect the run never reached is never held: a run cut short says how many went unchecked and
// has a status of its own; one whose script ends at the stop is complete.
TEST_F(SimRunTest, UntilCutsTheRunShortAndLeavesLaterExpectsUnchecked) {
    struct Case {
        std::string script;
        int status;
        std::string said;  // on stderr, or on stdout for a complete run
    };
    // The stop at 2 s falls inside the first script's wait of 5, so its tap is never sent. An
    // expect with time still left at the stop is unchecked, not failed. A wait of exactly 2
    // reaches the script's end at the stop and counts as complete.
    const std::vector<Case> cases = {
        {"wait 5\ntap 512 384\nexpect scene Nowhere\nexpect scene Nowhere\n", sim::kCutShort,
         "stopped by --until at t=2.000 before the script's end (scene Test_Screen): 0 expects held, 2 unchecked"},
        {"expect scene Test_Screen\nexpect scene Nowhere within 5\n", sim::kCutShort, "1 expect held, 1 unchecked"},
        {"wait 3\n", sim::kCutShort, "0 expects held, 0 unchecked"},
        {"expect scene Test_Screen\nwait 2\n", 0, "played " + (dir / "test.sim").string() +
                                                     " to its end: scene Test_Screen at t=2.000, 1 expect held"},
        // The expect's whole time passed before the stop: it failed.
        {"wait 1\nexpect scene Nowhere within 1\n", 1, "test.sim:2: expect failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        record.events.clear();
        EXPECT_EQ(play(c.script, {"--until", "2"}), c.status) << err.str();
        EXPECT_NE((c.status == 0 ? out : err).str().find(c.said), std::string::npos) << err.str() << out.str();
        // The tolerance is far below a frame, so a run that went one frame past the stop would
        // fail.
        EXPECT_NEAR(Director::getInstance()->now(), 2.0, 1e-9);
        EXPECT_TRUE(record.events.empty());
    }
}

// A run cut short inside a drag leaves no touch queued: a frame stepped afterwards (a benchmark
// going on from the cut) dispatches nothing. The frame observer sees every frame of the script.
TEST_F(SimRunTest, UntilInsideADragSendsNothingMoreAndEveryFrameIsObserved) {
    const std::string path = (dir / "test.sim").string();
    std::ofstream(path) << "wait 0.05\ndrag 100 100 512 384 10\n";
    // The options are filled in directly and given to sim::run, because the frame observer is a
    // function set in code.
    sim::Options opts;
    opts.script = path;
    opts.until = 5.0 / 60.0;  // the 3 waited frames, the down's and one move's
    std::vector<std::pair<long, bool>> frames;
    opts.afterFrame = [&](bool afterInput) { frames.emplace_back(Director::getInstance()->frameCount(), afterInput); };
    ASSERT_EQ(sim::run(opts, game, out, err), sim::kCutShort) << err.str();
    // The 0.05 s wait is three frames without input, then the touch and the first of ten moves
    // each take a frame. Nine moves and the lift remain unsent.
    EXPECT_EQ(frames, (std::vector<std::pair<long, bool>>{{1, false}, {2, false}, {3, false}, {4, true}, {5, true}}));
    EXPECT_EQ(record.events, (std::vector<std::string>{"began 1"}));
    // Two points at this time, the touch and one move; the extra frame must not add a third.
    const size_t points = record.points.size();
    Director::getInstance()->stepFrame();
    EXPECT_EQ(record.points.size(), points) << "a move was queued after the run's end";
    EXPECT_EQ(record.events, (std::vector<std::string>{"began 1"}));
}

// A cancelled touch ends for a listener with no cancel handler as a let-go.
TEST_F(SimRunTest, CancelEndsTheCurrentFingersTouch) {
    // The cancel is delivered as a lift at (120, 100), giving three points. The move to 130 that
    // follows has no touch left to belong to and records nothing.
    EXPECT_EQ(play("finger 2\ndown 100 100\nmove 120 100\ncancel\nmove 130 100\n"), 0) << err.str();
    EXPECT_EQ(record.events, (std::vector<std::string>{"began 2", "ended"}));
    ASSERT_EQ(record.points.size(), 3u);
    EXPECT_EQ(record.points.back(), Vec2(120, 100)) << "where the finger was";
}

// A host method the game's host does not have would be taken and change nothing.
TEST_F(SimRunTest, HostNamesThatAreNoMethodOfTheHostAreRefused) {
    // Names are checked against these lists once the game supplies them. The other tests leave
    // them empty, and their host names are taken as they come.
    game.hostMethods = {"Review_Popup", "bannerHeight"};
    game.hostCallbacks = {"TellimaxOnUserEarnedReward"};
    struct Case {
        std::string script;
        std::vector<std::string> flags;
        int status;
        std::string said;
    };
    // The refused names differ by a capital or a dropped letter, the slips that would otherwise
    // change nothing without a word. A callback may be declared missing but cannot be given an
    // answer, and a bad name in a script is reported with its line.
    const std::vector<Case> cases = {
        {"", {"--host", "bannerHeight=90", "--missing", "Review_Popup", "--missing", "TellimaxOnUserEarnedReward"}, 0, ""},
        {"host bannerHeight 90\nmissing TellimaxOnUserEarnedReward\n", {}, 0, ""},
        {"", {"--host", "Review_popup=1"}, 2,
         "bad --host Review_popup=1: \"Review_popup\" is no method of the game's host; its methods are: "
         "Review_Popup, bannerHeight (TellimaxOnUserEarnedReward are callbacks, which answer nothing)"},
        {"", {"--host", "TellimaxOnUserEarnedReward=1"}, 2, "is no method of the game's host"},
        {"", {"--missing", "moreAps"}, 2,
         "bad --missing moreAps: \"moreAps\" is no method of the game's host; its methods are: Review_Popup, "
         "bannerHeight; its callbacks: TellimaxOnUserEarnedReward"},
        {"wait 1\nhost bannerHight 90\n", {}, 2, "test.sim:2: \"bannerHight\" is no method"},
        {"missing Nope\n", {}, 2, "test.sim:1: \"Nope\" is no method"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script + (c.flags.empty() ? "" : c.flags[0] + " " + c.flags[1]));
        // Earlier cases may have started the game, so the app is dropped to make the null check
        // below meaningful.
        app.reset();
        EXPECT_EQ(play(c.script, c.flags), c.status) << err.str();
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        if (c.status) {
            EXPECT_EQ(app, nullptr) << "the game was not started";
        }
    }
}

// --help has a line for every flag of the README's usage and every command of its script table.
TEST(SimHelp, ListsEveryFlagAndScriptCommandOfTheReadme) {
    std::ifstream in(std::string(GARAGE_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str(), help = sim::help();
    // The usage block starts at its indented command line and ends at the first blank line.
    const size_t from = readme.find("    build/garage-sim ["), to = readme.find("\n\n", from);
    ASSERT_NE(from, std::string::npos);
    const std::string synopsis = readme.substr(from, to - from);
    int flags = 0, commands = 0;
    for (size_t at = synopsis.find("[--"); at != std::string::npos; at = synopsis.find("[--", at + 1)) {
        // Skips the bracket and stops at a blank or the closing bracket: "[--trace]" gives
        // "--trace", and "[--until S]" would give "--until".
        const std::string flag = synopsis.substr(at + 1, synopsis.find_first_of(" ]", at) - at - 1);
        ++flags;
        if (flag == "--jvm" && sim::usage().find("--jvm") == std::string::npos) continue;  // a build without a JDK
        EXPECT_NE(help.find("\n  " + flag + " "), std::string::npos) << flag;
    }
    std::istringstream lines(readme);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| `", 0) != 0) continue;
        // Takes the first column only, from after the leading bar to the next " | ", so code
        // quoted in the description column is not mistaken for a command.
        const std::string cell = line.substr(2, line.find(" | ") - 2);
        // Steps by pairs of backticks: the inner search finds the closing one and the outer search
        // the next opening one, so a cell may hold several commands.
        for (size_t at = cell.find('`'); at != std::string::npos; at = cell.find('`', cell.find('`', at + 1) + 1)) {
            std::string command = cell.substr(at + 1, cell.find('`', at + 1) - at - 1);
            // Inside a table cell a bar has to be written with a backslash. Removing it turns
            // "a\|b" into "a|b", the form the help prints.
            for (size_t bar; (bar = command.find("\\|")) != std::string::npos;) command.erase(bar, 1);
            ++commands;
            // The search starts at the commands' heading, so a word that appears only among the
            // flags does not count.
            EXPECT_NE(help.find(command, help.find("Script commands")), std::string::npos) << command;
        }
    }
    // Without these minimums a change in the README's layout could leave both loops with nothing
    // to check and the test would still pass.
    EXPECT_GE(flags, 12);
    EXPECT_GE(commands, 20);
}

TEST_F(SimRunTest, ShotDrawsVisibleNodesWithPictureAndOpacity) {
    const std::string shot = (dir / "screen.svg").string();
    ASSERT_EQ(play("shot " + shot + "\n"), 0) << err.str();
    std::ifstream in(shot);
    std::stringstream svg;
    svg << in.rdbuf();
    const std::string s = svg.str();
    EXPECT_EQ(s.rfind("<svg", 0), 0u);
    // The picture's y axis runs down, so the top edge is 768 - 384 - 25 = 359 and the left edge is
    // 512 - 50 = 462.
    EXPECT_NE(s.find("<rect x=\"462.00\" y=\"359.00\" width=\"100.00\" height=\"50.00\""), std::string::npos) << s;
    EXPECT_NE(s.find(">box.png (255)</text>"), std::string::npos) << s;
    EXPECT_EQ(s.find("hidden.png"), std::string::npos) << "invisible nodes are left out";
    EXPECT_EQ(s.find("closed_popup.png"), std::string::npos) << "a picture scaled to nothing is not on screen";
    EXPECT_NE(s.find("particle:sparks.plist"), std::string::npos) << "zero-size kinds still show where they are";
    // A drawing that cannot be written ends the run with status 2, not with a mere warning as
    // settings do.
    EXPECT_EQ(play("shot " + (dir / "no" / "dir" / "x.svg").string() + "\n"), 2);
}

TEST_F(SimRunTest, PictureExpectsSeeWhatIsOnScreen) {
    struct Case {
        std::string line;
        int status;
        std::string said;  // in the failure message
    };
    // A place may be slightly off: 0.9 in each direction holds and 2 does not. A picture that no
    // node shows counts as hidden. Each visible check that fails meets a different cause, which
    // the message has to name.
    const std::vector<Case> cases = {
        {"expect picture box.png visible", 0, ""},
        {"expect picture box.png at 512 384", 0, ""},
        {"expect picture box.png at 512.9 383.1", 0, ""},
        {"expect picture particle:sparks.plist at 100 100", 0, ""},
        {"expect picture hidden.png hidden", 0, ""},
        {"expect picture nothing.png hidden", 0, ""},
        {"expect picture box.png hidden", 1, "nodes showing box.png: centre (512.0, 384.0) on screen"},
        {"expect picture box.png at 514 384", 1, "centre (512.0, 384.0) on screen"},
        {"expect picture nothing.png visible", 1, "no node shows nothing.png"},
        {"expect picture hidden.png visible", 1, "centre (0.0, 0.0) set invisible"},
        {"expect picture faded.png visible", 1, "centre (300.0, 300.0) at opacity 0"},
        {"expect picture closed_popup.png visible", 1, "scaled to 0"},
        {"expect picture thumb.png at 700 100", 1, "centre (700.0, 100.0) inside \"tray\", which is set invisible"},
        {"expect picture far.png visible", 1, "centre (2000.0, 384.0) off the screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(play("wait 0.1\n" + c.line + "\n"), c.status) << err.str();
        if (c.status) {
            EXPECT_NE(err.str().find("test.sim:2: expect failed: " + c.line), std::string::npos) << err.str();
            EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        }
    }
    // On a wider surface the same design point still shows it; within waits for the box to go.
    EXPECT_EQ(play("expect picture box.png at 512 384\n", {"--surface", "1920x1080"}), 0) << err.str();
    EXPECT_EQ(play("tap 512 384\nexpect picture box.png hidden within 0.1\n"), 0) << err.str();
}

TEST_F(SimRunTest, SoundStateExpectsReadTheLastPlayOfAFile) {
    EXPECT_EQ(play("key 112\n"
                   "expect sound engine.mp3 playing\n"
                   "key 113\n"
                   "expect sound engine.mp3 paused\n"
                   "tap 0 0\n"
                   "expect sound tap.mp3 playing\n"
                   "expect sound tap.mp3 stopped within 0.1\n"
                   "expect sound never.mp3 stopped\n"),
              1);
    EXPECT_NE(err.str().find("test.sim:8: expect failed: expect sound never.mp3 stopped (never.mp3 never started)"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(play("tap 0 0\nwait 0.2\nexpect sound tap.mp3 playing\n"), 1);
    EXPECT_NE(err.str().find("test.sim:3:"), std::string::npos);
    EXPECT_NE(err.str().find("(its last play is stopped)"), std::string::npos) << err.str();
    // The first play starts at 0.017 s and is over by about 0.12. The second starts in frame 6, at
    // 0.1 s, and lasts to about 0.2, so only it can still be playing at the check.
    EXPECT_EQ(play("tap 0 0\nwait 0.05\ntap 0 0\nwait 0.07\nexpect sound tap.mp3 playing\n"), 0)
        << "the second play is the last: " << err.str();
}

TEST_F(SimRunTest, ScreenFlagOpensAScreenByNameAfterTheLaunch) {
    game.screens = {"Test_Screen", "Other_Screen"};
    // An empty answer means the screen is open; other text is the reason it is not, which the
    // runner puts in its message.
    game.openScreen = [this](const std::string& name, int vehicle) -> std::string {
        record.events.push_back("open " + name + " " + std::to_string(vehicle));
        if (vehicle == 9) return "vehicle 9 has none";
        if (name == "Other_Screen") Director::getInstance()->replaceStack(otherScene());
        // Lets the replaced stack take over, so the script's first line already finds the new
        // scene running.
        Director::getInstance()->stepFrame();
        return "";
    };
    EXPECT_EQ(play("expect scene Other_Screen\n", {"--screen", "Other_Screen", "--vehicle", "4"}), 0) << err.str();
    EXPECT_EQ(record.events, std::vector<std::string>{"open Other_Screen 4"}) << "instead of the vehicle shortcut";

    record.events.clear();
    app.reset();
    // The name is compared with the list before the launch, so a wrong one does not start the
    // game. A screen that refuses its vehicle, as below, is found out only after it.
    EXPECT_EQ(play("wait 1\n", {"--screen", "Nowhere"}), 2);
    EXPECT_NE(err.str().find("unknown screen \"Nowhere\"; the screens are: Test_Screen, Other_Screen"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(app, nullptr) << "the game was not started";
    EXPECT_EQ(play("wait 1\n", {"--screen", "Test_Screen", "--vehicle", "9"}), 2);
    EXPECT_NE(err.str().find("cannot open screen Test_Screen: vehicle 9 has none"), std::string::npos) << err.str();
    EXPECT_EQ(Director::getInstance()->now(), 0) << "the script did not run";

    // With no script, a screen is watched until --until, or not at all.
    EXPECT_EQ(sim::runMain({"--screen", "Test_Screen", "--until", "2"}, game, out, err), 0) << err.str();
    // The frame stepped while opening the screen counts toward the 2 s, since the stop is a time
    // on the clock and not a length of play.
    EXPECT_NEAR(Director::getInstance()->now(), 2.0, 1e-9);
    EXPECT_EQ(sim::runMain({"--screen", "Test_Screen"}, game, out, err), 0) << err.str();
}

TEST_F(SimRunTest, VehicleWithoutAScriptPlaysItsWalkthrough) {
    // Only vehicle 3 gets a walkthrough file. Vehicle 4 then shows both the error for an
    // unreadable one and, at the end, that a script given makes the file unnecessary.
    std::ofstream(dir / "walk3.sim") << "expect scene Test_Screen\ntap 512 384\nexpect scene Other_Screen within 0.1\n";
    game.walkthrough = [this](int vehicle) { return (dir / ("walk" + std::to_string(vehicle) + ".sim")).string(); };
    EXPECT_EQ(sim::runMain({"--vehicle", "3"}, game, out, err), 0) << err.str();
    EXPECT_EQ(record.events, (std::vector<std::string>{"vehicle 3", "began 1", "ended"}));
    EXPECT_EQ(sim::runMain({"--vehicle", "4"}, game, out, err), 2);
    EXPECT_NE(err.str().find("cannot read script " + (dir / "walk4.sim").string()), std::string::npos) << err.str();
    EXPECT_EQ(play("expect scene Test_Screen\n", {"--vehicle", "4"}), 0) << "a script given is played instead";
}

TEST_F(SimRunTest, RewardFlagsFireBeforeTheScreenOpens) {
    game.hostEntry = [this] {
        app = std::make_unique<TestApp>();
        // Writes to the same list as openScreen, so the comparison below shows which came first.
        FakeHost::instance().registerNative("Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnUserEarnedReward",
                                            [] { seen->events.push_back("earned"); });
        FakeHost::instance().registerNative("Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnRewardADLoaded",
                                            nullptr);
    };
    game.screens = {"Test_Screen"};
    game.openScreen = [this](const std::string& name, int) {
        record.events.push_back("open " + name);
        return std::string();
    };
    // The script is empty, so what is recorded comes from the flags alone. A reward without a
    // callback is named by its flag, as there is no script line to point to, and the run goes on
    // with status 0.
    EXPECT_EQ(play("", {"--reward", "earned", "--reward", "loaded", "--screen", "Test_Screen"}), 0);
    EXPECT_EQ(record.events, (std::vector<std::string>{"earned", "open Test_Screen"}));
    EXPECT_NE(err.str().find("--reward loaded: the game registered no reward callback for loaded"), std::string::npos)
        << err.str();
}

TEST_F(SimRunTest, NoApplicationRunsWithNoScene) {
    game.hostEntry = nullptr;
    // The script is still played: the tap finds nobody to take it, and the expect fails in the
    // ordinary way with status 1, not 2.
    EXPECT_EQ(play("tap 1 1\nexpect scene Test_Screen\n"), 1);
    EXPECT_NE(err.str().find("no application registered"), std::string::npos);
    EXPECT_NE(err.str().find("running scene: (none)"), std::string::npos);
}

}  // namespace
