#include "Ashenwarden/Game/QVConsole.h"

#include <cmath>

#include "Ashenwarden/Game/QVGameInstance.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/GameViewportClient.h"
#include "Engine/Platform/Screenshot.h"

int32 UQVConsole::RagdollTestNum = 1;

namespace
{
	bool HasNumericArgument(const TArray<FString>& Args)
	{
		return Args.Num() >= 1 && Args[0].IsNumeric();
	}
}

uint32 UQVConsole::ArgumentToUnsigned(const FString& Argument)
{
	const float Value = FCString::Atof(*Argument);
	if (std::isnan(Value) || Value <= 0.0f)
	{
		return 0;
	}
	// Too large for the unsigned range (a long run of digits reads as infinity): the largest value.
	if (Value >= 4294967296.0f)
	{
		return 0xffffffffu;
	}
	return uint32(Value);
}

void UQVConsole::CaptureScreenShot(const TArray<FString>& Args)
{
	if (!HasNumericArgument(Args))
	{
		return;
	}
	const uint32 Value = ArgumentToUnsigned(Args[0]);
	if (Value == 0)
	{
		FScreenshotRequest::RequestScreenshot(false);
	}
	else if (Value == 1)
	{
		FScreenshotRequest::RequestScreenshot(true);
	}
}

void UQVConsole::UIRenderEnable(const TArray<FString>& Args)
{
	if (!HasNumericArgument(Args))
	{
		return;
	}
	const uint32 Value = ArgumentToUnsigned(Args[0]);
	UQVGameInstance* Instance = UQVGameInstance::_Instance.Get();
	if (!Instance)
	{
		return;
	}
	UGameViewportClient* Viewport = Instance->GetGameViewportClient();
	if (!Viewport || !Instance->GetFirstLocalPlayerController())
	{
		return;
	}
	Viewport->SetGameLayerManagerVisible(Value != 0);
}

void UQVConsole::RagDollTestSetting(const TArray<FString>& Args)
{
	if (!HasNumericArgument(Args))
	{
		return;
	}
	RagdollTestNum = FCString::Atoi(*Args[0]);
}

void UQVConsole::SaveRenderTarget(const TArray<FString>& Args)
{
}

void UQVConsole::MovementTestSetting(const TArray<FString>& Args)
{
	if (!HasNumericArgument(Args))
	{
		return;
	}
	if (UQVGameInstance* Instance = UQVGameInstance::_Instance.Get())
	{
		Instance->m_MovementTestID = FCString::Atoi(*Args[0]);
	}
}

#if !UE_BUILD_SHIPPING
namespace
{
	FAutoConsoleCommand GScreenShotCommand(TEXT("qv.Util.ScreenShot"),
		TEXT("0 : Only MainCamera Render\n1 : MainCamera Render + UI"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UQVConsole::CaptureScreenShot));
	FAutoConsoleCommand GUIEnableCommand(TEXT("qv.Util.UIEnable"),
		TEXT("0 : UI Draw Disable\n1 : UI Draw Enable"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UQVConsole::UIRenderEnable));
	FAutoConsoleCommand GRagdollNumCommand(TEXT("qv.Game.RagdollNum"),
		TEXT("Value Is RagdollNum"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UQVConsole::RagDollTestSetting));
	FAutoConsoleCommand GRtTexCommand(TEXT("qv.Test.RtTex"),
		TEXT("Value Is TextureOption"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UQVConsole::SaveRenderTarget));
	FAutoConsoleCommand GMoveCommand(TEXT("qv.Test.Move"),
		TEXT("Value Is MovementTestCode\n0 : Default\n2 : ResolveMove Pass\n3 : SlidingPass4 : CustomMove"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UQVConsole::MovementTestSetting));
}
#endif
