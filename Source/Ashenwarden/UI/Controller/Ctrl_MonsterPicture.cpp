#include "Ashenwarden/UI/Controller/Ctrl_MonsterPicture.h"

#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"

namespace
{
	// A unit-notation text as a number: the unit words become their zeros first.
	QVUnitInt ReadUnitText(const FString& Text)
	{
		const UCtrl_StringData* Strings = UCtrl_StringData::FindClientStringData();
		return QVUnitInt::FromString(Strings ? Strings->GetKorNumString_To_NumString(Text, false) : Text);
	}

	FText Plain(const FString& Text) { return FText::AsCultureInvariant(Text); }

	// A drop's name is its own key among the item names.
	FText DropName(const FString& English) { return UStringMgr::GetRowText(StringTable_ItemName, English, English); }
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
	// The row's English name showed in the Korean game; the character names hold it in every culture.
	return MonsterRow_ ? UStringMgr::GetRowText(StringTable_CharacterName, MonsterRow_->szMonsterName, MonsterRow_->szNameKor) : Plain(TEXT("Noname"));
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
	// The row's English booty showed in the Korean game; the item names hold it in every culture.
	return MonsterRow_ ? DropName(MonsterRow_->szBooty) : Plain(TEXT("None"));
}

FText UData_Monster::GetFTextAbrasive() const
{
	return Plain(MonsterRow_ ? FString::Printf(TEXT("%d ~ %d"), MonsterRow_->nAbrasiveS, MonsterRow_->nAbrasiveE) : FString(TEXT("0")));
}

FText UData_Monster::GetFTextSoulStone() const
{
	return Plain(MonsterRow_ && MonsterRow_->nSoulStone > 0 ? FString::Printf(TEXT("%d"), MonsterRow_->nSoulStone) : FString(TEXT("X")));
}

FText UData_Monster::GetFTextEquip1() const
{
	// The row's English equipment showed in the Korean game; the item names hold it in every culture.
	return MonsterRow_ ? DropName(MonsterRow_->szE1) : Plain(TEXT("X"));
}

FText UData_Monster::GetFTextEquip2() const
{
	// The row's English equipment showed in the Korean game; the item names hold it in every culture.
	return MonsterRow_ ? DropName(MonsterRow_->szE2) : Plain(TEXT("X"));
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
