// The reward collection the model hands its grants to (the client's reward controller in the UI
// layer): a collection is started, items are added, and the collected items are shown in a reward
// or content result popup.
//
// The controller installs itself while it is up (TQVServices<IQVActionReward>); the model asks for
// it with FindActionReward(), which is null when there is none (then nothing is collected or shown).
//
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVServices.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Enum.h"

// How a collection gathers: Single appends every entry, All merges entries of one item id.
AW_ENUM(ERewardActionType, uint8, Single = 0, All = 1)

// The content a result popup reports; the numbers up to 8 are the stage-type indexes of the dungeon
// requests (Mail: a result of received mail).
AW_ENUM(ERewardKind, uint8,
	None = 0,
	RaidStage = 1,
	DefenceStage = 2,
	GoldStage = 3,
	WorldBoss = 4,
	Pvp = 5,
	Advancement = 6,
	OccupationWar = 7,
	AwakenStage = 8,
	Mail = 9)

class IQVActionReward
{
public:
	virtual ~IQVActionReward() = default;

	// Starts a new collection of the type; the collected items are cleared.
	virtual void Reset(ERewardActionType Type) = 0;
	virtual void AddItem(int32 ItemID, const QVUnitCount& Count) = 0;
	// The grade the result popups show.
	virtual void SetGrade(int32 Grade) = 0;
	// When items were collected, opens the reward popup with the state (and the days away when 0
	// or more); true when a reward popup shows them (false: nothing collected, or no popup could
	// be made).
	virtual bool Result_Popup(ERewardPopup State, int32 DaysAway) = 0;
	// Opens the content result popup (Result_ContentUp: above the other popups) with the victory
	// flag, the kind and the collected items, then clears the collection. The popup closes by
	// itself one second later (or by its buttons) and then runs OnClose.
	virtual void Result_Content(bool bVictory, ERewardKind Kind, const FSimpleDelegate& OnClose, const FSimpleDelegate& Second) = 0;
	virtual void Result_ContentUp(bool bVictory, ERewardKind Kind, const FSimpleDelegate& OnClose, const FSimpleDelegate& Second) = 0;
};

// The installed reward controller, or null.
inline IQVActionReward* FindActionReward() { return TQVServices<IQVActionReward>::GetInstalled(); }
