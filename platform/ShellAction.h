#pragma once

// The numbers of the shell's actions: the wire format between the core and the platform shell.
// Direction core -> shell unless noted; argument texts join their fields with '|' or ','.
namespace ShellAction {

enum : int {
  kOpenUrl = 1,          // an address
  kSendMail = 2,         // to|subject|body|attachment, trailing fields optional
  kGalleryFolder = 5,    // an album name; answers the gallery folder of that album
  kSocialUpload = 8,     // application id|image path|text
  kSplashDone = 14,      // the splash scene handed over to the title scene
  kLeave = 16,           // back or menu key; from the shell: end the game
  kSavedToGallery = 17,  // the path of an image just written to the gallery folder
  kVersion = 18,         // answers the application's version text
  kRatingOnStartup = 22, // title,message,store link,flag
  kRatingNow = 23,       // as kRatingOnStartup
  kListFolder = 28,      // folder|name suffix; answers names each followed by '|'
  kDeviceType = 33,      // answers the device type text
  kGallerySaved = 34,    // after every gallery save
  kTemporaryFolder = 40, // answers the temporary folder, ending with a separator
  kParentsPage = 63,     // service key|page address
  kRestoreVolumes = 76,  // from the shell: the volumes come back
};

// The answer id that asks the core to purge unused textures, whatever the action.
constexpr int kPurgeTexturesId = 15;

}  // namespace ShellAction
