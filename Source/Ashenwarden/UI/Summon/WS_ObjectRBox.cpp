/*
 * Shows one summon result and carries it through its appearance. SetEquipData fills the cell and
 * Tween_Appear starts the item box's tween, whose end plays the sound. Repeated calls of
 * ActionView_HighGrade then start the flash and, once that is over, put up the splash. fxFlag_ and
 * the splash's visibility record how far this has got, so Tween_Appear resets both for a reused
 * cell.
 */
#include "Ashenwarden/UI/Summon/WS_ObjectRBox.h"

#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Data_EquipBase.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/UMG/NiagaraSystemWidget.h"

void UWS_ObjectRBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_ObjectBox, "ws_ObjectBox");
	B.Bind(txt_ItemCount, "txt_ItemCount");
	B.Bind(SizeBox_Particle, "SizeBox_Particle");
	B.Bind(Box_DryPaint, "Box_DryPaint");
	B.Bind(fx_Garde, "fx_Garde");
}

void UWS_ObjectRBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	txt_ItemCount->SetVisibility(ESlateVisibility::Collapsed);
	SizeBox_Particle->SetVisibility(ESlateVisibility::Collapsed);
	ws_ObjectBox->OnAppearFinished.AddUObject(this, &UWS_ObjectRBox::PlaySound);
}

void UWS_ObjectRBox::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	if (!ListItemObject)
	{
		return;
	}
	pData_Equip = Cast<UData_EquipBase>(ListItemObject);
	// A list entry never shows the badge, whatever an earlier use of the widget had set.
	CountViewFlag = false;
	UpdateData();
}

void UWS_ObjectRBox::Init()
{
	if (!ws_ObjectBox)
	{
		return;
	}
	txt_ItemCount->SetVisibility(ESlateVisibility::Collapsed);
	ws_ObjectBox->Init();
}

void UWS_ObjectRBox::SetEquipData(UData_EquipBase* Data, bool bCountView)
{
	pData_Equip = Data;
	CountViewFlag = bCountView;
	UpdateData();
}

void UWS_ObjectRBox::UpdateData()
{
	UData_EquipBase* Data = pData_Equip.Get();
	if (!Data)
	{
		return;
	}
	// If the picture cannot be set, the update stops here and the grade and badge keep their
	// earlier values.
	if (!ws_ObjectBox->SetObjectSprite(Data->GetUPaperSprite()))
	{
		return;
	}
	ws_ObjectBox->SetVisibility(ESlateVisibility::Visible);
	ws_ObjectBox->SetGrade(Data->GetObjectGrade());
	if (CountViewFlag)
	{
		const int32 Summoned = Data->GetSummonCount();
		// The number is capped but the colour uses the real count: 12000 shows as 9999 in white,
		// while 0 gets the dark half-transparent colour.
		ws_ObjectBox->SetBigCount(FMath::Min(Summoned, MaxBadgeCount));
		ws_ObjectBox->SetBigCountColor(FSlateColor(Summoned >= 1 ? FLinearColor(1.f, 1.f, 1.f, 0.7f) : FLinearColor(0.f, 0.f, 0.f, 0.5f)));
	}
	else
	{
		txt_ItemCount->SetVisibility(ESlateVisibility::Collapsed);
		ws_ObjectBox->SetBigCountOff();
	}
}

// Call this after SetEquipData, since an update without the badge hides this text again.
void UWS_ObjectRBox::SetItemCount(int64 Count)
{
	ItemCount = Count;
	txt_ItemCount->SetText(FText::FromString(FString::Printf(TEXT("%lld"), static_cast<long long>(Count))));
	txt_ItemCount->SetVisibility(ESlateVisibility::Visible);
}

void UWS_ObjectRBox::Tween_Appear()
{
	fxFlag_ = true;
	SizeBox_Particle->SetVisibility(ESlateVisibility::Collapsed);
	fx_Garde->DeactivateSystem();
	ws_ObjectBox->Tween_Appear();
}

// The count check keeps a high-grade record with nothing summoned from flashing.
bool UWS_ObjectRBox::IsFlashGrade() const
{
	UData_EquipBase* Data = pData_Equip.Get();
	return Data && Data->GetObjectGrade() >= FlashGrade && Data->GetSummonCount() >= 1;
}

// Meant to be called repeatedly, moving on one stage when the previous one is done: tween ended,
// effect started once, effect complete, splash shown. After that the visible splash makes further
// calls return early.
void UWS_ObjectRBox::ActionView_HighGrade()
{
	if (!IsFlashGrade() || !ws_ObjectBox->IsTweenEnd())
	{
		return;
	}
	if (fxFlag_)
	{
		fxFlag_ = false;
		fx_Garde->ActivateSystem(true);
	}
	if (SizeBox_Particle->IsVisible() || !fx_Garde->IsComplete())
	{
		return;
	}
	SizeBox_Particle->SetVisibility(ESlateVisibility::Visible);
	Box_DryPaint->SetColorAndOpacity(ws_ObjectBox->GetGradeColor());
}

// Runs when the item box reports the end of its tween, so the record has to be set before
// Tween_Appear for the right sound to be chosen. A sound name of None plays nothing.
void UWS_ObjectRBox::PlaySound()
{
	UData_EquipBase* Data = pData_Equip.Get();
	const bool bSpecial = Data && Data->GetObjectGrade() >= SpecialSoundGrade && Data->GetSummonCount() >= 1;
	const FName& Name = bSpecial ? Height_SoundName : Normal_SoundName;
	if (!Name.IsNone())
	{
		AwUI::PlaySound2D(*Name.ToString());
	}
}

void UWS_ObjectRBox::SetGradeStarView(bool bView)
{
	ws_ObjectBox->SetView_Star(bView);
}

// "flashing" means the effect has been started but the splash is not up yet; "flashed" means that
// it is.
FString UWS_ObjectRBox::DescribeForDump() const
{
	UData_EquipBase* Data = pData_Equip.Get();
	if (!Data)
	{
		return TEXT("result slot (empty)");
	}
	FString Text = FString::Printf(TEXT("result slot id %d grade %s"), Data->GetID(), *EnumToString(Data->GetObjectGrade()));
	if (CountViewFlag)
	{
		Text += FString::Printf(TEXT(" count %d"), FMath::Min(Data->GetSummonCount(), MaxBadgeCount));
	}
	if (txt_ItemCount && txt_ItemCount->IsVisible())
	{
		Text += FString::Printf(TEXT(" amount %lld"), static_cast<long long>(ItemCount));
	}
	if (SizeBox_Particle && SizeBox_Particle->IsVisible())
	{
		Text += TEXT(" flashed");
	}
	else if (!fxFlag_)
	{
		Text += TEXT(" flashing");
	}
	return Text;
}
