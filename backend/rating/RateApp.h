#pragma once
// The store-rating bridge: sends the player to the app's page in the store.
class RateApp {
public:
    // Logs "rate_us" ("action": "show") and asks the device to open the store page.
    static void RateUs();
};
