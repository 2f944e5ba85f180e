// Widget classes and helpers shared by the widget layer's tests.
#pragma once

#include <gtest/gtest.h>

#include "Engine/Core/Logging.h"
#include "Engine/Framework/World.h"
#include "Engine/UMG/BUITween.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"

inline TArray<FString>& UMGTrace()
{
	static TArray<FString> Trace;
	return Trace;
}

// A child user widget that records its lifecycle under its name.
class UUMGTestChild : public UUserWidget
{
	AW_CLASS(UUMGTestChild, UUserWidget)

public:
	int32 Ticks = 0;
	void NativeOnInitialized() override { UMGTrace().Add("Init " + GetName()); }
	void NativeConstruct() override { UMGTrace().Add("Construct " + GetName()); }
	void NativeDestruct() override { UMGTrace().Add("Destruct " + GetName()); }
	void NativeTick(const FGeometry&, float) override { ++Ticks; UMGTrace().Add("Tick " + GetName()); }
};

// A popup with required and optional bound children and an optional animation.
class UUMGTestPopup : public UUserWidget
{
	AW_CLASS(UUMGTestPopup, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UButton> btn_Ok;
	TObjectPtr<UImage> img_Optional;
	TObjectPtr<UWidgetAnimation> FadeIn;
	FString ButtonName = "Default";
	int32 Count = 3;
	AW_REFLECT_DERIVED(UUserWidget, ButtonName, Count)

	int32 Ticks = 0;
	FString NameAtInit;

	void DeclareBindings(FWidgetBindings& B) override
	{
		Super::DeclareBindings(B);
		B.Bind(txt_Title, "txt_Title");
		B.Bind(btn_Ok, "btn_Ok");
		B.Bind(img_Optional, "img_Optional", false);
		B.BindAnimation(FadeIn, "FadeIn", false);
	}
	void NativeOnInitialized() override { NameAtInit = ButtonName; UMGTrace().Add("Init " + GetName()); }
	void NativeConstruct() override { UMGTrace().Add("Construct " + GetName()); }
	void NativeDestruct() override { UMGTrace().Add("Destruct " + GetName()); }
	void NativeTick(const FGeometry&, float) override { ++Ticks; UMGTrace().Add("Tick " + GetName()); }
};

// A widget that refuses to leave while locked.
class UUMGTestSticky : public UUserWidget
{
	AW_CLASS(UUMGTestSticky, UUserWidget)

public:
	bool bLocked = true;
	void RemoveFromParent() override
	{
		if (!bLocked)
		{
			Super::RemoveFromParent();
		}
	}
};

// Collects the error lines of the widget layer while it lives.
class FUMGErrorCapture : public FOutputDevice
{
public:
	FUMGErrorCapture() { GLog->AddOutputDevice(this); }
	~FUMGErrorCapture() override { GLog->RemoveOutputDevice(this); }
	void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) override
	{
		if (Verbosity <= ELogVerbosity::Error && Category == FName("LogUMG"))
		{
			Errors.Add(FString(Message));
		}
	}
	TArray<FString> Errors;
};

// Every layout pass checked against a full one (ui.VerifyLayout) while it lives.
struct FScopedVerifyLayout
{
	FScopedVerifyLayout() { FWidgetViewport::Get().SetVerifyLayout(true); }
	~FScopedVerifyLayout() { FWidgetViewport::Get().SetVerifyLayout(false); }
	FScopedVerifyLayout(const FScopedVerifyLayout&) = delete;
	FScopedVerifyLayout& operator=(const FScopedVerifyLayout&) = delete;
};

// A world to own widgets, a clean viewport and tween list, and everything freed afterwards.
class FUMGTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		UMGTrace().Empty();
		FWidgetViewport::Get().Reset();
		UBUITween::Reset();
		World = NewObject<UWorld>(nullptr, FName("UMGTestWorld"));
	}
	void TearDown() override
	{
		FWidgetViewport::Get().Reset();
		UBUITween::Reset();
		if (World)
		{
			World->MarkAsGarbage();
		}
		FObjectSystem::CollectGarbage();
	}
	void Pass(float Dt = 1.f / 64.f) { FWidgetViewport::Get().TickPhase(Dt); }

	UWorld* World = nullptr;
};
