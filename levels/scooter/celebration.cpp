// The praise voice, the job celebration and the clock interlude.
#include "levels/kit/praise.h"
#include "levels/kit/sound.h"
#include "levels/scooter/level.h"
#include "levels/scooter/nodes.h"

using namespace eng;
using namespace scooter;

const std::vector<std::string>& Scooter_View::praiseVoices() {
    static const std::vector<std::string> voices = {
        "awesome.mp3", "welldone.mp3", "amazing.mp3", "great.mp3",
        "perfect.mp3", "wonderful.mp3", "beautiful.mp3", "excellent_app 3.mp3",
    };
    return voices;
}

// The mask keeps the low three bits, 0 to 7, one for each of the eight clips; a change to the list
// needs a change here.
std::string Scooter_View::randomSound() { return kit::playPraise(praiseVoices(), int(eng::arc4random() & 7u)); }

void Scooter_View::jobCelebration(float wait, bool voice, Vec2 at, std::function<void()> extra) {
    // Set at once, before the wait, so a celebration still showing on this shared particle moves
    // too.
    jobParticle->setPosition(at);
    std::vector<Action*> steps;
    if (wait > 0) steps.push_back(delay(wait));
    steps.push_back(show());
    // Sound, voice and extra run in the same moment as the show; the particle then stays for one
    // second.
    steps.push_back(call([this, voice, extra] {
        kit::playOnce("mini_particles.mp3");
        if (voice) randomSound();
        if (extra) extra();
    }));
    steps.push_back(delay(1));
    steps.push_back(hide());
    jobParticle->runAction(sequence(steps));
}

void Scooter_View::updates(float) {
    clockTickSoundId = kit::playOnce("clocktick.mp3");
    clockPopup->runAction(sequence({show(), easeBackOut(scaleTo(1.01f, 1.01f))}));
    // Runs beside the opening above: at 4.5 s the tick stops and the popup shrinks to scale 0 over
    // 1 s, gone at 5.5 s. The hands below take 4 s and 3.4 s, so they stop turning before it
    // closes.
    clockPopup->runAction(sequence({delay(4.5f), call([this] {
                                        kit::stopSound(clockTickSoundId);
                                        kit::playOnce("popup_close.mp3");
                                    }),
                                    scaleTo(1, 0)}));
    clockBigHand->runAction(rotateBy(4, 360));
    clockHourHand->runAction(rotateTo(3.4f, 30));
}
