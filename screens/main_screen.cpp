/*
 * Plays a fixed timeline of entrances and then waits for a touch. Everything is set up in init:
 * each sprite gets an action that begins with its own delay, and separate scheduleOnce timers
 * start and stop the matching sounds. Actions and sounds are linked only by their numbers, so a
 * changed delay or duration has to be changed in both places. onTouchBegan is live from the start,
 * and onExit ends a footstep loop that is still running.
 */
#include "screens/main_screen.h"

#include "app/bridges.h"
#include "app/design.h"
#include "app/game_state.h"
#include "screens/level_screen_scroll_new.h"

namespace {

void playOnce(const char* file) { eng::AudioEngine::instance().play(file, false, 1); }

// Forever: scale to `to` in t, back to `back` in t.
eng::Action* pulse(float to, float back, float t) {
    // One full beat lasts 2t, so a t of 0.9 gives a beat of 1.8 s.
    return eng::repeatForever(eng::sequence({eng::scaleTo(t, to), eng::scaleTo(t, back)}));
}

// Builds a looping figure that plays at a fifth of its normal speed. The caller still has to place
// it, scale it and add it to the layer.
eng::SkeletonNode* character(const char* json, const char* atlas, const char* anim) {
    auto* s = eng::SkeletonNode::create(json, atlas, 1);
    s->setTimeScale(0.2f);
    s->setAnimation(1, anim, true);
    return s;
}

}  // namespace

eng::Scene* Main_Screen::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("Main_Screen");
    if (auto* layer = Main_Screen::create()) scene->addChild(layer);
    return scene;
}

Main_Screen* Main_Screen::create() { return eng::createWithInit<Main_Screen>(); }

