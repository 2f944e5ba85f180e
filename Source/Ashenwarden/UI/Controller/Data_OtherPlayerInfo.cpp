#include "Ashenwarden/UI/Controller/Data_OtherPlayerInfo.h"

void UData_OtherPlayerInfo::Init(const FOtherPlayerInfo& Info)
{
	OtherPlayerInfo_ = Info;
	// The records of the last profile are no longer shown: they go now rather than pile up.
	for (const auto& Pair : Data_ItemList)
	{
		if (UData_Item* Old = Pair.Value.Get())
		{
			Old->MarkAsGarbage();
		}
	}
	Data_ItemList.Empty();
	MakeData();
}

void UData_OtherPlayerInfo::MakeData()
{
	const FOtherPlayerInfo& P = OtherPlayerInfo_;
	auto Keep = [this](int32 Key, UData_Item* Record, bool bAccepted)
	{
		if (bAccepted)
		{
			Data_ItemList.Add(Key, Record);
		}
		else
		{
			Record->MarkAsGarbage();
		}
	};
	auto AddOwned = [this, &Keep](const auto& Map)
	{
		for (const auto& Pair : Map)
		{
			UData_Item* Record = NewObject<UData_Item>(this);
			Keep(Pair.Key, Record, Record->SetItemData(&Pair.Value));
		}
	};
	AddOwned(P.WeaponInfos);
	AddOwned(P.ArmorInfos);
	AddOwned(P.AccessoryInfos);
	AddOwned(P.BeltInfos);
	AddOwned(P.GloveInfos);
	AddOwned(P.SoulInfos);
	AddOwned(P.RuneInfos);
	for (const auto& Pair : P.ArtifactInfos)
	{
		UData_Item* Record = NewObject<UData_Item>(this);
		Keep(Pair.Key, Record, Record->SetItemData(Pair.Value.ArtifactID, Pair.Value.Count, Pair.Value.Level, 0));
	}
	for (const auto& Pair : P.BootyInfos)
	{
		UData_Item* Record = NewObject<UData_Item>(this);
		Keep(Pair.Key, Record, Record->SetItemData(Pair.Key, Pair.Value.Count.ToInt64(), Pair.Value.Level, 0));
	}
	for (const auto& Pair : P.PetInfos)
	{
		UData_Item* Record = NewObject<UData_Item>(this);
		Keep(Pair.Key, Record, Record->SetItemData(Pair.Key, 1, Pair.Value.Level, Pair.Value.AwakenLevel));
	}
}

UData_Item* UData_OtherPlayerInfo::GetItemData(int32 ItemID, bool bMakeBlank)
{
	if (const TObjectPtr<UData_Item>* Found = Data_ItemList.Find(ItemID); Found && *Found)
	{
		return Found->Get();
	}
	return bMakeBlank ? NewObject<UData_Item>(this) : nullptr;
}
