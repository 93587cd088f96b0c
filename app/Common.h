#pragma once

// Start-up helpers shared by the scenes.
class Common {
 public:
  // Registers the sounds every scene needs: the button, camera and close files, then the
  // batches "sfx_title", "sfx_general", "sfx_effect", "sfx_loading" and "voice_mibbo".
  static void loadEffect(bool clearFirst);
  // Unloads the sounds that only a treatment or a patient plays: every tool's own batch and the
  // patients' voices. Their users register them again as they are built (tools, patients, the
  // hall's "sigh" batch), so a scene change lets them go.
  static void releaseSceneEffects();
  // Lets go of the pictures no node shows: first the skeleton data that no node holds (its atlas
  // pages hold their textures), then the textures only the cache holds. Answers the textures kept.
  static int removeUnusedResources();
};
