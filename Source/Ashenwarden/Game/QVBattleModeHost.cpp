#include "Ashenwarden/Game/QVBattleModeHost.h"

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/UI/BattleHUD.h"
#include "Ashenwarden/UI/HUD/BossViewWidgets.h"
#include "Ashenwarden/UI/HUD/ChapterWidgets.h"
#include "Ashenwarden/UI/MainUI.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	UQVGameInstance* Game() { return UQVGameInstance::_Instance.Get(); }
	UUIManager* UI() { return UUIManager::_Instance.Get(); }

	// The main screen's boss view, when there is a main screen.
	UWS_InfoViewBoss* BossView()
	{
		const UUIManager* Manager = UI();
		const UMainUI* Main = Manager ? Manager->pMainUI_.Get() : nullptr;
		return Main ? Main->GetInfoViewBoss() : nullptr;
	}

	int32 ClampToInt32(int64 Value) { return int32(FMath::Clamp<int64>(Value, 0, MAX_int32)); }
}

FQVBattleModeHost& FQVBattleModeHost::Get()
{
	static FQVBattleModeHost Host;
	return Host;
}

void FQVBattleModeHost::SetBattleGameMode(ABattleGameMode* Mode)
{
	// The reference reads null once the mode ends with its level.
	if (UQVGameInstance* Instance = Game())
	{
		Instance->BattleGameMode_ = Mode;
	}
}

void FQVBattleModeHost::CreateAudio()
{
	if (UQVGameInstance* Instance = Game())
	{
		Instance->CreateAudio();
	}
}

void FQVBattleModeHost::SetSpawnObject(AQVSpawnObject* SpawnObject)
{
	if (UQVGameInstance* Instance = Game())
	{
		Instance->SetSpawnObject(SpawnObject);
	}
}

void FQVBattleModeHost::Init_BattleSetting()
{
	if (UQVGameInstance* Instance = Game())
	{
		Instance->SetCurSceneType(ESceneType::Battle);
		Instance->Update_BattleTeamSet(1);
	}
}

void FQVBattleModeHost::BGM_Play(FName SoundName)
{
	if (UQVGameInstance* Instance = Game())
	{
		Instance->BGM_Play(SoundName);
	}
}

void FQVBattleModeHost::BroadcastBattleReady()
{
	if (UQVGameInstance* Instance = Game())
	{
		Instance->OnBattlePostLogin.Broadcast();
		Instance->OnBattlePostLogin.Clear();
	}
}

bool FQVBattleModeHost::BindBattleHUD(UUserWidget* Widget, ABattleGameMode* Mode)
{
	UBattleHUD* HUD = Cast<UBattleHUD>(Widget);
	if (!HUD)
	{
		return false;
	}
	HUD->BindGameMode(Mode);
	HUD->SetPlayAutoState(ECheckBoxState::Checked);
	return true;
}

void FQVBattleModeHost::SetForceTargetCharacter(AQVCharacter* Character)
{
	if (UQVGameInstance* Instance = Game())
	{
		Instance->ForceTargetCharacter_ = Character;
	}
}

void FQVBattleModeHost::SetAutoOccupation(bool bOn)
{
	if (UUIManager* Manager = UI())
	{
		Manager->SetAutoOccupation(bOn);
	}
}

void FQVBattleModeHost::UIProcess(float DeltaSeconds)
{
	ShowPendingBoss();
	if (UUIManager* Manager = UI())
	{
		Manager->Process(DeltaSeconds);
	}
}

void FQVBattleModeHost::UpdateChapterLabel()
{
	UUIManager* Manager = UI();
	if (UWS_InfoChapter* Label = Manager ? Manager->GetWS_InfoChapter() : nullptr)
	{
		Label->UpdateData();
	}
}

void FQVBattleModeHost::OpenDefaultWidget(const FString& Path)
{
	if (UUIManager* Manager = UI())
	{
		Manager->MakeDefaultWidget(Path, nullptr, 0);
	}
}

void FQVBattleModeHost::BossInfo_SetViewTarget(int64 GoalCount)
{
	if (UWS_InfoViewBoss* View = BossView())
	{
		View->SetViewTarget(ClampToInt32(GoalCount));
	}
}

void FQVBattleModeHost::BossInfo_OccupationWarEnemyDeath(int64 KillCount)
{
	if (UWS_InfoViewBoss* View = BossView())
	{
		View->OccupationWar_EnemyDeath(ClampToInt32(KillCount));
	}
}

void FQVBattleModeHost::BossInfo_SetViewTargetCharacter(AQVCharacter* Character)
{
	UWS_InfoViewBoss* View = BossView();
	// The content modes meet their boss while their level loads, often before its main screen is
	// made (the one still registered is the leaving level's).
	if (Character && (!View || View->GetWorld() != Character->GetWorld()))
	{
		PendingBoss_ = Character;
		return;
	}
	PendingBoss_.Reset();
	if (View)
	{
		View->SetViewTargetCharacter(Character);
	}
}

void FQVBattleModeHost::ShowPendingBoss()
{
	AQVCharacter* Boss = PendingBoss_.Get();
	UWS_InfoViewBoss* View = Boss ? BossView() : nullptr;
	if (View && View->GetWorld() == Boss->GetWorld())
	{
		PendingBoss_.Reset();
		View->SetViewTargetCharacter(Boss);
	}
}

void FQVBattleModeHost::BossInfo_SetDeath()
{
	if (UWS_InfoViewBoss* View = BossView())
	{
		View->SetDeath();
	}
}
