// UWS_IconDaily: one day of an attendance popup, the pooled tile for a UData_Reward day record: the
// day number, the day's first reward item (icon, amount, grade badge, stars and a background tinted
// by the grade), today's mark and the rewarded mark. Its stamp grows the rewarded mark's check from
// three times its size onto the tile and plays the reward sound at its end.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UData_Reward;
class UWS_IconGrade;
class UWS_IconStar;

class UWS_IconDaily : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_IconDaily, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/DailyReward/WS_IconDaily.WS_IconDaily_C'");
	static constexpr float StampDelay = 0.2f;
	static constexpr float StampTime = 0.5f;
	static constexpr float StampScale = 3.f;
	// The tile's background without a graded item.
	static FLinearColor DefaultTint() { return FLinearColor(0.f, 0.0545f, 0.22f, 1.f); }

	TObjectPtr<UTextBlock> txt_Day;
	TObjectPtr<UWidget> Overlay_Select;
	TObjectPtr<UWidget> Overlay_Complete;
	TObjectPtr<UWidget> wg_Complete_Check;
	TObjectPtr<UImage> img_ItemIcon;
	TObjectPtr<UImage> img_Back;
	TObjectPtr<UTextBlock> txt_Count;
	TObjectPtr<UWS_IconGrade> WS_IconGrade;
	TObjectPtr<UWS_IconStar> WS_IconStar;
	TObjectPtr<UData_Reward> Data_;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
	void UpdateData();
	// The stamp of the day rewarded now.
	void Tween_Appear();
	void TweenComplete(UWidget* Tweened);

	// The tier of a grade's colour row: 0 below 5, then one tier per four grades up to 28, 0 again after.
	static int32 GradeTier(int32 Grade);

	FString DescribeForDump() const override;
};
