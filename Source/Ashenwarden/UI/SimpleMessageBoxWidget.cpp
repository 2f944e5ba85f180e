/*
 * Shows toasts through one reused widget. OpenMessageBox creates the widget when there is none,
 * stores the message in its fields and then either adds it to the viewport or refreshes it in
 * place. Both ways reach Update_Data, which picks the page for the message type, starts the
 * fade-in and restarts the close timer. When the timer fires, RunFadeOut plays the fade-out, and
 * the end of that animation removes the widget from the screen.
 */
#include "Ashenwarden/UI/SimpleMessageBoxWidget.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/UIGameHooks.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/World.h"
#include "Engine/UMG/RichTextBlock.h"
#include "Engine/UMG/WidgetLayout.h"

TWeakObjectPtr<USimpleMessageBoxWidget> USimpleMessageBoxWidget::s_Instance;

void USimpleMessageBoxWidget::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Overlay_Main, "Overlay_Main");
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
	B.Bind(txt_Message, "txt_Message");
	B.Bind(txt_ItemDesc, "txt_ItemDesc");
	B.Bind(txt_PowerDesc, "txt_PowerDesc");
	B.Bind(Richtxt_PowerChange, "Richtxt_PowerChange");
	B.BindAnimation(FadeInAnimation, "FadeInAnimation", false);
	B.BindAnimation(FadeOutAnimation, "FadeOutAnimation", false);
}

void USimpleMessageBoxWidget::CreateMessageBoxWidget()
{
	if (s_Instance.IsValid())
	{
		return;
	}
	UGameInstance* GameInstance = AwUI::GetGameInstance();
	if (!GameInstance)
	{
		return;
	}
	s_Instance = CreateWidget<USimpleMessageBoxWidget>(GameInstance, FWidgetLayouts::LoadWidgetClass(ResourcePath));
	if (s_Instance.IsValid())
	{
		// s_Instance is a weak pointer and does not keep the widget alive, so the widget is handed
		// to the game hooks here. Once it is destroyed, the check at the top fails and the next
		// toast creates a new one.
		TQVServices<IQVUIGameHooks>::Get().KeepMessageWidget(s_Instance.Get());
	}
}

void USimpleMessageBoxWidget::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	Richtxt_PowerChange->SetVisibility(ESlateVisibility::Collapsed);
}

void USimpleMessageBoxWidget::NativeConstruct()
{
	Super::NativeConstruct();
	Update_Data();
}

void USimpleMessageBoxWidget::OpenMessageBox(const FText& Text)
{
	OpenMessageBox(ESimpleMessageBoxType::Message, Text, 0, QVUnitInt::Zero);
}

void USimpleMessageBoxWidget::OpenMessageBox(ESimpleMessageBoxType Type, const FText& Text, int32 ItemID, const QVUnitInt& Value)
{
	CreateMessageBoxWidget();
	USimpleMessageBoxWidget* Toast = s_Instance.Get();
	if (!Toast)
	{
		return;
	}
	QVUnitInt Count = Value;
	// For a combat-power toast the caller's Value is ignored and the newly calculated power takes
	// its place. An unchanged power shows no toast and leaves one already on screen alone.
	if (Type == ESimpleMessageBoxType::BattlePower)
	{
		UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		if (!PlayerData)
		{
			return;
		}
		const QVUnitInt Cached = PlayerData->Get_CombatPowerCach();
		const QVUnitInt Current = PlayerData->Calcul_CombatPower(false);
		if (Cached == Current)
		{
			return;
		}
		Count = Current;
	}
	// The fields must be filled before the widget joins the viewport, because NativeConstruct
	// calls Update_Data, which reads them.
	Toast->text_Desc_ = Text;
	Toast->MsgType_ = Type;
	Toast->ItemID_ = ItemID;
	Toast->Count_ = Count;
	// A toast already on screen is not constructed again, so it has to be refreshed directly.
	if (Toast->IsInViewport())
	{
		Toast->Update_Data();
	}
	else
	{
		Toast->AddToViewport(UILayer::Toast);
	}
}

