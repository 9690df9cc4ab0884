// garage-sim: plays the game by scripted touches in simulated time.
#include <exception>
#include <iostream>

#include "sim/runner.h"
#include "sim/the_game.h"

#if defined(GARAGE_HAVE_JNI)
#include "platform/host/jvm/java_host.h"
#endif

extern const char kPlaythroughScript[];

int main(int argc, char** argv) {
    try {
        sim::Game game = sim::theGame();
        game.walkthrough = sim::walkthroughFile;
        game.builtinScript = kPlaythroughScript;
        game.builtinName = "playthrough.sim (built in)";
#if defined(GARAGE_HAVE_JNI)
        game.javaHost = [](const sim::Options& o, std::string& error) -> std::unique_ptr<eng::Host> {
            return eng::JavaHost::start({{GARAGE_JAVA_CLASSES}, o.missing}, error);
        };
#endif
        // argv + 1 drops the program's own name, so runMain sees flags and their values alone; its
        // return value becomes the exit status of the process.
        return sim::runMain(std::vector<std::string>(argv + 1, argv + argc), game, std::cout, std::cerr);
    } catch (const std::exception& e) {
        // Reached when a throw gets past runMain; both handlers fall out of the try to the return
        // 1 below.
        std::cerr << "garage-sim: internal error: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "garage-sim: internal error\n";
    }
    return 1;
}
