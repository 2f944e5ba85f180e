// UWL_LevelUp: the short notice of a player level-up (layer z-order 2). It shows the grants of a
// level (3 skill points, 1), plays its opening animation and closes CloseTime_ seconds after the
// last fill; a second level-up while it is shown refills the same popup.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"

class UWL_LevelUp : public UBaseUIWidget
{
	AW_CLASS(UWL_LevelUp, UBaseUIWidget)

public:
	static constexpr int32 SkillPointsPerLevel = 3;
	static constexpr int32 SoulCostPerLevel = 1;

	TObjectPtr<UTextBlock> txt_SkillPoint;
	TObjectPtr<UTextBlock> txt_SoulCost;
	TObjectPtr<UWidgetAnimation> OpenAnimation;
	float CloseTime_ = 2.0f;
	AW_REFLECT_DERIVED(UBaseUIWidget, CloseTime_)
	FTimerHandle CloseHandler_;

	UWL_LevelUp()
	{
		layerZOrder = UILayer::LevelUp;
		bDestroyWhenClosed = true;
	}

	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/LevelUp/WL_LevelUp.WL_LevelUp_C'"); }

	// Both levels are accepted and not read: every level change shows the same figures.
	void SetLevelUpData(int32 PreviousLevel, int32 NewLevel);
	void UpdateData() override;
	void DeclareBindings(FWidgetBindings& Bindings) override;

private:
	void CloseByTimer() { Close(true); }
};