void USimpleMessageBoxWidget::Update_Data()
{
	txt_Message->SetText(text_Desc_);
	switch (MsgType_)
	{
	case ESimpleMessageBoxType::Message:
		WidgetSwitcher_0->SetActiveWidgetIndex(0);
		break;
	case ESimpleMessageBoxType::Item:
	case ESimpleMessageBoxType::Item_Count:
		WidgetSwitcher_0->SetActiveWidgetIndex(1);
		break;
	case ESimpleMessageBoxType::BattlePower:
	{
		WidgetSwitcher_0->SetActiveWidgetIndex(2);
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		const QVUnitInt Cached = PlayerData ? PlayerData->Get_CombatPowerCach() : QVUnitInt::Zero;
		txt_PowerDesc->SetText(FText::FromString(Cached.ToString(ENumberViewType::Unit)));
		// The cache is read again here as the old value, so it must not be updated between
		// OpenMessageBox and this point. With 1000 cached and a Count_ of 1200, the difference of
		// 200 goes into the BattlePower_Up pattern.
		const QVUnitInt Difference = Count_ - Cached;
		const FText Pattern = UStringMgr::GetStringMessageBox(Count_ > Cached ? TEXT("BattlePower_Up") : TEXT("BattlePower_Down"));
		Richtxt_PowerChange->SetVisibility(ESlateVisibility::HitTestInvisible);
		Richtxt_PowerChange->SetText(FText::Format(Pattern, FFormatOrderedArguments{FText::FromString(Difference.ToString(ENumberViewType::Unit))}));
		break;
	}
	default:
		break;
	}
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	if (UUMGSequencePlayer* Fading = FadeOutPlayer.Get())
	{
		// The handler is removed before the animation is stopped. If stopping reported the
		// animation as finished, OnFadeOutFinish would take the new message off the screen.
		Fading->OnSequenceFinishedPlaying.Clear();
		StopAnimation(Fading->GetAnimation());
		FadeOutPlayer = nullptr;
	}
	// An interrupted fade-out can leave the overlay partly transparent, and without a fade-in
	// animation nothing else here would restore it.
	Overlay_Main->SetRenderOpacity(1.0f);
	if (FadeInAnimation)
	{
		if (UUMGSequencePlayer* Player = PlayAnimation(FadeInAnimation))
		{
			if (!Player->OnSequenceFinishedPlaying.IsBound())
			{
				Player->OnSequenceFinishedPlaying.AddUObject(this, &USimpleMessageBoxWidget::OnFadeInFinish);
			}
		}
	}
	FTimerManager& Timers = World->GetTimerManager();
	// Each message gets the full time: with CloseTime at 1.5, a toast replaced after 1 second
	// starts to close 2.5 seconds after the first one appeared.
	if (CloseTimerHandler.IsValid())
	{
		Timers.ClearTimer(CloseTimerHandler);
		CloseTimerHandler.Invalidate();
	}
	Timers.SetTimer(CloseTimerHandler, this, &USimpleMessageBoxWidget::RunFadeOut, CloseTime, false);
}

void USimpleMessageBoxWidget::RunFadeOut()
{
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(CloseTimerHandler);
		CloseTimerHandler.Invalidate();
	}
	// Without a fade-out animation there is no finish event to wait for, so the toast leaves right
	// away.
	if (!FadeOutAnimation)
	{
		RemoveFromParent();
		return;
	}
	UUMGSequencePlayer* Player = PlayAnimation(FadeOutAnimation);
	FadeOutPlayer = Player;
	if (Player && !Player->OnSequenceFinishedPlaying.IsBound())
	{
		Player->OnSequenceFinishedPlaying.AddUObject(this, &USimpleMessageBoxWidget::OnFadeOutFinish);
	}
}

void USimpleMessageBoxWidget::OnFadeOutFinish(UUMGSequencePlayer& Player)
{
	FadeOutPlayer = nullptr;
	RemoveFromParent();
}
