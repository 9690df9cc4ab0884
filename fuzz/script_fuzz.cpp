// The simulator's script reader: any text is a script or a bad line with its number, and every
// command it accepts carries the numbers its runner reads.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "sim/script.h"

namespace {

// How many numbers a command of this kind must carry. The caller compares it for equality, so an
// extra number fails as much as a missing one. Kinds not listed must carry none.
size_t numbersOf(sim::Op op) {
    switch (op) {
        case sim::Op::Wait:
        case sim::Op::Finger:
        case sim::Op::Key: return 1;
        case sim::Op::Down:
        case sim::Op::Move:
        case sim::Op::Up:
        case sim::Op::Tap: return 2;
        case sim::Op::MoveTo:
        case sim::Op::Wiggle: return 3;
        case sim::Op::Drag: return 5;
        default: return 0;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<sim::Command> script;
    sim::ScriptError err;
    if (!sim::parseScript(text, script, err)) {
        // A refusal has to name a line, counted from 1, and give a reason.
        FUZZ_CHECK(err.line >= 1 && !err.message.empty());
        return 0;
    }
    int line = 0;
    for (const sim::Command& c : script) {
        // Starting from 0, this demands strictly rising line numbers: at most one command per
        // line, in the order of the text.
        FUZZ_CHECK(c.line > line);
        line = c.line;
        FUZZ_CHECK(c.num.size() == numbersOf(c.op));
        for (double v : c.num) FUZZ_CHECK(std::isfinite(v) && std::fabs(v) <= 1e6);
        // Index 2 is the last of three numbers. The size check above has to come first, or this
        // read could run past the end.
        if (c.op == sim::Op::MoveTo || c.op == sim::Op::Wiggle) FUZZ_CHECK(c.num[2] >= 1);
        if (c.op == sim::Op::Drag) FUZZ_CHECK(c.num[4] >= 1);
        if (c.op == sim::Op::Wait) FUZZ_CHECK(c.num[0] >= 0);
        if (c.within) FUZZ_CHECK(std::isfinite(*c.within) && *c.within >= 0);
        // The last test relies on the order of the enum: ExpectScene and every kind declared after
        // it must carry a name.
        const bool named = c.op == sim::Op::Host || c.op == sim::Op::Missing || c.op == sim::Op::Reward ||
                           c.op == sim::Op::Shot || c.op >= sim::Op::ExpectScene;
        if (named) FUZZ_CHECK(!c.name.empty());
    }
    return 0;
}
