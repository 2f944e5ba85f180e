#include "Ashenwarden/UI/Controller/Ctrl_MonsterPicture.h"

#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Engine/Text/StringTable.h"

namespace
{
	// A unit-notation text as a number: the unit words become their zeros first.
	QVUnitInt ReadUnitText(const FString& Text)
	{
		const UCtrl_StringData* Strings = UCtrl_StringData::FindClientStringData();
		return QVUnitInt::FromString(Strings ? Strings->GetKorNumString_To_NumString(Text, false) : Text);
	}

	FText Plain(const FString& Text) { return FText::AsCultureInvariant(Text); }
}

UData_Monster* UData_Monster::SetData(const FMonsterInfoDTRow* Row)
{
	MonsterRow_ = Row;
	if (Row)
	{
		HP_ = ReadUnitText(Row->sHP);
		Gold_ = ReadUnitText(Row->sGold);
	}
	return this;
}

FText UData_Monster::GetFTextName() const
{
	if (!MonsterRow_)
	{
		return Plain(TEXT("Noname"));
	}
	// The character name table's entry for the monster's key, in the player's language: the row's
	// own name, written as it stands, showed the English name in every culture. A key the table
	// lacks keeps the row's name.
	const FStringTableConstPtr Names = FStringTableRegistry::Get().FindOrLoadStringTable(StringTable_CharacterName);
	if (Names && Names->HasEntry(MonsterRow_->szMonsterName))
	{
		return FText::FromStringTable(StringTable_CharacterName, MonsterRow_->szMonsterName);
	}
	return Plain(MonsterRow_->szNameKor);
}

FText UData_Monster::GetFTextAttack() const
{
	return Plain(MonsterRow_ ? FString::Printf(TEXT("%d"), MonsterRow_->nAttack) : FString(TEXT("0")));
}

FText UData_Monster::GetFTextHP() const
{
	return Plain(MonsterRow_ ? HP_.ToStringKor() : FString(TEXT("0")));
}

FText UData_Monster::GetFTextExp() const
{
	return Plain(MonsterRow_ ? FString::Printf(TEXT("%d"), MonsterRow_->nExp) : FString(TEXT("0")));
}

FText UData_Monster::GetFTextGold() const
{
	return Plain(MonsterRow_ ? Gold_.ToStringKor() : FString(TEXT("0")));
}

FText UData_Monster::GetFTextBooty() const
{
	return Plain(MonsterRow_ ? MonsterRow_->szBooty : FString(TEXT("None")));
}

FText UData_Monster::GetFTextAbrasive() const
{
	return Plain(MonsterRow_ ? FString::Printf(TEXT("%d ~ %d"), MonsterRow_->nAbrasiveS, MonsterRow_->nAbrasiveE) : FString(TEXT("0")));
}

FText UData_Monster::GetFTextSoulStone() const
{
	return Plain(MonsterRow_ && MonsterRow_->nSoulStone > 0 ? FString::Printf(TEXT("%d"), MonsterRow_->nSoulStone) : FString(TEXT("X")));
}

namespace
{
	// An equipment drop's name: the item name table's for its id, in the player's language (the
	// row's own name, written as it stands, read in English in every culture and could name
	// another item than the id); the row's name where the table has no entry for the id.
	FText EquipName(int32 ItemID, const FString& RowName)
	{
		const FString Key = FString::Printf(TEXT("%d"), ItemID);
		const FStringTableConstPtr Names = FStringTableRegistry::Get().FindOrLoadStringTable(StringTable_ItemName);
		return ItemID > 0 && Names && Names->HasEntry(Key) ? FText::FromStringTable(StringTable_ItemName, Key) : Plain(RowName);
	}
}

FText UData_Monster::GetFTextEquip1() const
{
	return MonsterRow_ ? EquipName(MonsterRow_->nEquipment1, MonsterRow_->szE1) : Plain(TEXT("X"));
}

FText UData_Monster::GetFTextEquip2() const
{
	return MonsterRow_ ? EquipName(MonsterRow_->nEquipment2, MonsterRow_->szE2) : Plain(TEXT("X"));
}

int32 UCtrl_MonsterPicture::IndexOf(const UData_Monster* Record) const
{
	if (!Record)
	{
		return -1;
	}
	for (int32 i = 0; i < ArrayMonster.Num(); ++i)
	{
		if (ArrayMonster[i].Get() == Record)
		{
			return i;
		}
	}
	return -1;
}

UData_Monster* UCtrl_MonsterPicture::GetNextMonster(const UData_Monster* Record) const
{
	const int32 Index = IndexOf(Record);
	return Index >= 0 && Index + 1 < ArrayMonster.Num() ? ArrayMonster[Index + 1].Get() : nullptr;
}

UData_Monster* UCtrl_MonsterPicture::GetBefoMonster(const UData_Monster* Record) const
{
	const int32 Index = IndexOf(Record);
	return Index > 0 ? ArrayMonster[Index - 1].Get() : nullptr;
}
