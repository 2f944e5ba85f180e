/*
 * Switches a small overlay on or off according to one question put to the player data or to an
 * advancement step. Construction, the timed tick and SetID all lead to ViewCheck, which picks the
 * question by key and hands a definite answer to SetView. A key without an answer leaves the last
 * state standing.
 */
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"

#include <optional>

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Data_Advancement.h"

void UWS_IconIndicate::DeclareBindings(FWidgetBindings& Bindings)
{
	Super::DeclareBindings(Bindings);
	Bindings.Bind(Overlay_Indicate, "Overlay_Indicate");
	Bindings.Bind(img_Frame, "img_Frame", false);
}

void UWS_IconIndicate::NativeOnInitialized()
{
	Super::NativeOnInitialized();
}

void UWS_IconIndicate::NativeConstruct()
{
	Super::NativeConstruct();
	// Hides the dot first, because ViewCheck may come back without an answer and would then leave
	// the layout's visibility in place.
	SetView(false);
	ViewCheck();
	// The first tick checks again.
	DeltaTime = 10.f;
}

void UWS_IconIndicate::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	DeltaTime += InDeltaTime;
	if (DeltaTime > CheckPeriod)
	{
		DeltaTime = 0.f;
		// The None key is skipped here, so a dot forced on by SetView stays on through the ticks.
		// With other keys the next definite answer replaces it.
		if (IndicateMenuKind != EIndicateMenuKind::None)
		{
			ViewCheck();
		}
	}
}

void UWS_IconIndicate::SetID(int32 ID)
{
	ID_ = ID;
	ViewCheck();
}

void UWS_IconIndicate::SetDataAdvancement(UData_Advancement* Data)
{
	DataAdvancement = Data;
}

void UWS_IconIndicate::SetView(bool bShow)
{
	bView = bShow;
	if (Overlay_Indicate)
	{
		Overlay_Indicate->SetVisibility(bShow ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	}
}

void UWS_IconIndicate::ViewCheck()
{
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	// Empty means no answer and keeps the dot as it is; false turns it off.
	std::optional<bool> Answer;
	switch (IndicateMenuKind)
	{
	case EIndicateMenuKind::None:
		Answer = false;
		break;
	case EIndicateMenuKind::Character_Skill_New:
	case EIndicateMenuKind::Character_Passive_New:
		break;
	case EIndicateMenuKind::Character_Advancement_Challenge:
		// The step is held weakly, so one that has been destroyed counts as no step.
		if (const UData_Advancement* Step = DataAdvancement.Get())
		{
			Answer = Step->GetState() == EAdvancementStat::Challenge;
		}
		break;
	case EIndicateMenuKind::Character_Growth_LevelUp:
		// Only the low byte of the id selects the enhancement: 258 & 0xFF is 2. Missing player
		// data gives false here and in the cases below, which turns the dot off.
		Answer = Player && Player->Enhance_LevelUp_CheckIndicate(EEnhanceLevel(uint8(ID_ & 0xFF)));
		break;
	case EIndicateMenuKind::Character_Passive_LevelUp:
		Answer = Player && Player->Passive_LevelUp_CheckIndicate(ID_);
		break;
	case EIndicateMenuKind::Character_Advancement_Class_Best:
		Answer = Player && Player->ClassBest_CheckIndicate(ID_);
		break;
	case EIndicateMenuKind::Bag_Weapon_Best:
		Answer = Player && Player->WeaponBest_CheckIndicate(ID_);
		break;
	case EIndicateMenuKind::Bag_Accessory_Best:
		Answer = Player && Player->AccessoryBest_CheckIndicate(ID_);
		break;
	case EIndicateMenuKind::Aide_Soul_Best:
		Answer = Player && Player->SoulBest_CheckIndicate(ID_);
		break;
	default:
		// Keys not listed above ask by the key alone and ignore ID_.
		Answer = Player && Player->Indicate_On(IndicateMenuKind);
		break;
	}
	if (Answer)
	{
		SetView(*Answer);
	}
}

FString UWS_IconIndicate::DescribeForDump() const
{
	return FString::Printf(TEXT("red dot %s %s"), *StaticEnum<EIndicateMenuKind>()->GetNameStringByValue(int64(IndicateMenuKind)),
		bView ? TEXT("on") : TEXT("off"));
}
