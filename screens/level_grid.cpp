/*
 * Builds the scrolling level thumbnails, sorts them by how often each level was played and carries
 * a pick through to the garage hub. Counts travel from Settings into the global LevelValue, and
 * from there into the slot order and the markers. A grid is set up in the order createView,
 * addThumbnails, attach, applyOrder, since each step uses what the one before has made.
 */
#include "screens/level_grid.h"

#include <algorithm>
#include <cstdio>

#include "app/bridges.h"
#include "app/design.h"
#include "app/game_state.h"
#include "screens/auto_repair.h"

namespace levelgrid {

// Level 3 gives "lv_3_New". Any int fits in the 32 bytes, and another format would lose the counts
// already stored.
std::string countKey(int level) {
    char key[32];
    std::snprintf(key, sizeof key, "lv_%d_New", level);
    return key;
}

// MaxLevel is held to 0..10, so a value of 12 gives 10 levels and a negative one gives none.
static int lastLevel() { return std::clamp(MaxLevel, 0, kLevels); }

void readPlayCounts() {
    for (int d = 1; d <= lastLevel(); ++d) LevelValue[d] = eng::Settings::instance().getInt(countKey(d), 0);
}

std::vector<int> playCountOrder() {
    const int n = lastLevel();
    std::vector<int> sorted(LevelValue + 1, LevelValue + 1 + n);
    std::sort(sorted.begin(), sorted.end());
    // A taken level is marked apart from its count: a stored count can be any int.
    std::vector<bool> taken(size_t(n) + 1, false);
    std::vector<int> order;
    // Each sorted count takes the lowest untaken level that has it. Counts 2, 0, 2 for levels 1 to
    // 3 sort to 0, 2, 2 and give the order 2, 1, 3.
    for (int c : sorted) {
        for (int d = 1; d <= n; ++d) {
            if (!taken[size_t(d)] && LevelValue[d] == c) {
                taken[size_t(d)] = true;
                order.push_back(d);
                break;
            }
        }
    }
    return order;
}

// The level must be 1..10, as it indexes LevelValue directly. The new count starts from the stored
// value, so an outdated LevelValue cannot overwrite it.
void raisePlayCount(int level) {
    auto& store = eng::Settings::instance();
    const std::string key = countKey(level);
    const int now = store.getInt(key, 0);
    if (now < INT32_MAX) store.setInt(key, now + 1);  // a count at the top stays there
    LevelValue[level] = store.getInt(key, 0);
}

void stopLoopsExceptMusic() {
    auto& audio = eng::AudioEngine::instance();
    for (int id : audio.activeIds())
        if (id != soundbg && audio.isLoop(id)) audio.stop(id);
}

void placeScrollThumb(eng::Node* thumb, float percent, const ThumbRule& r) {
    const float fy = design::fy();
    // Only the top is scaled. The 5 units per percent are not, so going from 0 to 100 percent
    // moves the thumb down 500 units before the limits apply.
    thumb->setPositionY(r.top * fy - 5 * percent);
    if (thumb->getPositionY() <= r.low * fy) thumb->setPositionY(r.lowSet * fy);
    if (thumb->getPositionY() >= r.high * fy) thumb->setPositionY(r.highSet * fy);
}

}  // namespace levelgrid

GridLayout columnGridLayout() {
    GridLayout layout;
    layout.slots = GridLayout::Slots::Column;
    layout.position = eng::Vec2(895, 384);
    layout.view = eng::Size(257, 768);
    layout.inner = eng::Size(246, 2610);
    layout.thumbScale = 1;
    return layout;
}

void LevelGrid::createView(const GridLayout& layout, ScrollFn onScroll) {
    // Kept because addThumbnails needs the scale and the slot kind later.
    layout_ = layout;
    scroll_ = eng::ScrollView::create();
    scroll_->setPosition(design::at(layout.position.x, layout.position.y));
    scroll_->setScale(design::scale());
    scroll_->setContentSize(layout.view);
    scroll_->setInnerContainerSize(layout.inner);
    scroll_->setBounceEnabled(true);
    scroll_->setScrollBarEnabled(false);
    scroll_->onEvent(std::move(onScroll));
    scroll_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));

    const float half = layout.view.width / 2;
    if (layout.slots == GridLayout::Slots::Grid) {
        // Column (0 left, 1 middle, 2 right) and row y of each slot.
        static const int column[levelgrid::kLevels] = {0, 2, 1, 0, 2, 0, 1, 2, 0, 1};
        // Slots 0, 1 and 9 share the row at 964, slots 2, 7 and 8 the one at 693, slots 3, 4 and 6
        // the one at 422, and slot 5 stands alone at 151. Slot 9 reads column 1, so it fills the
        // middle of the top row.
        static const float row[levelgrid::kLevels] = {964, 964, 693, 422, 422, 151, 422, 693, 693, 964};
        for (int k = 0; k < levelgrid::kLevels; ++k)
            slots_[k] = eng::Vec2(half + layout.columnOffset[column[k]], row[k] * design::fy());
    } else {
        // Slot 0 is at 2410 and slot 9 at 160 before scaling, which fits the inner height of 2610
        // in columnGridLayout().
        for (int k = 0; k < levelgrid::kLevels; ++k) slots_[k] = eng::Vec2(half, (2410.0f - 250.0f * k) * design::fy());
    }
}

