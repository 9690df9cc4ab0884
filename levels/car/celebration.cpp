// The job celebration, the praise voice, the clock interlude and the level end.
#include "levels/car/level.h"
#include "levels/car/nodes.h"
#include "levels/kit/praise.h"
#include "levels/kit/sound.h"

using namespace eng;
using namespace car;

const std::vector<std::string>& Car_View::praiseVoices() {
    static const std::vector<std::string> voices = {
        "awesome.mp3", "welldone.mp3", "amezing.mp3", "great.mp3", "perfect.mp3", "wonderful.mp3",
        "beautiful.mp3", "excellent_app 3.mp3", "you_are_very telented copy.mp3",
    };
    return voices;
}

// The 9 is the number of clips in praiseVoices, so adding or removing a clip means changing both.
void Car_View::randomSound() { kit::playPraise(praiseVoices(), kit::drawArc4(9)); }

// After wait seconds the effect shows while the star sound and a praise clip start; one second
// later it hides. A wait of 2.5 keeps it visible from 2.5 to 3.5 s.
void Car_View::celebrate(ParticleSystem* p, Vec2 at, float wait) {
    p->setPosition(at);
    p->runAction(sequence({delay(wait), show(), call([this] {
                               kit::playOnce("star_animation.mp3");
                               randomSound();
                           }),
                           delay(1), hide()}));
}

// The popup stays open for 4.5 s, longer than the big hand's 4 s turn, so both hands finish before
// it shrinks. tickSoundId keeps the ticking clip's id for the stop at that moment, when heatSwitch
// also becomes 3 and the tap hint starts.
void Car_View::updates(float) {
    tickSoundId = kit::playOnce("clocktick.mp3");
    clockPopup->runAction(sequence({show(), kit::playAction("pop_up_open 2 copy.mp3"), easeBackOut(scaleTo(1.01f, 1.01f))}));
    bigHand->runAction(rotateBy(4, 360));
    smallHand->runAction(rotateTo(3.4f, 30));
    clockPopup->runAction(sequence({delay(4.5f), call([this] {
                                        kit::stopSound(tickSoundId);
                                        kit::playOnce("popup_close.mp3");
                                        heatSwitch = 3;
                                        tapHint(1, D(206, 396));
                                    }),
                                    scaleTo(1, 0)}));
}

// The next button is in place after 1.8 s (0.8 s wait, 1 s slide); the closing particles and
// applause come at 5 s.
void Car_View::levelEnd() {
    hand[1]->setOpacity(250);
    nextButton->runAction(sequence({delay(0.8f), show(), moveTo(1, D(963, 703))}));
    fullParticle->setPosition(D(512, 384));
    fullParticle->runAction(sequence({delay(5), show(), call([] {
                                          kit::playOnce("mini_particles.mp3");
                                          kit::playOnce("Claping.mp3");
                                      }),
                                      delay(1), hide()}));
}