bool Main_Screen::init() {
    if (!eng::Layer::init()) return false;
    using namespace eng;
    auto& audio = AudioEngine::instance();

    // Set before the more-apps button is built, because the branch further down reads it.
    // Loading_Screen and PlayArea_NewScreen read the same global later.
    FullAdCheck = moreAppsSwitch(AdSponsor::Show_Level_No(0));

    Tellimax::removeTellimaxRewardListener();

    background_ = Sprite::create("mainscreen_bg_yelm.png");
    background_->setPosition(design::at(512, 384));
    design::fill(background_);
    addChild(background_);

    if (IconAd::isIconAdLoaded())
        IconAd::showIconad(975, 660, 200, 200);
    else
        IconAd::hideIconad();

    video_ = Sprite::create("YoutubeButton.png");
    video_->setPosition(design::at(205, 695));
    video_->setScale(0.5f);
    addChild(video_);
    video_->runAction(pulse(0.6f, 0.5f, 0.5f));

    title_ = Sprite::create("tittle_yelm.png");
    title_->setPosition(design::at(-554, 626));
    design::fill(title_);
    addChild(title_);
    // The title slides in from 6.5 s to 7.5 s. The pulse has to come last, since an endless action
    // never hands over to a step after it.
    title_->runAction(sequence({delay(6.5f), moveTo(1, design::at(554, 626)), pulse(1.1f, 1, 0.9f)}));

    // The sound starts 0.6 s into the title's slide. The play button (7.5 s and 8.1 s) and the
    // more-apps button (8.5 s and 9.1 s) keep the same gap.
    scheduleOnce([](float) { playOnce("plate_Come.mp3"); }, 7.1f, "plate1");

    boy_ = character("boy_1.json", "boy_1.atlas", "happy");
    boy_->setPosition(design::at(-500, 37));
    // The negative x scale mirrors the figure, so that it faces the other way.
    boy_->setScale(-0.7f, 0.7f);
    boy_->runAction(sequence({delay(1), moveTo(1, design::at(323, 37))}));
    addChild(boy_);
    // The footsteps loop, so they need the stop one second later, when the walk ends. Both walks
    // share walkingSound_: the boy's loop stops at 2 s and the girl's starts at 2.5 s. If the
    // walks overlapped, the second id would overwrite the first and the first loop could no longer
    // be stopped.
    scheduleOnce([this](float) { walkingSound_ = AudioEngine::instance().play("walking.mp3", true, 1); }, 1, "walk1");
    scheduleOnce([this](float) { AudioEngine::instance().stop(walkingSound_); }, 2, "walk1end");

    girl_ = character("girl.json", "girl.atlas", "breathing");
    girl_->setPosition(design::at(-500, 22));
    girl_->setScale(0.8f);
    girl_->runAction(sequence({delay(2.5f), moveTo(1, design::at(129, 22))}));
    addChild(girl_);
    scheduleOnce([this](float) { walkingSound_ = AudioEngine::instance().play("walking.mp3", true, 1); }, 2.5f, "walk2");
    scheduleOnce([this](float) { AudioEngine::instance().stop(walkingSound_); }, 3.5f, "walk2end");

    // Started and paused at once, so that the id is known to the two timers below. The engine is
    // heard from 3.5 s to 6.5 s, exactly while the truck drives in.
    truckSound_ = audio.play("truck-idling-03.mp3", false, 1);
    audio.pause(truckSound_);
    scheduleOnce([this](float) { AudioEngine::instance().resume(truckSound_); }, 3.5f, "truckResume");
    scheduleOnce([this](float) { AudioEngine::instance().stop(truckSound_); }, 6.5f, "truckStop");

    truck_ = SkeletonNode::create("truck.json", "truck.atlas", 1);
    truck_->setTimeScale(0.2f);
    truck_->setAnimation(1, "wheel_animation", true);
    truck_->setPosition(design::at(1200, 406));
    truck_->setScale(0.9f);
    truck_->runAction(sequence({delay(3.5f), moveTo(3, design::at(384, 406))}));
    addChild(truck_);
    // Runs as the truck comes to a halt. The pose is reset and the tracks are cleared before the
    // standing animation starts, so nothing of the wheel animation carries over into it.
    scheduleOnce([this](float) {
        truck_->setToSetupPose();
        truck_->clearTracks();
        truck_->setAnimation(1, "normal_animation", true);
    }, 6.5f, "truckStand");

    play_ = Sprite::create("play_button_yelm.png");
    play_->setPosition(design::at(512, -1200));
    design::fill(play_);
    addChild(play_);
    // After sliding in, the button makes one full turn in 2 s and rests for 2 s, over and over.
    play_->runAction(sequence({delay(7.5f), moveTo(1, design::at(512, 384)),
                               repeatForever(sequence({rotateBy(2, 360), delay(2)}))}));
    scheduleOnce([](float) { playOnce("plate_Come.mp3"); }, 8.1f, "plate2");

    more_ = Sprite::create("more_btn_yelm.png");
    more_->setPosition(design::at(-500, 709));
    design::fill(more_);
    addChild(more_);
    if (FullAdCheck != 0) {
        more_->runAction(sequence({delay(8.5f), moveTo(1, design::at(58, 709)), pulse(1.1f, 1, 0.9f)}));
        scheduleOnce([](float) { playOnce("plate_Come.mp3"); }, 9.1f, "plate3");
    } else {
        more_->setVisible(false);
        // No action or sound is scheduled in this case, so the button stays parked and hidden for
        // the life of the screen.
        more_->setPosition(design::kPark);
    }

    for (const char* f : {"truck-idling-03.mp3", "plate_Come.mp3", "genral_click.mp3", "walking.mp3"}) audio.preload(f);

    auto* touch = design::touchListener(this, true);
    touch->onBegan = [this](Touch* t) { return onTouchBegan(t); };
    touch->onMoved = [this](Touch* t) { touchPoint_ = convertToNodeSpace(t->getLocation()); };
    touch->onEnded = [this](Touch* t) { touchPoint_ = convertToNodeSpace(t->getLocation()); };
    auto* keys = KeyListener::create();
    keys->onReleased = [](int) { Director::getInstance()->end(); };
    addKeyListener(keys);
    return true;
}

// Left while a character walks in: the footsteps loop would outlive the walk.
void Main_Screen::onExit() {
    auto& audio = eng::AudioEngine::instance();
    // walkingSound_ is -1 before the first walk and keeps its old id after a walk has ended, so
    // the state is checked before the stop.
    if (audio.state(walkingSound_) != eng::AudioState::Unknown) audio.stop(walkingSound_);
    eng::Layer::onExit();
}

// The boxes are read at the moment of the touch, so a button can be hit only where its slide has
// brought it so far. A touch on the video button returns early and cannot also start the game; the
// play and more-apps buttons are tested one after the other.
bool Main_Screen::onTouchBegan(eng::Touch* t) {
    touchPoint_ = convertToNodeSpace(t->getLocation());
    if (video_->getBoundingBox().containsPoint(touchPoint_)) {
        eng::EffectPlayer::instance().play("particle 1.mp3", 1, 0, 1);
        AdSponsor::showVideoSponsorAds();
        return true;
    }
    if (play_->getBoundingBox().containsPoint(touchPoint_)) {
        playOnce("genral_click.mp3");
        eng::Director::getInstance()->replaceScene(LevelScreenScrollNew::createScene());
    }
    if (more_->isVisible() && more_->getBoundingBox().containsPoint(touchPoint_)) {
        playOnce("genral_click.mp3");
        Tellimax::showMoreApps();
    }
    return true;
}
