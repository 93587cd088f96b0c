#pragma once

// Start-up helpers shared by the scenes.
class Common {
 public:
  // Registers the sounds every scene needs: the button, camera and close files, then the
  // batches "sfx_title", "sfx_general", "sfx_effect", "sfx_loading" and "voice_mibbo".
  static void loadEffect(bool clearFirst);
};
