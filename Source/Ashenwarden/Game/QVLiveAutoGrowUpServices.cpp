/*
 * Answers the growth simulation's requests from whatever live objects exist at the moment of the
 * call. One stateless object serves all callers: its methods look their singleton up afresh, so
 * none holds a pointer across a level change or shutdown. When the instance, client manager,
 * controller or hero is absent, a method does nothing or returns false.
 */
#include "Ashenwarden/Game/QVLiveAutoGrowUpServices.h"

#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_GuideQuest.h"
#include "Ashenwarden/UI/Controller/Ctrl_MissionPass.h"
#include "Ashenwarden/UI/Controller/Ctrl_SkillHotKey.h"
#include "Engine/Framework/World.h"

namespace
{
	class FLiveAutoGrowUpServices final : public IQVAutoGrowUpServices
	{
	public:
		void SetWorldTimeDilation(float Dilation) override
		{
			UQVGameInstance* Instance = UQVGameInstance::_Instance.Get();
			if (UWorld* World = Instance ? Instance->GetWorld() : nullptr)
			{
				World->SetTimeDilation(Dilation);
			}
		}

		bool GetHeroTransform(FTransform& Out) const override
		{
			const AQVPlayerCharacter* Hero = FindHero();
			if (!Hero)
			{
				return false;
			}
			// Rotation and location come from the hero, while scale stays at the constructor's
			// default. Out is left untouched when there is no hero, so callers must check the
			// result first.
			Out = FTransform(Hero->GetActorRotation(), Hero->GetActorLocation());
			return true;
		}

		void RefreshHeroSkills() override
		{
			if (AQVPlayerCharacter* Hero = FindHero())
			{
				Hero->UpdateSKillData();
			}
		}

		bool AdvanceGuideQuest() override
		{
			UClientDataManager* Client = UClientDataManager::_Instance.Get();
			UCtrl_GuideQuest* Quest = Client ? Client->CtrlGuideQuest.Get() : nullptr;
			// The order of the tests matters: SetNextQuestState changes the quest, so it must run
			// only once the state reads Complete. The result is true only when that step itself
			// reports success.
			return Quest && Quest->GetQuestState() == EGuideQuestState::Complete && Quest->SetNextQuestState();
		}

		void CheckMissionPasses() override
		{
			UClientDataManager* Client = UClientDataManager::_Instance.Get();
			if (UCtrl_MissionPass* Passes = Client ? Client->CtrlMissionPass.Get() : nullptr)
			{
				Passes->CheckOpenCondition();
			}
		}

		void ReloadSkillHotKeys() override
		{
			UClientDataManager* Client = UClientDataManager::_Instance.Get();
			if (UCtrl_SkillHotKey* HotKeys = Client ? Client->CtrlSkillHotKey.Get() : nullptr)
			{
				HotKeys->LoadHotkeyData();
			}
		}

	private:
		static AQVPlayerCharacter* FindHero()
		{
			const UQVGameInstance* Instance = UQVGameInstance::_Instance.Get();
			return Instance ? Instance->PlayerCharacter.Get() : nullptr;
		}
	};
}

IQVAutoGrowUpServices& GetLiveAutoGrowUpServices()
{
	// Built on the first call and kept until the program exits, so the returned reference can stay
	// installed without an owner.
	static FLiveAutoGrowUpServices Services;
	return Services;
}
