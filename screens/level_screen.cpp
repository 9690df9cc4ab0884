/*
 * Shows ten vehicle pictures, five at a time, and turns a touch into a page turn, a host call or
 * the garage hub. Table kPictures and the sprites in pictures_ share one index: 0 to 4 are the
 * first page, 5 to 9 the second. init() creates both pages at once with the second one parked and
 * transparent, and turnPage() exchanges them with timed actions. Touches are matched against
 * bounding boxes in onTouchBegan(), and left_ makes the first exit the last.
 */
#include "screens/level_screen.h"

#include "app/bridges.h"
#include "app/design.h"
#include "app/game_state.h"
#include "screens/auto_repair.h"
#include "screens/main_screen.h"

namespace {

struct CarouselPicture {
    const char* file;
    int vehicle;        // the game's vehicle number of the picture
    eng::Vec2 home;
    eng::Vec2 entrance;  // first page: where the entrance move starts
    float entranceTime;
};

// The index is the carousel number minus 1, not the vehicle number: entry 0 shows vehicle 9. Only
// the first five entries have an entrance, as init() parks the others.
constexpr CarouselPicture kPictures[Level_Screen::kPictures] = {
    {"scoter_yelm.png", 9, {217, 560}, {-1200, 560}, 0.3f},
    {"sky_blue_small_car_yelm.png", 4, {534, 655}, {1200, 655}, 0.5f},
    {"ice_cream_truck_yelm.png", 7, {828, 560}, {828, 1200}, 0.4f},
    {"sports_car_yelm.png", 5, {247, 137}, {-1200, 137}, 0.5f},
    {"fire-brigade_level_yelm.png", 2, {789, 167}, {789, 1200}, 0.3f},
    {"truck_yelm.png", 10, {207, 535}, {}, 0},
    {"ambulance_yelm.png", 1, {534, 655}, {}, 0},
    {"auto_yelm.png", 8, {847, 552}, {}, 0},
    {"green_bus_yelm.png", 3, {247, 176}, {}, 0},
    {"blue_car_yelm.png", 6, {789, 152}, {}, 0},
};
// Two pages must cover kPictures exactly, since turnPage() addresses indexes 0 to 9 as two runs of
// this length.
constexpr int kPageSize = 5;
constexpr eng::Vec2 kOff(1200, 1200);  // this screen's parking point, out of every touch's reach
// The back button waits beyond the left edge until the first forward turn.
constexpr eng::Vec2 kForwardAt(970, 709), kBackAt(53, 709), kBackAtStart(-500, 709);

void playOnce(const char* file) { eng::AudioEngine::instance().play(file, false, 1); }

eng::Action* pulse() {
    return eng::repeatForever(eng::sequence({eng::scaleTo(0.9f, 1.1f), eng::scaleTo(0.9f, 1.0f)}));
}

// These are plain sprites without a touch handler of their own; onTouchBegan() has to test each of
// them.
eng::Sprite* button(eng::Node* parent, const char* file, eng::Vec2 at) {
    auto* s = eng::Sprite::create(file);
    s->setPosition(design::at(at.x, at.y));
    parent->addChild(s);
    s->runAction(pulse());
    return s;
}

}  // namespace

// Inside the class the bare name kPictures is the number of pictures, so the table needs the
// leading ::. A number outside 1..10 gives 0, which is no vehicle.
int Level_Screen::vehicleOfCarousel(int c) { return c >= 1 && c <= kPictures ? ::kPictures[c - 1].vehicle : 0; }

eng::Scene* Level_Screen::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("Level_Screen");
    if (auto* layer = Level_Screen::create()) scene->addChild(layer);
    return scene;
}

Level_Screen* Level_Screen::create() { return eng::createWithInit<Level_Screen>(); }

bool Level_Screen::init() {
    if (!eng::Layer::init()) return false;
    using namespace eng;
    Tellimax::removeTellimaxRewardListener();
    Tellimax::hideBannerAds();

    background_ = Sprite::create("Demo1.png");
    background_->setPosition(design::at(512, 384));
    addChild(background_);

    forward_ = button(this, "next_btn.png", kForwardAt);
    back_ = button(this, "privius_btn.png", kBackAtStart);
    more_ = button(this, "more_btn_van.png", Vec2(55, 376));
    if (FullAdCheck == 0) more_->setPosition(design::kPark);

    if (IconAd::isIconAdLoaded())
        IconAd::showIconad(526, 376, 200, 200);
    else
        IconAd::hideIconad();

    for (int i = 0; i < kPictures; ++i) {
        const CarouselPicture& p = ::kPictures[i];
        auto* s = Sprite::create(p.file);
        if (i < kPageSize) {
            s->setPosition(design::at(p.entrance.x, p.entrance.y));
            s->runAction(moveTo(p.entranceTime, design::at(p.home.x, p.home.y)));
        } else {
            // Parked and transparent is the state pageIn() expects: it moves the picture home
            // first and fades it in afterwards.
            s->setPosition(design::at(kOff.x, kOff.y));
            s->setOpacity(0);
        }
        addChild(s);
        pictures_[i] = s;
    }

    auto& audio = AudioEngine::instance();
    // These are the sounds playOnce() uses on this screen, loaded early so that the first touch
    // does not wait for them.
    for (const char* f : {"Change_Sound_new.mp3", "genral_click.mp3", "Yelm_PopUp_Close.mp3"}) audio.preload(f);

    auto* touch = design::touchListener(this, true);
    touch->onBegan = [this](Touch* t) { return onTouchBegan(t); };
    touch->onMoved = [this](Touch* t) { touchPoint_ = convertToNodeSpace(t->getLocation()); };
    touch->onEnded = [this](Touch* t) { touchPoint_ = convertToNodeSpace(t->getLocation()); };
    auto* keys = KeyListener::create();
    // Any released key leads to the main screen; the key code is not looked at.
    keys->onReleased = [this](int) { leaveFor(Main_Screen::createScene()); };
    addKeyListener(keys);
    return true;
}

