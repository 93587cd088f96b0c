#pragma once

// A looping effect a tool starts and stops by its sound id. Stopping one that is not playing does
// nothing; starting again first stops the one playing.
class LoopingSound {
 public:
  void start(const char* soundId);
  void stop();
  bool isPlaying() const { return playing_; }

 private:
  unsigned effectId_ = 0;
  bool playing_ = false;
};
