// The garlic (11001) and mushroom (11002) store items: while one stands on a floor spot it counts in the
// match's garlic or mushroom count, which steers the hunters' roll for the farmer; it empties its spot
// when its life time runs out. The count falls exactly once whenever the item stops, whatever stopped it
// (expiry, dismantling, an overwrite, a destroyed spot).
#pragma once

#include "match/abilities/BuildingAbility.h"
#include "match/GameManager.h"

class AbilityScentItem : public BuildingAbility {
public:
    float LifeTime = 0;

    void ProcessInPause() override;
    void ProcessAbility() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// The item's id and its count in the match.
    virtual int ItemId() const = 0;
    virtual int& Count(GameManager& gm) const = 0;
    /// Whether a hunter hunting `target` re-plans when the item comes.
    virtual bool RePlans(bool huntsFarmer) const = 0;

private:
    void Begin();
    void End();
    bool counted_ = false;
    engine::Ref<GameManager> countedIn_; // the match that counts it
};

class Ability11001 : public AbilityScentItem {
protected:
    int ItemId() const override { return 11001; }
    int& Count(GameManager& gm) const override;
    bool RePlans(bool huntsFarmer) const override { return huntsFarmer; }
};

class Ability11002 : public AbilityScentItem {
protected:
    int ItemId() const override { return 11002; }
    int& Count(GameManager& gm) const override;
    bool RePlans(bool huntsFarmer) const override { return !huntsFarmer; }
};
