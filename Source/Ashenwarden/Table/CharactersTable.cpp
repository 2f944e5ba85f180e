/*
 * Builds the character rows from JSON, keyed by nID, and checks the asset paths of their
 * portraits. InitLoad comes first, then LoadTableElement for each row, then ReloadData, which
 * lists pointers to the finished rows. Portraits stay soft references until LoadedSprite loads
 * one, and both import and loading test paths with CheckedAssetPath.
 */
#include "Ashenwarden/Table/CharactersTable.h"

void UCharactersTable::InitLoad()
{
	// The list points into Tables_, so the two are emptied together.
	Tables_.Empty();
	TableList_.Empty();
}

void UCharactersTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FCharacterRow R;
	R.ID = GetInt(Row, TEXT("nID"));
	// Lower-cased before Name is made from it, so "Hero" gives the key "hero" and both fields
	// agree.
	R.TableInKey = GetString(Row, TEXT("szName")).ToLower();
	R.Name = R.TableInKey.IsEmpty() ? NAME_None : FName(R.TableInKey);
	R.KeyName = GetName2(Row, TEXT("szKeyName"));
	// Needs Name to be set already. If both columns are empty, KeyName stays None.
	if (R.KeyName.IsNone())
	{
		R.KeyName = R.Name;
	}
	R.AIName = GetName2(Row, TEXT("szAIName"));
	R.Scale = GetFloat(Row, TEXT("fScale"));
	R.BaseHP = GetFloat(Row, TEXT("fBaseHP"));
	R.BaseHP2 = GetFloat(Row, TEXT("fBaseHP2"));
	R.BaseAttackDamage = GetFloat(Row, TEXT("fBaseAttackDamage"));
	R.BaseMagicDamage = GetFloat(Row, TEXT("fBaseMagicDamage"));
	R.BaseAttackSpeed = GetFloat(Row, TEXT("fBaseAttackSpeed"));
	R.AttackRange = GetFloat(Row, TEXT("fAttackRange"));
	R.BaseArmor = GetFloat(Row, TEXT("fBaseArmor"));
	R.BaseMagicResist = GetFloat(Row, TEXT("fBaseMagicResist"));
	R.AttackSpeed = GetFloat(Row, TEXT("fAttackSpeed"));
	R.CriticalChance = GetFloat(Row, TEXT("fCriticalChance"));
	R.CriticalPower = GetFloat(Row, TEXT("fCriticalPower"));
	R.BloodSucking = GetFloat(Row, TEXT("fBloodSucking"));
	R.Accuracy = GetFloat(Row, TEXT("fAccuracy"));
	R.Dodge = GetFloat(Row, TEXT("fEvasion"));
	R.PenetrationArmor = GetFloat(Row, TEXT("fPenetrationArmor"));
	R.PenetrationMagicResist = GetFloat(Row, TEXT("fPenetrationMagicResist"));
	R.MoveSpeed = GetFloat(Row, TEXT("fMoveSpeed"));
	R.PatrolMoveSpeed = GetFloat(Row, TEXT("fPatrolMoveSpeed"));
	R.DefaultLevel = GetInt(Row, TEXT("nDefaultLevel"));
	R.FindEnemyRange = GetFloat(Row, TEXT("fFindEnemyRange"));
	R.RewardGold = GetFloat(Row, TEXT("fRewardGold"));
	R.bUsePictureBook = GetBool(Row, TEXT("nUsePictureBook"));
	R.SkillIDs = GetIntSplit(Row, TEXT("szSkillID"));
	R.WeaponItemIDs = GetIntSplit(Row, TEXT("szWeaponID"));
	R.BodyRadius = GetFloat(Row, TEXT("fBodyRadius"));
	R.PushRadius = GetFloat(Row, TEXT("PushRadius"));
	R.DamageFontLocation = GetInt(Row, TEXT("nDamageFontLocation"));
	R.IgnoreMesmerized = GetInt(Row, TEXT("IgnoreMesmerized"));
	R.IgnoreFreezeDamage = GetInt(Row, TEXT("IgnoreFreezeDamage"));
	R.IgnoreAirborn = GetInt(Row, TEXT("IgnoreAirborn"));
	// The paths are kept as written; nothing is loaded until a portrait is asked for.
	auto Portrait = [&](const TCHAR* Column)
	{
		const FString Path = GetString(Row, Column);
		if (!Path.IsEmpty() && AwTablePaths::CheckedAssetPath(Path).IsEmpty())
		{
			ReportCellWarning(Column, FString::Printf(TEXT("\"%s\" is not an asset path under /Game/; the portrait stays empty"), *Path));
		}
		return TSoftObjectPtr<UPaperSprite>(Path);
	};
	R.Sprite = Portrait(TEXT("SpritePath"));
	R.BigImageAsset = Portrait(TEXT("BigImagePath"));
	if (Tables_.Contains(R.ID))
	{
		ReportDuplicateKey(TEXT("nID"), R.ID);
	}
	Tables_.Add(R.ID, R);
}

// Run after the last row is added, because an Add to Tables_ can move the rows and leave these
// pointers dangling. Resetting the list first keeps a second call from listing rows twice.
void UCharactersTable::ReloadData()
{
	TableList_.Reset();
	for (TPair<int32, FCharacterRow>& Pair : Tables_)
	{
		TableList_.Add(&Pair.Value);
	}
}

FString AwTablePaths::CheckedAssetPath(const FString& Path)
{
	// The prefix is matched with letter case, so "/game/A.A" is refused.
	if (!Path.StartsWith(TEXT("/Game/"), ESearchCase::CaseSensitive) || Path.Contains(TEXT("\\")))
	{
		return FString();
	}
	TArray<FString> Parts;
	// Empty parts are kept so that the loop can refuse them: "/Game/A//B.B" splits into "",
	// "Game", "A", "", "B.B" and fails at index 3. "/Game/" alone fails on its empty last part.
	Path.ParseIntoArray(Parts, TEXT("/"), false);
	// Parts[0] is the empty text before the leading slash.
	for (int32 Index = 1; Index < Parts.Num(); ++Index)
	{
		const FString& Part = Parts[Index];
		if (Part.IsEmpty() || Part == TEXT(".") || Part == TEXT("..") || Part.StartsWith(TEXT(".")))
		{
			return FString();
		}
	}
	return Path;
}

TSoftObjectPtr<UPaperSprite> AwTablePaths::LoadedSprite(const TSoftObjectPtr<UPaperSprite>& Sprite)
{
	// A path the table refused at import is not asked for.
	if (Sprite.IsNull() || CheckedAssetPath(Sprite.ToString()).IsEmpty())
	{
		return TSoftObjectPtr<UPaperSprite>();
	}
	// Blocks until the sprite is loaded. A failed load gives an empty reference, so a caller need
	// only test the result for null.
	return Sprite.LoadSynchronous() ? Sprite : TSoftObjectPtr<UPaperSprite>();
}
