// The artwork the splash window shows after the right button has been held
// on it for 15 seconds. Still to come: it paints nothing yet, so the window
// shows its own picture at full opacity.
#include "KVRSDK/KVRSplashScreen.h"

void CKVRSplashScreen::PaintArtwork() {}