// Scene factories build the next screen at once (the hub starts its sounds), so only the first
// exit of this screen asks for one.
void Level_Screen::leaveFor(eng::Scene* next) {
    if (left_) return;
    left_ = true;
    eng::Director::getInstance()->replaceScene(next);
}

bool Level_Screen::onTouchBegan(eng::Touch* t) {
    touchPoint_ = convertToNodeSpace(t->getLocation());
    // Once an exit is chosen, touches are still claimed but do nothing.
    if (left_) return true;
    if (more_->getBoundingBox().containsPoint(touchPoint_)) {
        playOnce("genral_click.mp3");
        Tellimax::showMoreApps();
    }
    // Only the resting states 0 and 2 can start a turn, so a touch during states 1 and 3 cannot
    // start a second one over it.
    if (pageState_ == 0 && forward_->getBoundingBox().containsPoint(touchPoint_))
        turnPage(true);
    else if (pageState_ == 2 && back_->getBoundingBox().containsPoint(touchPoint_))
        turnPage(false);

    // Every picture under the finger sounds; the last of them picks the vehicle.
    int picked = 0;
    // pageState_ plays no part here: a page that is not showing cannot be hit because its pictures
    // stand at kOff.
    for (int i = 0; i < kPictures; ++i) {
        if (!pictures_[i]->getBoundingBox().containsPoint(touchPoint_)) continue;
        playOnce("Change_Sound_new.mp3");
        picked = ::kPictures[i].vehicle;
        whichVehicle = picked;
    }
    if (picked != 0) {
        // The garage hub builds the vehicle that LEVELNO names.
        LEVELNO = picked;
        // The hub is built while this argument is evaluated, so LEVELNO has to be set by now.
        leaveFor(autoRepair::createScene());
    }
    return true;
}

namespace {

// Pictures leaving: fade out, then off to the parking point.
void pageOut(eng::Sprite* s) {
    // Parking follows the fade, otherwise the picture would vanish at once.
    s->runAction(eng::sequence({eng::fadeOut(1), eng::call([s] { s->setPosition(design::at(kOff.x, kOff.y)); })}));
}
// Pictures arriving: home after a second, then fade in.
void pageIn(eng::Sprite* s, eng::Vec2 home) {
    // The one-second wait equals the fade in pageOut(). Both pages have a picture at (534, 655),
    // and without the wait the two would overlap there.
    s->runAction(eng::sequence(
        {eng::delay(1), eng::call([s, home] { s->setPosition(design::at(home.x, home.y)); }), eng::fadeIn(1)}));
}

}  // namespace

void Level_Screen::turnPage(bool forward) {
    using namespace eng;
    pageState_ = forward ? 1 : 3;
    const int shown = forward ? 2 : 0;
    // Two seconds is the wait plus the fade of pageIn(). If those get longer, this delay must too,
    // or a new turn could start while pictures are still moving.
    runAction(sequence({delay(2), call([this, shown] { pageState_ = shown; })}));
    playOnce("genral_click.mp3");
    playOnce("Yelm_PopUp_Close.mp3");
    const Vec2 forwardAt = forward ? kOff : kForwardAt, backAt = forward ? kBackAt : kOff;
    forward_->setPosition(design::at(forwardAt.x, forwardAt.y));
    back_->setPosition(design::at(backAt.x, backAt.y));
    // Forward sends 0 to 4 out and brings 5 to 9 in; back swaps the two runs.
    const int leaving = forward ? 0 : kPageSize, arriving = forward ? kPageSize : 0;
    for (int i = leaving; i < leaving + kPageSize; ++i) pageOut(pictures_[i]);
    for (int i = arriving; i < arriving + kPageSize; ++i) pageIn(pictures_[i], ::kPictures[i].home);
}
