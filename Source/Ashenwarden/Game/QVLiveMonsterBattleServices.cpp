/*
 * Answers what monsters and bosses ask about the battle around them, through one stateless object.
 * Each question goes to the team manager, stage manager, game instance or current game mode,
 * looked up at the time of the call. A missing source gives a neutral answer (null, false, 0 or a
 * default big integer), so callers need no check of their own for which managers are up.
 */
#include "Ashenwarden/Game/QVLiveMonsterBattleServices.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/Modes/ContentGameModes.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Game/QVGameInstance.h"
#include "Engine/Framework/World.h"

namespace
{
	// The hero is the team manager's player of team 1 (the hero registers there when it spawns); the
	// stage's boss id and its spawn completion are the stage manager's; the world boss answers come
	// from the world's game mode when it is the world boss mode.
	class FLiveMonsterBattleServices final : public IQVMonsterBattleServices
	{
	public:
		AQVCharacter* GetPlayerCharacter() const override
		{
			const UTeamManager* Teams = UTeamManager::Get();
			return Teams ? Teams->GetPlayerCharacter(1) : nullptr;
		}
		AQVCharacter* GetForceTargetCharacter() const override
		{
			const UQVGameInstance* Instance = UQVGameInstance::_Instance.Get();
			return Instance ? Instance->ForceTargetCharacter_.Get() : nullptr;
		}
		UClass* GetHpBarWidgetTemplate() const override
		{
			const UQVGameInstance* Instance = UQVGameInstance::_Instance.Get();
			return Instance ? Instance->HpBarWidgetTemplate : nullptr;
		}
		int32 GetBossMonsterID() const override
		{
			const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
			// A result of 0 also stands for having no stage manager, so it cannot be told apart
			// from a stage whose stored id is 0.
			return Stages ? Stages->BossMonsterID_ : 0;
		}
		bool IsSpawnComplete() const override
		{
			const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
			// Without a stage manager the spawn counts as not complete, so code waiting for
			// completion goes on waiting.
			return Stages && Stages->SpawnComplete();
		}
		bool IsWorldBossMode() const override { return WorldBossMode() != nullptr; }
		const FWorldBossStageInfoRow* GetWorldBossPhaseRow() const override
		{
			const AWorldBossGameMode* Mode = WorldBossMode();
			return Mode ? Mode->GetCurPhaseRow() : nullptr;
		}
		FBigInteger GetBoss_MaxHp() const override
		{
			const AWorldBossGameMode* Mode = WorldBossMode();
			// Outside the world boss mode this is a default FBigInteger. Ask IsWorldBossMode first
			// where that must be told apart from a real figure.
			return Mode ? Mode->GetBoss_MaxHp() : FBigInteger();
		}
		FBigInteger GetBoss_CurHpCalc() const override
		{
			const AWorldBossGameMode* Mode = WorldBossMode();
			return Mode ? Mode->GetBoss_CurHpCalc() : FBigInteger();
		}
		FQVWorldBossPhaseChangeEvent* GetWorldBossPhaseChangeEvent() override
		{
			AWorldBossGameMode* Mode = WorldBossMode();
			// The pointer leads into the game mode itself and is valid only as long as that mode
			// lives. Fetch it again after a level change instead of keeping it.
			return Mode ? &Mode->OnPhaseChange : nullptr;
		}

	private:
		static AWorldBossGameMode* WorldBossMode()
		{
			const UQVGameInstance* Instance = UQVGameInstance::_Instance.Get();
			const UWorld* World = Instance ? Instance->GetWorld() : nullptr;
			// The cast yields null for any other game mode and for a world that has no mode yet.
			// All the world boss answers above rest on this one test, so they agree with each
			// other.
			return World ? Cast<AWorldBossGameMode>(World->GetAuthGameMode()) : nullptr;
		}
	};
}

IQVMonsterBattleServices& GetLiveMonsterBattleServices()
{
	static FLiveMonsterBattleServices Services;
	return Services;
}
