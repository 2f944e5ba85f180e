/*
 * Turns a received profile into item and skill records that are looked up by id. Init stores the
 * profile, discards the previous records and calls MakeData, which walks the stored maps, corrects
 * negative numbers on the way and files each record its table accepts. The records are created
 * with this object as their outer, and the getters read the two finished maps.
 */
#include "Ashenwarden/UI/Controller/Data_OtherPlayerInfo.h"

#include <algorithm>

#include "Ashenwarden/Ashenwarden.h"

namespace
{
	// A value the server sent below 0 reads as 0; the profile says which entry it was.
	int32 NotNegative(int32 Value, const TCHAR* What, int32 Key)
	{
		if (Value < 0)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Other player's info: %s %d of entry %d read as 0"), What, Value, Key);
			return 0;
		}
		return Value;
	}

	int64 NotNegative(const FBigInteger& Value, int32 Key)
	{
		// The big count is cut to the 64-bit range first, so the sign test and the log work on a
		// plain integer.
		const int64 Count = Value.ToInt64Saturated();
		if (Count < 0)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Other player's info: count %lld of entry %d read as 0"), static_cast<long long>(Count), Key);
			return 0;
		}
		return Count;
	}

	void WarnUnknown(const TCHAR* What, int32 Key)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Other player's info: %s %d is not in the tables; it is not shown"), What, Key);
	}
}

void UData_OtherPlayerInfo::Init(const FOtherPlayerInfo& Info)
{
	// The copy comes first because MakeData reads OtherPlayerInfo_, not the argument.
	OtherPlayerInfo_ = Info;
	// The records of the last profile are no longer shown: they go now rather than pile up.
	for (const auto& Pair : Data_ItemList)
	{
		if (UData_Item* Old = Pair.Value.Get())
		{
			Old->MarkAsGarbage();
		}
	}
	for (const auto& Pair : Data_SkillList)
	{
		if (UData_BSkill_View* Old = Pair.Value.Get())
		{
			Old->MarkAsGarbage();
		}
	}
	// MakeData only adds, so without this an id missing from the new profile would still find its
	// old record, by now marked as garbage.
	Data_ItemList.Empty();
	Data_SkillList.Empty();
	MakeData();
}

void UData_OtherPlayerInfo::MakeData()
{
	const FOtherPlayerInfo& P = OtherPlayerInfo_;
	// Files an accepted record under its key and discards a refused one, so that every item loop
	// below treats unknown ids alike.
	auto Keep = [this](int32 Key, UData_Item* Record, bool bAccepted)
	{
		if (bAccepted)
		{
			Data_ItemList.Add(Key, Record);
		}
		else
		{
			WarnUnknown(TEXT("item"), Key);
			Record->MarkAsGarbage();
		}
	};
	// Generic because the seven maps below may differ in entry type; each entry needs a Count, a
	// Level and an AwakenLevel.
	auto AddOwned = [this, &Keep](const auto& Map)
	{
		for (const auto& Pair : Map)
		{
			// Works on a copy, so the corrections do not touch the stored profile, which
			// GetOtherPlayerInfo hands out as it was received.
			auto Entry = Pair.Value;
			Entry.Count = NotNegative(Entry.Count, TEXT("count"), Pair.Key);
			Entry.Level = NotNegative(Entry.Level, TEXT("level"), Pair.Key);
			Entry.AwakenLevel = NotNegative(Entry.AwakenLevel, TEXT("awaken level"), Pair.Key);
			UData_Item* Record = NewObject<UData_Item>(this);
			Keep(Pair.Key, Record, Record->SetItemData(&Entry));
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
		const FArtifactInfo& A = Pair.Value;
		UData_Item* Record = NewObject<UData_Item>(this);
		// The item is looked up by ArtifactID, while the record is filed under the map key. No
		// awaken level is read for artifacts, so 0 is passed.
		Keep(Pair.Key, Record,
			Record->SetItemData(A.ArtifactID, NotNegative(A.Count, TEXT("count"), Pair.Key), NotNegative(A.Level, TEXT("level"), Pair.Key), 0));
	}
	for (const auto& Pair : P.BootyInfos)
	{
		UData_Item* Record = NewObject<UData_Item>(this);
		// The count goes through the two-argument NotNegative, which takes a big integer and
		// saturates it; the level uses the 32-bit one.
		Keep(Pair.Key, Record,
			Record->SetItemData(Pair.Key, NotNegative(Pair.Value.Count, Pair.Key), NotNegative(Pair.Value.Level, TEXT("level"), Pair.Key), 0));
	}
	for (const auto& Pair : P.PetInfos)
	{
		UData_Item* Record = NewObject<UData_Item>(this);
		// Pets are given a fixed count of 1; only their level and awaken level come from the
		// profile.
		Keep(Pair.Key, Record,
			Record->SetItemData(Pair.Key, 1, NotNegative(Pair.Value.Level, TEXT("level"), Pair.Key),
				NotNegative(Pair.Value.AwakenLevel, TEXT("awaken level"), Pair.Key)));
	}
	for (const auto& Pair : P.SkillInfos)
	{
		FSkillInfo Entry = Pair.Value;
		Entry.Level = NotNegative(Entry.Level, TEXT("level"), Pair.Key);
		Entry.AwakenLevel = NotNegative(Entry.AwakenLevel, TEXT("awaken level"), Pair.Key);
		Entry.Count = NotNegative(Entry.Count, TEXT("count"), Pair.Key);
		UData_BSkill_View* Record = NewObject<UData_BSkill_View>(this);
		// The same accept-or-discard step as Keep, written out because skills have their own
		// record type and map.
		if (Record->SetData(Entry))
		{
			Data_SkillList.Add(Pair.Key, Record);
		}
		else
		{
			WarnUnknown(TEXT("skill"), Pair.Key);
			Record->MarkAsGarbage();
		}
	}
}

UData_Item* UData_OtherPlayerInfo::GetItemData(int32 ItemID, bool bMakeBlank)
{
	if (const TObjectPtr<UData_Item>* Found = Data_ItemList.Find(ItemID); Found && *Found)
	{
		return Found->Get();
	}
	// The blank is not added to the map, so two calls for the same missing id give two different
	// objects.
	return bMakeBlank ? NewObject<UData_Item>(this) : nullptr;
}

UData_BSkill_View* UData_OtherPlayerInfo::GetSkillData(int32 SkillID, bool bMakeBlank)
{
	if (const TObjectPtr<UData_BSkill_View>* Found = Data_SkillList.Find(SkillID); Found && *Found)
	{
		return Found->Get();
	}
	return bMakeBlank ? NewObject<UData_BSkill_View>(this) : nullptr;
}