void LevelGrid::addThumbnails(ClickFn onClick) {
    // Entries of thumbs_ from n on stay null, which applyOrder and levelAtSlot test for.
    const int n = std::clamp(MaxLevel, 0, levelgrid::kLevels);
    for (int d = 1; d <= n; ++d) {
        char file[32];
        std::snprintf(file, sizeof file, "lv_%d_New.png", d);
        auto* thumb = eng::Button::create(file);
        thumb->setScale(layout_.thumbScale * design::scale());
        thumb->onTouch(onClick);
        // pick() reads the level back from this tag.
        thumb->setTag(d);
        scroll_->addItem(thumb);
        auto* marker = eng::Sprite::create("tag_use_canvassize_New.png");
        const eng::Size s = thumb->getContentSize();
        // The marker is a child of the thumbnail, so it is centred in the thumbnail's own space
        // and moves with it when the order changes.
        marker->setPosition(s.width / 2, s.height / 2);
        marker->setScale(design::scale());
        thumb->addChild(marker);
        if (LevelValue[d] >= 1) marker->setVisible(false);
        thumbs_[d - 1] = thumb;
        markers_[d - 1] = marker;
        if (layout_.slots == GridLayout::Slots::Grid)
            thumb->setPosition(slots_[d - 1]);
        else
            thumb->setPosition(layout_.view.width / 2, layout_.view.height / 2);
    }
}

void LevelGrid::attach(eng::Node* screen) { screen->addChild(scroll_); }

void LevelGrid::applyOrder(const std::vector<int>& order) {
    // An entry with no thumbnail leaves its slot empty; later entries do not move up.
    for (size_t k = 0; k < order.size() && k < size_t(levelgrid::kLevels); ++k) {
        const int d = order[k];
        if (d >= 1 && d <= levelgrid::kLevels && thumbs_[d - 1]) thumbs_[d - 1]->setPosition(slots_[k]);
    }
}

void LevelGrid::buildColumnGrid(eng::Node* screen, ClickFn onClick) {
    // Must come first: addThumbnails sets the markers and applyPlayCountOrder sorts from
    // LevelValue.
    levelgrid::readPlayCounts();
    createView(columnGridLayout(), [](eng::ScrollView*, eng::ScrollView::Event) {});
    addThumbnails(std::move(onClick));
    attach(screen);
    applyPlayCountOrder();
    scroll_->jumpToTop();
}

// Exact comparison of positions works here because thumbnails are given the slot values
// themselves.
int LevelGrid::levelAtSlot(int k) const {
    for (int d = 1; d <= levelgrid::kLevels; ++d)
        if (thumbs_[d - 1] && thumbs_[d - 1]->getPosition() == slots_[k]) return d;
    return 0;
}

// The thumbnail must exist. Its position is relative to its parent, so the parent does the
// conversion.
eng::Vec2 LevelGrid::thumbnailInWorld(int level) const {
    const eng::Button* t = thumbs_[level - 1];
    return t->getParent()->convertToWorldSpace(t->getPosition());
}

bool LevelGrid::pick(eng::Button* sender, eng::TouchPhase phase, PickStyle style) {
    if (phase != eng::TouchPhase::Ended || !sender) return false;
    if (!leave()) return false;
    const int d = sender->getTag();
    // Sounds stop before the hub is created, because creating it starts the hub's own sounds.
    eng::AudioEngine::instance().stopAll();
    LEVELNO = d;
    if (style == PickStyle::LevelSelect) whichVehicle = d;
    // Guards the array write in raisePlayCount and keeps a tag outside 1..10 from opening the hub.
    const bool levelOk = d >= 1 && d <= levelgrid::kLevels;
    if (style != PickStyle::Column) {
        Tellimax::showBannerAdsTop();
        Tellimax::showInterstitialAds();
        IconAd::hideIconad();
        Tellimax::hideRectangleBanner();
    }
    if (levelOk) levelgrid::raisePlayCount(d);
    if (style == PickStyle::Column) {
        Tellimax::showInterstitialAds();
        IconAd::hideIconad();
        Tellimax::hideRectangleBanner();
        Tellimax::showBannerAdsTop();
    }
    // A pick from a pushed screen leaves only the garage hub on the stack.
    if (levelOk) eng::Director::getInstance()->replaceStack(autoRepair::createScene());
    return true;
}
