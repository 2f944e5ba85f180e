#include "Ashenwarden/UI/Login/LoginHeadlessPlayer.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/LoginGameMode.h"
#include "Ashenwarden/UI/Login/LoginMainUI.h"
#include "Ashenwarden/UI/Login/WL_TermsOfUse.h"
#include "Ashenwarden/UI/Net_MessageBoxWidget.h"
#include "Ashenwarden/UI/Scenario/ScenarioMainUI.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/UMG/WidgetViewport.h"

bool FLoginHeadlessPlayer::IsWanted()
{
	bool bWanted = false;
	GConfig->GetBool(ALoginGameMode::ConfigSection, TEXT("bHeadlessPlayer"), bWanted, GGameIni);
	return bWanted;
}

FString FLoginHeadlessPlayer::DescribePresses() const
{
	FString Line;
	for (int32 Index = 0; Index < Presses.Num();)
	{
		int32 Run = 1;
		while (Index + Run < Presses.Num() && Presses[Index + Run] == Presses[Index])
		{
			++Run;
		}
		Line += (Line.IsEmpty() ? TEXT("") : TEXT(", ")) + Presses[Index];
		if (Run > 1)
		{
			Line += FString::Printf(TEXT(" x%d"), Run);
		}
		Index += Run;
	}
	return Line;
}

void FLoginHeadlessPlayer::Press(const TCHAR* What)
{
	Presses.Add(What);
	UE_LOG(LogAshenwarden, Log, TEXT("Headless player: %s"), What);
}

void FLoginHeadlessPlayer::Tick(float DeltaTime)
{
	UWL_TermsOfUse* Terms = nullptr;
	ULoginMainUI* Login = nullptr;
	UScenarioMainUI* Scenario = nullptr;
	UNet_MessageBoxWidget* NetBox = nullptr;
	// A gone widget's entry reads null and matches none of the casts, as if it were left out.
	for (const FWidgetViewport::FEntry& Entry : FWidgetViewport::Get().GetEntriesView())
	{
		UUserWidget* Widget = Entry.Widget.Get();
		Terms = Terms ? Terms : Cast<UWL_TermsOfUse>(Widget);
		Login = Login ? Login : Cast<ULoginMainUI>(Widget);
		Scenario = Scenario ? Scenario : Cast<UScenarioMainUI>(Widget);
		NetBox = NetBox ? NetBox : Cast<UNet_MessageBoxWidget>(Widget);
	}
	// The login's network box: the request again after a while, as a player would press it.
	UButton* ReConnect = Login && NetBox && NetBox->IsVisible() ? NetBox->Button_ReConnect.Get() : nullptr;
	if (!ReConnect || !ReConnect->CanTakeInput())
	{
		NetBoxShownSeconds = 0.f;
	}
	else if ((NetBoxShownSeconds += DeltaTime) >= ReConnectDelaySeconds && ReConnectPresses < MaxReConnectPresses && ReConnect->Click())
	{
		NetBoxShownSeconds = 0.f;
		++ReConnectPresses;
		Press(TEXT("net:ReConnect"));
		return;
	}
	if (Scenario)
	{
		if (Scenario->NextButton->Click())
		{
			Press(TEXT("scenario:Next"));
		}
		else if (Scenario->ButtonJumpStory->Click())
		{
			Press(TEXT("scenario:JumpStory"));
		}
		return;
	}
	if (Terms)
	{
		if (!Terms->Check_Terms->IsChecked() && Terms->Check_Terms->Toggle())
		{
			Press(TEXT("terms:Terms"));
		}
		if (!Terms->Check_Privacy->IsChecked() && Terms->Check_Privacy->Toggle())
		{
			Press(TEXT("terms:Privacy"));
		}
		if (Terms->Btn_Ok->Click())
		{
			Press(TEXT("terms:OK"));
		}
		return;
	}
	const UWorld* World = Login ? Login->GetWorld() : nullptr;
	const ALoginGameMode* Mode = World ? Cast<ALoginGameMode>(World->GetAuthGameMode()) : nullptr;
	if (!Mode)
	{
		LastActedState = 0xFF;
		return;
	}
	// One press per state the mode enters (a state entered again counts anew).
	const ELoginModeState State = Mode->GetLoginModeSate();
	const int32 Announced = Mode->GetStatesRun().Num();
	const uint8 Key = uint8(Announced & 0x7F);
	if (Key == LastActedState)
	{
		return;
	}
	switch (State)
	{
	case ELoginModeState::LoginWait:
		if (Login->Panel_Login->IsVisible() && StartPresses < MaxStartPresses && Login->Btn_Start->Click())
		{
			++StartPresses;
			LastActedState = Key;
			Press(TEXT("login:Start"));
		}
		break;
	case ELoginModeState::PlatformLoginCheck:
		if (Login->Panel_Platform->IsVisible() && Login->Btn_Guest->Click())
		{
			LastActedState = Key;
			Press(TEXT("login:Guest"));
		}
		break;
	case ELoginModeState::CreateNickName:
	{
		FString NickName;
		if (!GConfig->GetString(ALoginGameMode::ConfigSection, TEXT("HeadlessNickName"), NickName, GGameIni))
		{
			NickName = DefaultNickName;
		}
		NickName = NickName.TrimStartAndEnd();
		LastActedState = Key;
		if (NickName.IsEmpty() || NickName == NickNameSent)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Headless player: %s; set another nickname (%s HeadlessNickName)"),
				NickName.IsEmpty() ? TEXT("no nickname is set") : TEXT("the nickname was refused"), ALoginGameMode::ConfigSection);
			break;
		}
		Login->SetNickNameInput(NickName);
		if (Login->Panel_NickName->IsVisible() && Login->Btn_NickNameOk->Click())
		{
			NickNameSent = NickName;
			Press(TEXT("login:NickNameOK"));
		}
		break;
	}
	default:
		break;
	}
}
