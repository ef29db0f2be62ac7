#pragma once
// The game's door to the Facebook SDK; for now only its start.
class MyFaceBookManager {
public:
    // Starts the SDK with the app's Facebook id; when it is already started it only reports the
    // app as activated. Returns at once.
    static void InitFBSDK();
};
