// The car level on the shared level fixture, the moves that play it job by job, and small readers
// of what it did. Each play step ends when the next job can start.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "levels/car/level.h"
#include "tests/support/level_fixture.h"

namespace car_test {

using testing_support::kFrame;

using testing_support::drag;
using testing_support::runFor;
using testing_support::tap;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;

// Where a test starts: the level played, as the walkthrough does, up to the moment this job can start.
enum class Stage { Crane, Wrench, Welding, Dustbin, FurnacePieces, FurnaceTaps, Moulds, CraneParts, PanelOne, Spray,
                   Fits, Stickers };

class CarTest : public testing_support::LevelTest<Car_View> {
protected:
    // Step 1 to 6.
    void liftCar() {
        runUntil(10.1);
        touchDown({740, 600});
        for (eng::Vec2 p : {eng::Vec2(720, 620), eng::Vec2(700, 650)}) touchMove(p);
        touchUp({700, 650});
        runFor(9.6);
    }
    void turnScrew() {
        drag({219, 80}, {700, 145});
        runFor(11.3);
    }
    void weld() {
        drag({219, 80}, {645, 290});
        runFor(7);
        drag({219, 80}, {795, 278});
        runFor(6);
        drag({219, 80}, {916, 274});
        runFor(13.3);
    }
    // Step 7: the sixteen parts on the floor, lowest number first.
    static std::vector<eng::Vec2> floorParts() {
        return {{576, 122}, {365, 135}, {238, 199}, {373, 126}, {393, 218}, {478, 87},  {503, 272}, {508, 207},
                {630, 196}, {466, 279}, {519, 255}, {454, 225}, {474, 196}, {563, 183}, {357, 302}, {323, 114}};
    }
    void binParts() {
        for (eng::Vec2 p : floorParts()) {
            drag(p, {843, 254});
            runFor(0.6);
        }
        runFor(8.5);
    }
    static std::vector<eng::Vec2> furnacePieces() { return {{863, 219}, {780, 180}, {790, 238}, {846, 189}}; }
    void loadFurnace() {
        for (eng::Vec2 p : furnacePieces()) drag(p, {400, 394});
        runFor(5.2);
    }
    // Start, heat, stop: mould 1 starts to come in 2 s after the stop tap.
    void tapFurnaceThrough() {
        tap({82, 206});
        runFor(2.7);
        tap({146, 391});
        runFor(4.7);
        tap({146, 391});
    }
    // Mould 1 is in place afterwards.
    void runFurnace() {
        tapFurnaceThrough();
        runFor(3.2);
    }
    void pourMoulds() {
        for (int k = 1; k <= 4; ++k) {
            for (int i = 0; i < (k < 4 ? 3 : 2); ++i) {
                tap({758, 445});
                runFor(1.1);
            }
            if (k < 4) runFor(3.6);
        }
        runFor(0.6);
        tap({82, 206});  // lowering
        runFor(8.2);
    }
    void fitCraneParts() {
        for (eng::Vec2 to : {eng::Vec2(560, 657), eng::Vec2(422, 652), eng::Vec2(569, 653), eng::Vec2(480, 459)}) {
            drag({771, 700}, to);
            runFor(6.2);
        }
        runFor(2);
    }
    void fitPanelOne() {
        drag({314, 81}, {278, 213});
        runFor(1);
        drag({314, 81}, {687, 213});
        runFor(1);
        drag({433, 82}, {279, 209});
        runFor(1);
        drag({433, 82}, {686, 209});
        runFor(2);
        drag({533, 84}, {191, 226});
        runFor(2);
        drag({620, 84}, {794, 226});
        runFor(1.5);
        drag({706, 81}, {470, 301});
        runFor(1.2);
        drag({706, 81}, {626, 301});
        runFor(3.2);
    }
    void spray() {
        touchDown({220, 111});
        touchMove({500, 300});
        for (int i = 0; i < 260; ++i) touchMove({i % 2 ? 495.0f : 505.0f, 300});
        touchUp({500, 300});
        runFor(7);
    }
    static std::vector<std::pair<eng::Vec2, eng::Vec2>> fitMoves() {
        return {{{290, 87}, {330, 322}},  {{393, 85}, {576, 345}}, {{525, 86}, {421, 345}}, {{635, 85}, {201, 285}},
                {{704, 86}, {804, 279}},  {{356, 85}, {422, 344}}, {{495, 85}, {576, 343}}};
    }
    void fitPanelsTwoAndThree() {
        const auto moves = fitMoves();
        for (size_t i = 0; i < moves.size(); ++i) {
            drag(moves[i].first, moves[i].second);
            runFor(i == 4 ? 2.6 : 1.5);
        }
        runFor(1.3);  // step 57's plate in has run 1 s ago
    }
    // Plays the jobs from one stage up to another, in an open level.
    void play(Stage from, Stage to) {
        const std::function<void()> plays[] = {
            [this] { liftCar(); },     [this] { turnScrew(); },     [this] { weld(); },
            [this] { binParts(); },    [this] { loadFurnace(); },   [this] { runFurnace(); },
            [this] { pourMoulds(); },  [this] { fitCraneParts(); }, [this] { fitPanelOne(); },
            [this] { spray(); },       [this] { fitPanelsTwoAndThree(); }};
        for (int i = int(from); i < int(to); ++i) plays[i]();
    }
    void playTo(Stage stage) {
        open();
        play(Stage::Crane, stage);
    }
};

using testing_support::playTimes;
// Operations on one audio id: (what, time from `from`).
inline std::vector<std::pair<std::string, double>> opsOf(int id, double from) {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& op : eng::AudioEngine::instance().log())
        if (op.id == id) out.push_back({op.what, op.time - from});
    return out;
}
using testing_support::activeCount;

}  // namespace car_test
