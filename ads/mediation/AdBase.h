#pragma once
// Base of every ad network adapter: the contract the waterfalls call, the adapter's own
// ordered placements with the current one, their rotation when a load fails or after a show,
// the play counts and the wait before the next load.
#include <functional>
#include <memory>
#include <string>

#include "ads/mediation/AdTypes.h"
#include "ads/mediation/PlacementConfig.h"

class AdBase : public std::enable_shared_from_this<AdBase> {
public:
    static constexpr int MIN_TIME = 10;  // the shortest wait in seconds

    virtual ~AdBase() = default;

    virtual AdId GetId() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetDefaultAds() const { return ""; }
    // The placement used while the list is empty.
    virtual std::string GetDefaultPlacementId() const { return ""; }
    // Starts loading for the current placement and attaches the SDK's handlers.
    virtual void Init() = 0;
    // eReady only when `placementId` is current and the SDK holds a loaded ad for it.
    virtual AdResultReason CanShow(const std::string& placementId) = 0;
    // Shows the current placement; the outcome comes later through `result`.
    virtual void ShowAds(HandleResult result, const std::string& places) = 0;
    // The mediation's scene object, once after Init.
    virtual void RegisterGameobject(const std::string& /*objectName*/) {}
    // An SDK text message forwarded by the facade.
    virtual void HandleMsg(const std::string& /*msg*/) {}

    // Placement rotation; each returns the (new) current id.
    std::string GetCurrentPlacementId();
    // Keeps the current placement while its play count lasts, else the first one that has some.
    std::string SwitchPlacementId();
    // The next placement after a failed load; past the last it wraps and the next wait is long.
    std::string GetNextPlacementId();

    void ReducePlayCount();
    void CheckResetPlayCount();
    // All play counts back to 2, and the caps of this adapter's placements too.
    void ResetPlayCount();

    // Seconds before the next load: NextWaitTime once after a wrap, else QueueWaitTime; at
    // least MIN_TIME.
    int WaitTime();

    // Who resets the caps of an adapter's placements (the facade, for both waterfalls).
    static void SetCapResetHandler(std::function<void(const std::string& adapterName)> handler);

    PlacementList mConfig;
    std::string PlacesmentId;
    std::string ShowPlaces;
    int QueueWaitTime = 0;
    int NextWaitTime = 0;
    bool IsDebug = false;
    bool Wrapped() const { return m_wrapped; }

private:
    bool m_wrapped = false;
};
