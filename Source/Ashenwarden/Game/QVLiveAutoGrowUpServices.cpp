#include "Ashenwarden/Game/QVLiveAutoGrowUpServices.h"

#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Game/QVGameInstance.h"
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
			const UQVGameInstance* Instance = UQVGameInstance::_Instance.Get();
			const AQVPlayerCharacter* Hero = Instance ? Instance->PlayerCharacter.Get() : nullptr;
			if (!Hero)
			{
				return false;
			}
			Out = FTransform(Hero->GetActorRotation(), Hero->GetActorLocation());
			return true;
		}
	};
}

IQVAutoGrowUpServices& GetLiveAutoGrowUpServices()
{
	static FLiveAutoGrowUpServices Services;
	return Services;
}
