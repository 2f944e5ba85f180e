/*
 * Puts up toast lines that remove themselves. Each SetMassage ends in StartFadeOut, which plays
 * the fade animation or, if none can play, starts a one-shot timer; the item line only formats its
 * text first.
 */
#include "Ashenwarden/UI/Message/MessageLineWidgets.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Engine/Framework/World.h"
#include "Engine/UMG/WidgetLayout.h"

void UWL_MessageLine::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Message, "txt_Message");
	B.BindAnimation(FadeOutAnimation, "FadeOutAnimation", false);
}

void UWL_MessageLine::SetMassage(const FText& Text)
{
	txt_Message->SetText(Text);
	StartFadeOut();
}

void UWL_MessageLine::StartFadeOut()
{
	if (FadeOutAnimation)
	{
		if (UUMGSequencePlayer* Player = PlayAnimation(FadeOutAnimation))
		{
			// The handler is added only to a player that has none, so OnFadeOutFinish is not bound
			// twice when a line is reused.
			if (!Player->OnSequenceFinishedPlaying.IsBound())
			{
				Player->OnSequenceFinishedPlaying.AddUObject(this, &UWL_MessageLine::OnFadeOutFinish);
			}
			return;
		}
	}
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().SetTimer(FadeTimer, this, &UWL_MessageLine::OnFadeTimer, FadeTime, false);
	}
}

void UWL_MessageLineB::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Item, "img_Item");
}

void UWL_MessageLineB::SetMassage(int32 InItemID, const FText& Text)
{
	ItemID = InItemID;
	// The base version is named explicitly because the overloads here hide it.
	UWL_MessageLine::SetMassage(FText::Format(Text, FFormatOrderedArguments{UStringMgr::Get_ItemTable_Name(InItemID)}));
}

void UWL_MessageLineB::SetMassageByStringID(int32 InItemID, const FString& Key)
{
	SetMassage(InItemID, UStringMgr::GetStringMenu(Key));
}
