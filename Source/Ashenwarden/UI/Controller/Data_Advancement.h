// UData_Advancement: the view record of one class advancement step. It keeps its row and id only;
// the state and texts are worked out from the player data at each call.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Enum.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

struct FAdvancementInfoRow;

// The state of one step as the advancement list shows it.
AW_ENUM(EAdvancementStat, uint8, None = 0, Default = 1, Challenge = 2, DisableChallenge = 3, Finish = 4, Wait = 5, MaxCount = 6)

class UData_Advancement : public UObject
{
	AW_CLASS(UData_Advancement, UObject)

public:
	// Binds the row; a null row leaves the id as it was.
	void SetData(const FAdvancementInfoRow* Row);
	const FAdvancementInfoRow* GetAdvancementInfoRow() const { return AdvancementInfoRow_; }
	int32 GetID() const { return ID_; }

	// "<id> <Step>[<chapter>-<step> <Occupation>]" with the opening stage, else "<id> <Step>"; empty
	// without a row.
	FText GetFTextName(bool bWithOpenStage) const;
	// "<AttackPower> x<value>, <HP> x<value>"; empty without a row.
	FText GetFTextAttrValue() const;
	// Step 1 is Default; the step above the player's level is Challenge (DisableChallenge while the
	// occupied story stage is below its opening stage); higher steps Wait, lower ones Finish. Asked of
	// any step but the first, a level below 1 is first raised to 1 in the player data. None without
	// a row.
	EAdvancementStat GetState() const;
	// The row's sprite when it loads as a sprite, else an empty reference.
	TSoftObjectPtr<UPaperSprite> GetUPaperSprite() const;

private:
	const FAdvancementInfoRow* AdvancementInfoRow_ = nullptr;
	int32 ID_ = 0;
};
