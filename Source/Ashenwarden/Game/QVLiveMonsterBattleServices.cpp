#include "Ashenwarden/Game/QVLiveMonsterBattleServices.h"

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Game/QVGameInstance.h"

namespace
{
	// The hero is the team manager's player of team 1 (the hero registers there when it spawns). The
	// stage's boss id, its spawn completion and the world boss mode are not part of the game yet:
	// until they are, their questions get the neutral answers.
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
	};
}

IQVMonsterBattleServices& GetLiveMonsterBattleServices()
{
	static FLiveMonsterBattleServices Services;
	return Services;
}
