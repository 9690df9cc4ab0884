// One-shot and looping sounds the way the levels start them (volume 1).
#pragma once
#include <string>
#include <vector>

namespace eng {
class Action;
}

namespace kit {

int playOnce(const std::string& file);   // returns the audio id
int playLoop(const std::string& file);
void stopSound(int id);
// Stops each id that still loops (playing or paused). A level's destructor calls it with the ids
// of its looping clips, which its own timed steps would have stopped: replaced mid-job, only the
// ids know them.
void stopLoops(const std::vector<int>& ids);
// An instant action that plays the file once when it runs.
eng::Action* playAction(const std::string& file);

}  // namespace kit
