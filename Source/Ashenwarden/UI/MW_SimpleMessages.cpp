/*
 * These widgets close or fade themselves once shown. The message boxes send back button,
 * background press and polled touch through one close method guarded by an open flag, so several
 * triggers in one frame remove the widget once. The toast starts invisible and tries on each tick
 * to place itself until layout has given it a size. Placement then starts the pop-in and a
 * repeating timer that lowers the opacity and finally removes the toast.
 */
#include "Ashenwarden/UI/MW_SimpleMessages.h"

#include "Ashenwarden/Control/Input/PreInputProcessor.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Framework/World.h"
#include "Engine/UMG/BUITween.h"

namespace
{
	// Asks the game's pre-processor once: true when a touch went down since the last question.
	bool TakeTouchDown()
	{
		FPreInputProcessor* Processor = FPreInputProcessor::Get();
		return Processor && Processor->isTouchDown();
	}
}

// ---- Closing once -------------------------------------------------------------------------------

void UMW_BaseSimpleMessage::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(SizeBox_Box, "SizeBox_Box");
}

void UMW_BaseSimpleMessage::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUnique(this, &UMW_BaseSimpleMessage::OnOkButtonClick);
	img_Back->OnMouseButtonDownEvent.BindUObject(this, &UMW_BaseSimpleMessage::OnBackImageClick);
	// Must be set here, since CloseMessageBox does nothing while the flag is false.
	bIsOpen = true;
}

FEventReply UMW_BaseSimpleMessage::OnBackImageClick(FGeometry MyGeometry, const FPointerEvent& MouseEvent)
{
	CloseMessageBox();
	return FEventReply::Handled();
}

void UMW_BaseSimpleMessage::CloseMessageBox()
{
	if (!bIsOpen)
	{
		return;
	}
	// Cleared before the removal, so a call that arrives during or after it returns early.
	bIsOpen = false;
	RemoveFromParent();
}

void UMW_SimpleMessage::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Message, "txt_Message");
	B.Bind(SizeBox_Button, "SizeBox_Button");
}

void UMW_SimpleMessage::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	// Polled on each tick, because a touch outside this widget raises none of its own button or
	// image events.
	if (TakeTouchDown())
	{
		CloseMessageBox();
	}
}

void UMW_SimpleExpSkill::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(richtxt_Name, "richtxt_Name");
	B.Bind(richtxt_NickName, "richtxt_NickName");
	B.Bind(richtxt_Lv1, "richtxt_Lv1");
	B.Bind(richtxt_Lv2, "richtxt_Lv2");
	B.Bind(richtxt_Lv3, "richtxt_Lv3");
	B.Bind(richtxt_Lv4, "richtxt_Lv4");
}

void UMW_SimpleExpSkill::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (TakeTouchDown())
	{
		CloseMessageBox();
	}
}

void UMW_ExpSkill::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Back, "btn_Back");
	B.Bind(img_Back, "img_Back");
}

void UMW_ExpSkill::NativeConstruct()
{
	Super::NativeConstruct();
	btn_Back->OnClicked.AddUnique(this, &UMW_ExpSkill::OnButtonBackClick);
}

// ---- The fading toast ---------------------------------------------------------------------------

void UMW_SimpleMessageB::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(SizeBox_Box, "SizeBox_Box");
	B.Bind(txt_Message, "txt_Message");
}

void UMW_SimpleMessageB::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	SetRenderOpacity(0.f);
}

void UMW_SimpleMessageB::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	// Retried each tick until it succeeds once; after that the position and the fade timer are
	// left alone.
	if (!bPositioned)
	{
		bPositioned = SetNewPosition();
	}
}

FVector2D UMW_SimpleMessageB::ClampToScreen(FVector2D P, const FVector2D& DesiredSize, const FVector2D& ScreenSize)
{
	const FVector2D H(DesiredSize.X * 0.5, DesiredSize.Y * 0.5);
	double* Axes[2] = {&P.X, &P.Y};
	const double HalfSize[2] = {H.X, H.Y};
	const double Screen[2] = {ScreenSize.X, ScreenSize.Y};
	for (int32 Axis = 0; Axis < 2; ++Axis)
	{
		double& V = *Axes[Axis];
		// Distance of the near edge from the screen's near side, with positions counted from the
		// centre. Screen 1000, toast 200, target -450: -450 - 100 + 500 = -50, so V becomes -400.
		const float Near = float(V - HalfSize[Axis] + Screen[Axis] * 0.5);
		if (Near < 0.f)
		{
			V -= Near;
		}
	}
	for (int32 Axis = 0; Axis < 2; ++Axis)
	{
		double& V = *Axes[Axis];
		// Same numbers with target 450: 500 + 100 + 450 = 1050, 50 too far, so V becomes 400. This
		// pass runs second, so a toast larger than the screen ends flush with the far side and
		// overhangs the near one.
		const float Far = float(Screen[Axis] * 0.5 + HalfSize[Axis] + V);
		if (Far > float(Screen[Axis]))
		{
			V -= (Far - float(Screen[Axis]));
		}
	}
	return P;
}

bool UMW_SimpleMessageB::SetNewPosition()
{
	const FVector2D Desired = GetDesiredSize();
	if (Desired.X == 0.0 || Desired.Y == 0.0)
	{
		return false;
	}
	const UUIManager* UI = UUIManager::_Instance.Get();
	const FVector2D Screen = UI ? UI->GetUIScreenSize() : FVector2D(0.0, 0.0);
	SetRenderTranslation(ClampToScreen(TargetPosition, Desired, Screen));
	SetRenderOpacity(1.f);
	SetFadeOut();
	// Starts from nothing, so the tween below has a scale to grow from.
	SetRenderScale(FVector2D(0.0, 0.0));
	UBUITween::Create(this, PopInSeconds, 0.f, false).ToScale(FVector2D(1.0, 1.0)).Easing(EBUIEasingType::Linear).Begin();
	return true;
}

void UMW_SimpleMessageB::SetFadeOut()
{
	FadeOpacity = 1.0f;
	if (UWorld* World = GetWorld())
	{
		// The hold is the delay before the first step and counts from the placement, so the pop-in
		// runs within it. The steps then take about a second: 1.0 / 0.02 = 50 steps of 0.02 s.
		World->GetTimerManager().SetTimer(TimerHandle, this, &UMW_SimpleMessageB::RunFadeOut, FadeStepSeconds, true, HoldSeconds);
	}
}

void UMW_SimpleMessageB::RunFadeOut()
{
	// Cut off at zero, so rounding in the repeated subtraction cannot give a negative opacity.
	FadeOpacity = FMath::Max(FadeOpacity - FadeStep, 0.f);
	SetRenderOpacity(FadeOpacity);
	if (FadeOpacity <= 0.f)
	{
		if (UWorld* World = GetWorld())
		{
			World->GetTimerManager().ClearTimer(TimerHandle);
		}
		TimerHandle.Invalidate();
		RemoveFromParent();
	}
}
