// One-shot and looping sounds the way the levels start them (volume 1).
#pragma once
#include <string>

namespace eng {
class Action;
}

namespace kit {

int playOnce(const std::string& file);   // returns the audio id
int playLoop(const std::string& file);
void stopSound(int id);
// An instant action that plays the file once when it runs.
eng::Action* playAction(const std::string& file);

}  // namespace kit
