/*
 * Runs two toast widgets through one pair of templates: giving a line its text leads to StartFade,
 * whose looping timer calls the line's RunFadeOut, and that hands the line to FadeStep until the
 * count runs out. The templates reach the count, the timer handle, the strip and the text by
 * member name, so both classes must keep those names alike. The item line differs in how it
 * composes its text and icon before the same fade.
 */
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

namespace
{
	// Both lines fade alike: the count from FadeTime on a looping timer.
	template <typename FLine>
	void StartFade(FLine& Line)
	{
		Line.FadeValue = Line.FadeTime;
		// Without a world the count is set but nothing steps it, so the line stays as it is.
		if (UWorld* World = Line.GetWorld())
		{
			World->GetTimerManager().SetTimer(Line.TimerHandle, &Line, &FLine::RunFadeOut, AwMessageLine::FadeStep, true);
		}
	}

	// One step: 0.02 off the count; at 0 or less the line leaves its parent, below 1.0 the count is
	// the alpha of its strip and its text (the text turns white); it rises 3 units.
	template <typename FLine>
	void FadeStep(FLine& Line)
	{
		Line.FadeValue += -AwMessageLine::FadeStep;
		if (Line.FadeValue <= 0.f)
		{
			if (UWorld* World = Line.GetWorld(); World && World->GetTimerManager().TimerExists(Line.TimerHandle))
			{
				World->GetTimerManager().ClearTimer(Line.TimerHandle);
			}
			// Also reached without a world or with the timer already gone, so no stale handle is
			// kept.
			Line.TimerHandle.Invalidate();
			Line.RemoveFromParent();
			return;
		}
		if (Line.FadeValue < 1.0f)
		{
			// An item line's icon is not touched here and keeps its own opacity.
			Line.img_LineBack->SetColorAndOpacity(FLinearColor(1.f, 1.f, 1.f, Line.FadeValue));
			Line.txt_Message->SetColorAndOpacity(FLinearColor(1.f, 1.f, 1.f, Line.FadeValue));
		}
		const FVector2D At = Line.RenderTransform.Translation;
		// Y points down, so subtracting lifts the line. Each step adds to the current offset: from
		// Y 0, ten steps give -30.
		Line.SetRenderTranslation(FVector2D(At.X, At.Y - AwMessageLine::RiseStep));
	}
}

void UWL_MessageLine::SetFadeOut()
{
	StartFade(*this);
}

void UWL_MessageLine::RunFadeOut()
{
	FadeStep(*this);
}

FString UWL_MessageLine::DescribeForDump() const
{
	return FString::Printf(TEXT("fade=%.2f"), FadeValue);
}

void UWL_MessageLineB::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_LineBack, "img_LineBack");
	B.Bind(img_Item, "img_Item");
	B.Bind(txt_Message, "txt_Message");
	B.Bind(TextUp, "TextUp");
}

void UWL_MessageLineB::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	TextUp->SetVisibility(ESlateVisibility::Collapsed);
}

void UWL_MessageLineB::SetMassage(int32 InItemID, const FText& Text)
{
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
		// Without player data the icon stays as it was and the name comes from the item table
		// instead.
		const FText Name = PlayerData ? PlayerData->Item_GetName(InItemID) : UStringMgr::Get_ItemTable_Name(InItemID);
		txt_Message->SetText(FText::Format(Text, FFormatOrderedArguments{Name}));
	}
	SetFadeOut();
}

void UWL_MessageLineB::SetMassageByStringID(int32 InItemID, const FString& Key)
{
	SetMassage(InItemID, UStringMgr::GetStringMenu(Key));
}

void UWL_MessageLineB::SetFadeOut()
{
	StartFade(*this);
}

void UWL_MessageLineB::RunFadeOut()
{
	FadeStep(*this);
}

FString UWL_MessageLineB::DescribeForDump() const
{
	return FString::Printf(TEXT("fade=%.2f"), FadeValue);
}
