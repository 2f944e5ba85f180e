/*
 * Forwards drop requests to the live spawn, log and HUD objects through one stateless object that
 * looks them up on each call. Without a client manager or log controller an entry is dropped
 * silently, and without a UI manager the gold position is the origin.
 */
#include "Ashenwarden/Game/QVLiveDropServices.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Skill/DropItem.h"
#include "Ashenwarden/UI/Controller/Ctrl_ItemDropLog.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	class FLiveDropServices final : public IQVDropServices
	{
	public:
		bool ShowDropItem(const UObject* WorldContext, const FTransform& Transform, int32 ItemID, int64 Count) override
		{
			// The spawned object is reduced to a yes or no, so the caller learns of a failed spawn
			// but gets no handle to the drop.
			return AwDropSpawn::ShowDrop(WorldContext, Transform, ItemID, Count) != nullptr;
		}
		void ItemDropLog_AddItem(int32 ItemID, int64 Count) override
		{
			UClientDataManager* Client = UClientDataManager::_Instance.Get();
			if (UCtrl_ItemDropLog* Log = Client ? Client->Ctrl_ItemDropLog.Get() : nullptr)
			{
				Log->AddItem(ItemID, Count);
			}
		}
		FVector2D GetGoldPosition2D() const override
		{
			const UUIManager* UI = UUIManager::_Instance.Get();
			return UI ? UI->InfoView_GoldPosition2D : FVector2D(0.0, 0.0);
		}
	};
}

IQVDropServices& GetLiveDropServices()
{
	static FLiveDropServices Services;
	return Services;
}
