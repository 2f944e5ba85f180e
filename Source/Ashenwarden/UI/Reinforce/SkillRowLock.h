// The lock panel of a skill row (active and passive lists): a usable skill shows none, only its red
// dot when it can awaken; a locked one shows the panel with "can be learned now" when it can, else
// why not (the content lock's text, or the list's own "not learned" text).
#pragma once

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"

namespace AwSkillRowLock
{
	inline void Show(UQVPlayerDataManager& PlayerData, int32 SkillID, bool bCanUse, const TCHAR* NotLearnedKey,
		USizeBox* Lock, UWS_IconIndicate* Indicate, UTextBlock* CanLearn, UTextBlock* Exp)
	{
		const ECommonErrCode Code = PlayerData.Skill_IsAbleToAwakeLevelUp2(SkillID);
		if (bCanUse)
		{
			Lock->SetVisibility(ESlateVisibility::Collapsed);
			Indicate->SetView(Code == ECommonErrCode::Success);
			return;
		}
		Indicate->SetView(false);
		Lock->SetVisibility(ESlateVisibility::HitTestInvisible);
		if (Code == ECommonErrCode::Success)
		{
			Exp->SetVisibility(ESlateVisibility::Collapsed);
			CanLearn->SetVisibility(ESlateVisibility::HitTestInvisible);
			return;
		}
		Exp->SetText(Code == ECommonErrCode::Lock_OpenContent ? PlayerData.OpenContents_GetText(EOpenContent::SkillEnable, SkillID)
															  : UStringMgr::GetStringShort(NotLearnedKey));
		Exp->SetVisibility(ESlateVisibility::HitTestInvisible);
		CanLearn->SetVisibility(ESlateVisibility::Collapsed);
	}
}
