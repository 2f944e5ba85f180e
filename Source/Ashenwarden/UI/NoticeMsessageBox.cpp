/*
 * Scrolls a notice text across the screen from right to left a set number of times. OpenMessageBox
 * stores the text and count and stops what is still running; Update_Data then parks the text at
 * its start and waits, and StartAnimation measures it and runs one pass. Timers and tween are also
 * stopped when the widget is destructed.
 */
#include "Ashenwarden/UI/NoticeMsessageBox.h"

#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIGameHooks.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/World.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/BUITween.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"

TWeakObjectPtr<UNoticeMsessageBox> UNoticeMsessageBox::s_Instance;

void UNoticeMsessageBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Message, "txt_Message");
}

void UNoticeMsessageBox::CreateMessageBoxWidget()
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
	s_Instance = CreateWidget<UNoticeMsessageBox>(GameInstance, FWidgetLayouts::LoadWidgetClass(ResourcePath));
	if (s_Instance.IsValid())
	{
		TQVServices<IQVUIGameHooks>::Get().KeepMessageWidget(s_Instance.Get());
	}
}

void UNoticeMsessageBox::OpenMessageBox(const FText& Text, int32 Count)
{
	// An empty text takes a shown notice down and creates no widget.
	if (Text.IsEmpty())
	{
		if (UNoticeMsessageBox* Notice = s_Instance.Get())
		{
			Notice->RemoveFromParent();
		}
		return;
	}
	CreateMessageBoxWidget();
	UNoticeMsessageBox* Notice = s_Instance.Get();
	if (!Notice)
	{
		return;
	}
	// A count below 1 falls back to 3 passes.
	Notice->RepeatCount = Count >= 1 ? Count : 3;
	Notice->MessageText = Text;
	if (FTimerManager* Timers = AwUI::GetTimerManager())
	{
		// The previous message's delayed start and running tween are cancelled, else they would
		// move the new text and use up its passes.
		Timers->ClearAllTimersForObject(Notice);
	}
	UBUITween::Clear(Notice->txt_Message.Get());
	if (Notice->IsInViewport())
	{
		Notice->Update_Data();
	}
	else
	{
		Notice->AddToViewport(UILayer::Notice);
	}
}

void UNoticeMsessageBox::NativeConstruct()
{
	Super::NativeConstruct();
	Update_Data();
}

void UNoticeMsessageBox::NativeDestruct()
{
	if (FTimerManager* Timers = AwUI::GetTimerManager())
	{
		Timers->ClearAllTimersForObject(this);
	}
	UBUITween::Clear(txt_Message.Get());
	Super::NativeDestruct();
}

float UNoticeMsessageBox::GetStartOffset() const
{
	return float(FWidgetViewport::Get().GetViewportGeometry().GetLocalSize().X) - StartInset;
}

void UNoticeMsessageBox::Update_Data()
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	txt_Message->SetText(MessageText);
	txt_Message->SetRenderTranslation(FVector2D(GetStartOffset(), 0.0));
	FTimerHandle Unkept;
	// The handle is not kept, so this timer can be stopped only through ClearAllTimersForObject.
	World->GetTimerManager().SetTimer(Unkept, FTimerDelegate::CreateUObject(this, &UNoticeMsessageBox::StartAnimation, (UWidget*)txt_Message.Get(), true), StartDelay, false);
}

void UNoticeMsessageBox::StartAnimation(UWidget* Widget, bool bRetry)
{
	UWorld* World = GetWorld();
	if (RepeatCount < 1 || !txt_Message || !World)
	{
		return;
	}
	const float Width = float(txt_Message->GetDesiredSize().X);
	// The desired size can still be zero before layout has measured the text. One more try follows
	// on the next tick with bRetry false, so a text without width ends there instead of looping.
	if (Width < 1.0f)
	{
		if (bRetry)
		{
			World->GetTimerManager().SetTimerForNextTick(FTimerDelegate::CreateUObject(this, &UNoticeMsessageBox::StartAnimation, (UWidget*)txt_Message.Get(), false));
		}
		return;
	}
	--RepeatCount;
	const float X0 = GetStartOffset();
	// The path is the start offset plus the text's own width, so the text leaves completely. With
	// offset 900, width 300 and a velocity of 100 a pass lasts 12 s; short paths are held to
	// MessageMinTime.
	const float Duration = FMath::Max((Width + X0) / MessageMoveVelocity, MessageMinTime);
	UBUITween::Create(txt_Message.Get(), Duration, 0.f, false)
		.ToScale(FVector2D(1.0, 1.0))
		.ToOpacity(1.f)
		.ToColor(FLinearColor(1.f, 1.f, 1.f, 1.f))
		.ToRotation(0.f)
		.FromTranslation(UUICommonDef::FromTranslation(this, X0, 0.f))
		.ToTranslation(UUICommonDef::FromTranslation(this, -Width, 0.f))
		.Easing(EBUIEasingType::Linear)
		.OnComplete(FBUITweenSignature::CreateUObject(this, &UNoticeMsessageBox::OnPassComplete))
		.Begin();
}
