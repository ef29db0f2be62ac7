#pragma once
// Paces the rate-the-app prompt: counts the levels finished today and, at the settlement's next
// or home step, opens the prompt on every rateApp_POP-th level of the day for a player who has
// not rated the app, unless the install is organic.
#include <string>

#include "framework/singleton/MonoSingleton.h"
#include "levels/settlement/GameDayModel.h"

class TriggerController : public tarvolen::MonoSingleton<TriggerController> {
public:
    static constexpr const char* ADMODEL = "admodel";
    static constexpr const char* RATED_APP = "rated_app";

    GameDayModel GameDay_model;
    bool is_openAD = false;     // a level was finished and its pacing step has not run yet
    bool goto_RateApp = false;  // the player left for the rating page and has not come back
    int day = 0;                // the day number of the last pacing step

    // The pacing step after a finished level; opens the rate prompt when due. Answers false.
    bool OpenAD(int best);
    // The day bookkeeping: takes over a new day and stores the record. Answers false.
    bool CheckCanShowAD();
    bool CheckShowRateApp();
    // "rated_app" = 1; saved at once only when forced.
    void SetRatedAppSymbol(bool force);
    // Stores the day record under "admodel" (the rate prompt does too after a rate press).
    void SaveDayModel() const;

    // OnFinishLevel (11): one more level today; the record is stored by the next pacing step.
    void AddGameCount(int best);

protected:
    // Listens from creation on; the bus drops the listener with the object.
    void Awake() override;
};
