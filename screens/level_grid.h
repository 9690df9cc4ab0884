// The scrolling list of the ten level thumbnails that the level select, the level-grid overlay,
// the exit popup and the loading screen each build, with the stored play counts behind it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace levelgrid {

inline constexpr int kLevels = 10;

std::string countKey(int level);  // "lv_%d_New"
// LevelValue[d] = stored play count of level d, for d = 1..MaxLevel.
void readPlayCounts();
// Levels by ascending play count in LevelValue, ties to the lower level number.
std::vector<int> playCountOrder();
// Stores the level's count plus 1 and reads it back into LevelValue.
void raisePlayCount(int level);
// Stops every looping sound but the background music (screens left for good keep none playing).
void stopLoopsExceptMusic();

// The scroll thumb beside a grid: y = top - 5 p for scroll percent p, held inside its track.
struct ThumbRule {
    float top, low, lowSet, high, highSet;  // design-space y values
};
void placeScrollThumb(eng::Node* thumb, float percent, const ThumbRule& rule);

}  // namespace levelgrid

struct GridLayout {
    enum class Slots { Grid, Column };
    Slots slots = Slots::Grid;
    float columnOffset[3] = {0, 0, 0};  // grid columns left, middle, right from half the view width
    eng::Vec2 position;                 // of the scroll view, design space
    eng::Size view, inner;
    float thumbScale = 1;               // times the design scale
};

// The one-column grid of the exit popup and the loading screen.
GridLayout columnGridLayout();

// Host calls of a pick: the level select and the overlay make them before the count is raised,
// the exit popup and the loading screen after it.
enum class PickStyle { LevelSelect, Overlay, Column };

class LevelGrid {
public:
    using ClickFn = std::function<void(eng::Button*, eng::TouchPhase)>;
    using ScrollFn = std::function<void(eng::ScrollView*, eng::ScrollView::Event)>;

    // Scroll view placed and sized, slot table computed; not yet added.
    void createView(const GridLayout& layout, ScrollFn onScroll);
    // Thumbnails with their new markers (hidden when LevelValue says played), level d at slot d-1
    // (column grids: a provisional place that applyOrder overwrites).
    void addThumbnails(ClickFn onClick);
    void attach(eng::Node* screen);
    // Thumbnail of the k-th level of the order to slot k.
    void applyOrder(const std::vector<int>& order);
    void applyPlayCountOrder() { applyOrder(levelgrid::playCountOrder()); }

    // The exit popup's and the loading screen's grid: counts read, one column in play-count order,
    // the list at its top, added to the screen.
    void buildColumnGrid(eng::Node* screen, ClickFn onClick);

    // The thumbnail pick: acts on the ended event while the screen has not been left yet.
    // Returns true when it acted.
    bool pick(eng::Button* sender, eng::TouchPhase phase, PickStyle style);

    // One exit per screen: the first of pick, close, Yes or No takes it.
    bool leave() {
        if (left_) return false;
        left_ = true;
        return true;
    }
    bool left() const { return left_; }

    eng::ScrollView* scroll() const { return scroll_; }
    eng::Button* thumbnail(int level) const { return thumbs_[level - 1]; }
    eng::Sprite* marker(int level) const { return markers_[level - 1]; }
    eng::Vec2 slot(int k) const { return slots_[k]; }
    // Level shown in slot k, 0 when none.
    int levelAtSlot(int k) const;
    // Centre of level d's thumbnail in world (design) space, as it stands now.
    eng::Vec2 thumbnailInWorld(int level) const;

private:
    GridLayout layout_;
    eng::ScrollView* scroll_ = nullptr;
    eng::Button* thumbs_[levelgrid::kLevels] = {};
    eng::Sprite* markers_[levelgrid::kLevels] = {};
    eng::Vec2 slots_[levelgrid::kLevels];
    bool left_ = false;
};
