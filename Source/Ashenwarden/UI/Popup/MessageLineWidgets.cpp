#include "Ashenwarden/UI/Popup/MessageLineWidgets.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Engine/Framework/World.h"
#include "Engine/UMG/WidgetLayout.h"

void UWL_MessageLine::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_LineBack, "img_LineBack");
	B.Bind(txt_Message, "txt_Message");
}

void UWL_MessageLine::SetMassage(const FText& Text)
{
	txt_Message->SetText(Text);
	SetFadeOut();
}

void UWL_MessageLine::SetFadeOut()
{
	FadeValue = FadeTime;
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().SetTimer(TimerHandle, this, &UWL_MessageLine::RunFadeOut, FadeStep, true);
	}
}

void UWL_MessageLine::RunFadeOut()
{
	FadeValue += -FadeStep;
	if (FadeValue <= 0.f)
	{
		if (UWorld* World = GetWorld(); World && World->GetTimerManager().TimerExists(TimerHandle))
		{
			World->GetTimerManager().ClearTimer(TimerHandle);
		}
		TimerHandle.Invalidate();
		RemoveFromParent();
		return;
	}
	if (FadeValue < 1.0f)
	{
		img_LineBack->SetColorAndOpacity(FLinearColor(1.f, 1.f, 1.f, FadeValue));
		txt_Message->SetColorAndOpacity(FLinearColor(1.f, 1.f, 1.f, FadeValue));
	}
	const FVector2D At = RenderTransform.Translation;
	SetRenderTranslation(FVector2D(At.X, At.Y - RiseStep));
}

FString UWL_MessageLine::DescribeForDump() const
{
	return FString::Printf(TEXT("fade=%.2f"), FadeValue);
}

void UWL_MessageLineB::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Item, "img_Item");
	B.Bind(TextUp, "TextUp");
}

void UWL_MessageLineB::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	TextUp->SetVisibility(ESlateVisibility::Collapsed);
}

void UWL_MessageLineB::SetMassage(int32 InItemID, const FText& Text)
{
	ItemID = InItemID;
	if (InItemID < 1)
	{
		txt_Message->SetText(Text);
	}
	else
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		if (PlayerData)
		{
			UUICommonDef::SetBrushFromAtlasInterface(img_Item.Get(), PlayerData->Item_GetSprite(InItemID), true);
		}
		const FText Name = PlayerData ? PlayerData->Item_GetName(InItemID) : UStringMgr::Get_ItemTable_Name(InItemID);
		txt_Message->SetText(FText::Format(Text, FFormatOrderedArguments{Name}));
	}
	SetFadeOut();
}

void UWL_MessageLineB::SetMassageByStringID(int32 InItemID, const FString& Key)
{
	SetMassage(InItemID, UStringMgr::GetStringMenu(Key));
}
