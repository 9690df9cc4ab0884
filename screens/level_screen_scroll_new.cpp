/*
 * Builds the vehicle grid as a scene of its own: backdrop and scroll bar first, then the grid,
 * which holds the thumbnails and is handed each touch on them. Two callbacks join the parts:
 * thumbnail touches pass through OnButtonClick to the grid, and scroll events pass through
 * color_testScroll to the thumb sprite.
 */
#include "screens/level_screen_scroll_new.h"

#include "app/bridges.h"
#include "app/design.h"
#include "app/game_state.h"

namespace {
constexpr levelgrid::ThumbRule kThumb{593, 152, 153, 593, 590};
}  // namespace

eng::Scene* LevelScreenScrollNew::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("LevelScreenScrollNew");
    if (auto* layer = LevelScreenScrollNew::create()) scene->addChild(layer);
    return scene;
}

LevelScreenScrollNew* LevelScreenScrollNew::create() { return eng::createWithInit<LevelScreenScrollNew>(); }

bool LevelScreenScrollNew::init() {
    if (!eng::Layer::init()) return false;
    using namespace eng;
    AdSponsor::setFirebaseCurrentScreen("LevelScreen");
    IconAd::hideIconad();
    Tellimax::hideBannerAds();
    Tellimax::removeTellimaxRewardListener();
    Tellimax::hideRectangleBanner();
    levelgrid::readPlayCounts();

    background_ = design::sprite(this, "background_LN.png", 512, 384);
    frame_ = Sprite::create("1.play_area_sc_bg_New.png");
    frame_->setPosition(design::at(577, 384));
    frame_->setScale(0.93f * design::fx(), design::fy());
    addChild(frame_);
    track_ = design::sprite(this, "scroll_bottom_use_New.png", 984, 371);
    // The 5 is taken off the position the sprite already has, not off the design coordinates
    // passed above. Track and thumb get the same shift so that they stay in line.
    track_->setPositionX(track_->getPositionX() - 5);
    thumb_ = design::sprite(this, "scroll_use_New.png", 983, 593);
    thumb_->setPositionX(thumb_->getPositionX() - 5);

    GridLayout layout;
    layout.slots = GridLayout::Slots::Grid;
    layout.columnOffset[0] = -290;
    layout.columnOffset[1] = -20;
    layout.columnOffset[2] = 250;
    layout.position = Vec2(577, 380);
    layout.view = Size(964, 580);
    layout.inner = Size(246, 1094);
    layout.thumbScale = 0.9f;
    // thumb_ must exist by now, because the scroll callback moves it.
    grid_.createView(layout, [this](ScrollView* s, ScrollView::Event e) { color_testScroll(s, e); });
    ScrollView* scroll = grid_.scroll();
    scroll->jumpToBottom();
    // The list starts at its end, waits 0.3 s and runs to the top in 1 s, so it comes to rest
    // about 1.3 s after opening. The action runs on the same scroll view that the lambda captures.
    scroll->runAction(sequence({delay(0.3f), call([scroll] { scroll->scrollToTop(1); })}));
    grid_.addThumbnails([this](Button* b, TouchPhase p) { OnButtonClick(b, p); });
    grid_.attach(this);

    if (IconAd::isIconAdLoaded())
        IconAd::showIconad(80, 135, 150, 150);
    else
        IconAd::hideIconad();
    return true;
}

void LevelScreenScrollNew::OnButtonClick(eng::Button* sender, eng::TouchPhase phase) {
    grid_.pick(sender, phase, PickStyle::LevelSelect);
}

void LevelScreenScrollNew::color_testScroll(eng::ScrollView* sender, eng::ScrollView::Event) {
    levelgrid::placeScrollThumb(thumb_, sender->getScrolledPercentVertical(), kThumb);
}
