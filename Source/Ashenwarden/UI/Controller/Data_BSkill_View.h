// UData_BSkill_View: one skill of another player, as the other-player and ranking screens show it:
// a copy of that player's owned-skill entry and the skill row of its awaken level.
#pragma once

#include "Ashenwarden/Core/QVGameData.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Object.h"

struct FSkillRow;

class UData_BSkill_View : public UObject
{
	AW_CLASS(UData_BSkill_View, UObject)

public:
	FSkillInfo SkillInfo;

	// False and nothing changed for id 0; else the entry is copied and the answer is whether the
	// skill table has the row of its awaken level.
	bool SetData(const FSkillInfo& Info);
	// The DT_Skills sprite of the cached row; empty without one.
	TSoftObjectPtr<UPaperSprite> GetIcon_Sprite() const;

private:
	const FSkillRow* Row_ = nullptr;
};
