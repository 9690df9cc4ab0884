/*
 * Lays a vehicle grid over a running scene and gives that scene back unchanged when it is closed.
 * init notes and pauses the sounds that are playing, then builds the scroll bar, the grid and the
 * buttons. The screen is left either by a pick, which the grid handles, or by the close button,
 * which resumes the noted sounds and pops the scene; both go through grid_, which records that the
 * screen has been left.
 */
#include "screens/play_area_new_screen.h"

#include "app/bridges.h"
#include "app/design.h"
#include "app/game_state.h"

namespace {
constexpr levelgrid::ThumbRule kThumb{586, 148, 149, 587, 586};
}  // namespace

eng::Scene* PlayArea_NewScreen::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("PlayArea_NewScreen");
    if (auto* layer = PlayArea_NewScreen::create()) scene->addChild(layer);
    return scene;
}

PlayArea_NewScreen* PlayArea_NewScreen::create() { return eng::createWithInit<PlayArea_NewScreen>(); }

bool PlayArea_NewScreen::init() {
    if (!eng::Layer::init()) return false;
    using namespace eng;
    Tellimax::hideBannerAds();
    // Remember what was playing, so that closing resumes exactly those and nothing that the screen
    // underneath had paused itself.
    auto& audio = AudioEngine::instance();
    // The ids must be collected before pauseAll, after which none would still count as playing. If
    // sound 3 is playing and sound 5 is already paused, paused_ holds only 3, and closing leaves 5
    // paused.
    for (int id : audio.activeIds())
        if (audio.state(id) == AudioState::Playing) paused_.push_back(id);
    audio.pauseAll();

    background_ = design::sprite(this, "Garage_Bg_brellan.png", 512, 384);
    frame_ = Sprite::create("1.play_area_sc_bg_New.png");
    frame_->setPosition(design::at(553, 397));
    frame_->setScale(0.9f * design::fx(), design::fy());
    addChild(frame_);
    track_ = design::sprite(this, "scroll_bottom_use_New.png", 935, 368);
    // The 20 is added to the position the sprite already has, and the thumb gets the same, so the
    // two stay in line.
    track_->setPositionX(track_->getPositionX() + 20);
    track_->setScale(0.9f * design::scale());
    thumb_ = design::sprite(this, "scroll_use_New.png", 935, 586);
    thumb_->setPositionX(thumb_->getPositionX() + 20);
    thumb_->setScale(0.9f * design::scale());

    GridLayout layout;
    layout.slots = GridLayout::Slots::Grid;
    layout.columnOffset[0] = -270;
    layout.columnOffset[1] = 0;
    layout.columnOffset[2] = 270;
    layout.position = Vec2(553, 397);
    layout.view = Size(964, 580);
    layout.inner = Size(246, 1094);
    layout.thumbScale = 0.9f;
    // The scroll callback moves thumb_, so the thumb is created before the view.
    grid_.createView(layout, [this](ScrollView* s, ScrollView::Event e) { color_testScroll(s, e); });
    grid_.scroll()->jumpToTop();
    grid_.addThumbnails([this](Button* b, TouchPhase p) { OnButtonClick(b, p); });
    grid_.attach(this);
    // The counts are read afresh before the order that depends on them is applied, and the
    // thumbnails are already in the grid by then.
    levelgrid::readPlayCounts();
    grid_.applyPlayCountOrder();

    close_ = Button::create("close_button_New.png", "close_button_New.png");
    close_->setPosition(design::at(959, 694) + Vec2(15, 15));
    close_->onTouch([this](Button* b, TouchPhase p) { CloseButton_OnButtonClick(b, p); });
    addChild(close_);

    more_ = design::sprite(this, "more_btn_plovik.png", 52, 715);
    // Parking alone takes the button out of use here: onTouchBegan tests only its box, not whether
    // it is visible.
    if (FullAdCheck == 0) more_->setPosition(design::kPark);

    if (IconAd::isIconAdLoaded())
        IconAd::showIconad(80, 135, 150, 150);
    else
        IconAd::hideIconad();

    auto* touch = design::touchListener(this, true);
    touch->onBegan = [this](Touch* t) { return onTouchBegan(t); };
    touch->onMoved = [this](Touch* t) { touchPoint_ = convertToNodeSpace(t->getLocation()); };
    touch->onEnded = [this](Touch* t) { touchPoint_ = convertToNodeSpace(t->getLocation()); };
    return true;
}

void PlayArea_NewScreen::OnButtonClick(eng::Button* sender, eng::TouchPhase phase) {
    grid_.pick(sender, phase, PickStyle::Overlay);
}

void PlayArea_NewScreen::color_testScroll(eng::ScrollView* sender, eng::ScrollView::Event) {
    levelgrid::placeScrollThumb(thumb_, sender->getScrolledPercentVertical(), kThumb);
}

// Acts when the touch ends. The phase is tested first, so the earlier phases of a press never
// reach leave() and cannot use up the exit. A false from leave() stops the rest, which keeps a
// second press from popping another scene.
void PlayArea_NewScreen::CloseButton_OnButtonClick(eng::Button*, eng::TouchPhase phase) {
    if (phase != eng::TouchPhase::Ended || !grid_.leave()) return;
    auto& audio = eng::AudioEngine::instance();
    // Only the sounds noted in init are resumed. The list is then emptied, so pausedSounds()
    // reports nothing after closing.
    for (int id : paused_) audio.resume(id);
    paused_.clear();
    eng::Director::getInstance()->popScene();
    Tellimax::showBannerAdsTop();
    IconAd::hideIconad();
}

bool PlayArea_NewScreen::onTouchBegan(eng::Touch* t) {
    // The box of more_ is in layer coordinates, so the touch is converted to them first.
    touchPoint_ = convertToNodeSpace(t->getLocation());
    if (more_->getBoundingBox().containsPoint(touchPoint_)) {
        eng::AudioEngine::instance().play("button_tap_new.mp3", false, 1);
        Tellimax::showMoreApps();
    }
    return true;
}
