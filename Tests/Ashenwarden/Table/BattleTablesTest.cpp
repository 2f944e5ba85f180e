// The character, weapon, avatar, buff, crowd-control and monster drop tables, and the battle
// DataTables the table manager looks rows up in.
#include "Support/TableTestFixture.h"

#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/BattleDataTableRows_Stage.h"
#include "Ashenwarden/Table/AvatarsTable.h"
#include "Ashenwarden/Table/CharacterBuffTable.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/MesmerizedTable.h"
#include "Ashenwarden/Table/MonsterDropTable.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/WeaponsTable.h"

namespace
{
	// Two routes are exercised by these tests. Import turns literal rows straight into one table
	// object, optionally with a report of its errors and warnings. WriteTable and WriteContent
	// instead put files into the test's content folder, and StartManager then brings up the
	// Manager whose lookups are checked. In the second route the tests write their files before
	// StartManager. Most rows are built to collide, to lack columns or to hold unknown names, so
	// the expectations pin which row wins and what a gap turns into.
	class FBattleTablesTest : public FTableTestBase
	{
	};
}

// The four rows cover a filled row, a replaced one, one with nothing but its id, and the
// replacement itself. Id 2 appears twice on purpose, with id 3 between, so that the replacement
// isn't simply the neighbouring row.
TEST_F(FBattleTablesTest, CharacterRowsReadTheirColumns)
{
	// Passed to Import because the BigImagePath of row 1 is meant to be reported, and the test
	// reads that report further down.
	FTableImportReport Report;
	UCharactersTable* Table = Import<UCharactersTable>(R"(
		{"nID": 1, "szName": "Hero_Knight", "szAIName": "AI_Player", "fScale": 1.5, "fEvasion": 12.5, "PushRadius": 60,
		 "szSkillID": "11##1001#1002", "szWeaponID": "", "nUsePictureBook": 0.5, "nDefaultLevel": 3,
		 "SpritePath": "/Game/Tavik/UI/T_Hero.T_Hero", "BigImagePath": "/Game/../Secret/T_Big.T_Big"},
		{"nID": 2, "szName": "Slime", "szKeyName": "Slime_Blue", "nUsePictureBook": 1},
		{"nID": 3},
		{"nID": 2, "szName": "Slime2"})", &Report);
	ASSERT_NE(Table, nullptr);
	const FCharacterRow* Hero = Table->FindRow(1);
	ASSERT_NE(Hero, nullptr);
	// Compared as a C string, so letter case counts: "Hero_Knight" must really be stored in lower
	// case. The FName comparisons that follow ignore case and couldn't show this.
	EXPECT_STREQ(*Hero->TableInKey, "hero_knight");
	EXPECT_EQ(Hero->Name, FName("hero_knight"));
	// Row 1 has no szKeyName, so its key name falls back to its name.
	EXPECT_EQ(Hero->KeyName, Hero->Name);
	EXPECT_EQ(Hero->AIName, FName("ai_player"));
	EXPECT_EQ(Hero->Scale, 1.5f);
	// The column fEvasion fills the field Dodge; the two names differ.
	EXPECT_EQ(Hero->Dodge, 12.5f);
	EXPECT_EQ(Hero->PushRadius, 60.0f);
	// "11##1001#1002" has an empty piece between the two # signs. It is dropped, giving three ids
	// rather than four with a 0 among them.
	EXPECT_EQ(Hero->SkillIDs, (TArray<int32>{11, 1001, 1002}));
	// An empty cell is an empty list, not a list holding one 0.
	EXPECT_EQ(Hero->WeaponItemIDs.Num(), 0);
	// A flag is not true for just any non-zero number: 0.5 reads as false here.
	EXPECT_FALSE(Hero->bUsePictureBook);
	EXPECT_EQ(Hero->DefaultLevel, 3);
	// A missing number is 0, not the row's default.
	EXPECT_EQ(Hero->MoveSpeed, 0.0f);
	EXPECT_EQ(Hero->AttackRange, 0.0f);
	EXPECT_TRUE(Hero->TextName.IsEmpty());
	// A portrait path that leaves the content root is reported and never handed out.
	EXPECT_TRUE(Report.Mentions(TEXT("BigImagePath")));

	// A row with only an nID is still kept and can be found; its names are None and its numbers 0.
	const FCharacterRow* Bare = Table->FindRow(3);
	ASSERT_NE(Bare, nullptr);
	EXPECT_TRUE(Bare->Name.IsNone());
	EXPECT_TRUE(Bare->KeyName.IsNone());
	EXPECT_EQ(Bare->Scale, 0.0f);
	// The later row of an id replaces the earlier.
	EXPECT_EQ(Table->FindRow(2)->Name, FName("slime2"));
	// The first row of id 2 had the key name "Slime_Blue". It doesn't survive: the later row
	// replaces the whole row, and its own missing szKeyName falls back to "Slime2".
	EXPECT_EQ(Table->FindRow(2)->KeyName, FName("slime2"));
	EXPECT_EQ(Table->FindRow(9), nullptr);
	// Four rows were read but two share id 2, so three remain.
	ASSERT_EQ(Table->GetTableList().Num(), 3);
	for (const FCharacterRow* Row : Table->GetTableList())
	{
		// Pointers are compared, not contents: the list must hold the very objects that FindRow
		// returns. This would catch a list still pointing at the replaced row of id 2.
		EXPECT_EQ(Row, Table->FindRow(Row->ID));
	}
}

// CheckedAssetPath answers with an empty string for a path it refuses, so a caller has a single
// thing to test for.
TEST_F(FBattleTablesTest, AssetPathsStayUnderTheContentRoot)
{
	struct FCase
	{
		const char* Path;
		bool bAccepted;
	};
	// The refused paths each break one rule: no path at all, a "..", "." or empty segment, a root
	// other than /Game/, a drive letter, backslashes as separators, a segment that begins with a
	// dot, and a relative start. "/Game/T.T" shows that no subfolder is needed.
	const FCase Cases[] = {
		{"/Game/Tavik/UI/T_Hero.T_Hero", true},
		{"/Game/T.T", true},
		{"", false},
		{"/Game/../Config/Secret.Secret", false},
		{"/Game/Tavik/./T.T", false},
		{"/Game//T.T", false},
		{"/Engine/T.T", false},
		{"C:\\Game\\T.T", false},
		{"/Game/Tavik\\..\\T.T", false},
		{"/Game/.hidden/T.T", false},
		{"../Game/T.T", false},
	};
	for (const FCase& Case : Cases)
	{
		// A non-empty result means accepted. The path is streamed so that a failure names its
		// case, since the loop shares one line.
		EXPECT_EQ(!AwTablePaths::CheckedAssetPath(FString(Case.Path)).IsEmpty(), Case.bAccepted) << Case.Path;
	}
}

// The two tables are keyed differently. Buffs are stored by their buff type, so rows can displace
// each other even with distinct ids; crowd-control rows are stored by id, with a second index from
// state to id.
TEST_F(FBattleTablesTest, BuffAndCrowdControlRows)
{
	// Rows 1 and 3 name the same type in different letter case, and row 4 names a type that
	// doesn't exist.
	UCharacterBuffTable* Buffs = Import<UCharacterBuffTable>(R"(
		{"nID": 1, "szName": "Shield", "szBuffType": "SHIELD", "Duration": 5},
		{"nID": 2, "szName": "Rage", "szBuffType": "ATT_Up"},
		{"nID": 3, "szName": "Shield2", "szBuffType": "shield"},
		{"nID": 4, "szName": "Odd", "szBuffType": "NoSuchBuff"})");
	ASSERT_NE(Buffs, nullptr);
	// Four rows make three entries: SHIELD (row 3 over row 1), ATT_Up, and None for the unknown
	// name.
	ASSERT_EQ(Buffs->Tables.Num(), 3);
	const FCharacterBuffRow* Shield = Buffs->FindBuff(ECharacterBuffType::SHIELD);
	ASSERT_NE(Shield, nullptr);
	EXPECT_EQ(Shield->ID, 3);
	EXPECT_EQ(Shield->BuffName, FName("shield2"));
	// Row 1 had a duration of 5, but row 3 has no Duration column. The value is 0 because nothing
	// is merged from the replaced row.
	EXPECT_EQ(Shield->Duration, 0.0f);
	EXPECT_EQ(Shield->Accurate, 0);
	// SHIELD still comes first in iteration, although the row it now holds was the third in the
	// text.
	EXPECT_EQ(Buffs->Tables.begin()->Key, ECharacterBuffType::SHIELD);
	ASSERT_NE(Buffs->FindBuff(ECharacterBuffType::None), nullptr);
	// An unknown type name doesn't discard the row; it is filed under None and stays reachable
	// there.
	EXPECT_EQ(Buffs->FindBuff(ECharacterBuffType::None)->ID, 4);
	// Through the base class there is no lookup by id for this table, even though nID 1 was
	// imported. Rows are reached by type with FindBuff.
	EXPECT_EQ(static_cast<UQVTableBase*>(Buffs)->Find(1), nullptr);

	// Ids 7 and 3 share the state Stun, and id 9 has no state. The column nEfffectID is written
	// here with the spelling from which EffectID is filled.
	UMesmerizedTable* Mes = Import<UMesmerizedTable>(R"(
		{"nID": 7, "szMesmerized": "Stun", "szEffectName": "FX_Stun", "fDuration": 2.5, "fMesProbability": 0.2, "fDamage": 0, "fDamageTick": 0, "nEfffectID": 70},
		{"nID": 3, "szMesmerized": "Stun", "fDuration": 1.5},
		{"nID": 9, "fDuration": 1})");
	ASSERT_NE(Mes, nullptr);
	// All three rows stay, because this map is keyed by id and sharing a state displaces nothing.
	EXPECT_EQ(Mes->Tables.Num(), 3);
	// The default row of Stun stays 7 even though row 3 comes later. Unlike a map where the last
	// row wins, this index isn't overwritten by the second Stun row.
	EXPECT_EQ(Mes->DefaultMesmerizedTable.FindRef(EMesmerizedState::Stun), 7);
	// A row without a state counts as None, so it becomes the default of None.
	EXPECT_EQ(Mes->DefaultMesmerizedTable.FindRef(EMesmerizedState::None), 9);
	// Find returns the base row type, hence the cast to the row struct of this table before its
	// fields can be read.
	const FMesmerizedRow* Stun = static_cast<const FMesmerizedRow*>(Mes->Find(7));
	ASSERT_NE(Stun, nullptr);
	EXPECT_EQ(Stun->EffectName, FName("fx_stun"));
	EXPECT_EQ(Stun->Duration, 2.5f);
	EXPECT_EQ(Stun->EffectID, 70);
	EXPECT_EQ(static_cast<const FMesmerizedRow*>(Mes->Find(3))->EffectID, 0);
	EXPECT_EQ(Mes->Find(4), nullptr);
}

TEST_F(FBattleTablesTest, WeaponAvatarAndDropRows)
{
	// Both rows have nID 1, and only the first has a socket.
	UWeaponsTable* Weapons = Import<UWeaponsTable>(R"({"nID": 1, "szName": "WP_Sword", "szSocketName": "Weapon_R"}, {"nID": 1, "szName": "wp_SWORD2"})");
	ASSERT_NE(Weapons, nullptr);
	ASSERT_EQ(Weapons->Tables.Num(), 1);
	// The row holds "wp_SWORD2" and the expectation is written "WP_sword2"; they are equal because
	// FName comparison ignores letter case.
	EXPECT_EQ(Weapons->Tables.Find(1)->Name, FName("WP_sword2"));
	// The socket of the replaced row isn't inherited: the second row has none, so the field is
	// None.
	EXPECT_TRUE(Weapons->Tables.Find(1)->SocketName.IsNone());
	UAvatarsTable* Avatars = Import<UAvatarsTable>(R"({"nID": 4, "szDataName": "AV_Red", "szAvatarName": "Crimson"})");
	ASSERT_NE(Avatars, nullptr);
	EXPECT_EQ(static_cast<const FAvatarRow*>(Avatars->Find(4))->AvatarName, FName("crimson"));

	FTableImportReport Report;
	// Rows 1 and 3 are both weapons, and row 4 has an unknown kind. The factor columns are left
	// out in places so that their two different fallbacks show.
	UMonsterDropTable* Drops = Import<UMonsterDropTable>(R"(
		{"nID": 1, "Name": "Weapon", "Kind": "EMonsterDropKind::weapon", "Chance": 0.05, "UseBuffChanceUP": "BUFF_WEAPON_DROP_ADD", "UseBuffChanceUP_Value": 2, "UseStat": "Weapon", "SpawnDropItem": 1},
		{"nID": 2, "Kind": "Gold", "Chance": 1, "UseBuffCountUP": "BUFF_GOLD_ADD", "UseBuffCountUP_Value": 2},
		{"nID": 3, "Kind": "Weapon", "Chance": 0.99, "UseBuffChanceUP": "BUFF_WEAPON_DROP_ADD"},
		{"nID": 4, "Kind": "NoSuchKind", "ItemID": 6028})", &Report);
	ASSERT_NE(Drops, nullptr);
	// Lookup by id keeps all four rows; it is the lookup by kind that holds one row per kind.
	EXPECT_EQ(Drops->Tables.Num(), 4);
	const FMonsterDropRow* First = static_cast<const FMonsterDropRow*>(Drops->Find(1));
	ASSERT_NE(First, nullptr);
	// The cell is "EMonsterDropKind::weapon": the enumeration's prefix is accepted and letter case
	// is ignored.
	EXPECT_EQ(First->Kind, EMonsterDropKind::Weapon);
	EXPECT_EQ(First->UseBuffChanceUP, EExpendableType::BUFF_WEAPON_DROP_ADD);
	EXPECT_EQ(First->UseStat, EMonsterDropUseStat::Weapon);
	// Kind_Tables keeps the later row of a kind; a chance of 0.99 is still rolled.
	const FMonsterDropRow* Weapon = Drops->FindKind(EMonsterDropKind::Weapon);
	ASSERT_NE(Weapon, nullptr);
	EXPECT_EQ(Weapon->Chance, 0.99f);
	// Together with the next check this brackets the limit. 0.99 is not above CertainChance while
	// 1 is, so the constant must be at least 0.99 and below 1.
	EXPECT_FALSE(Weapon->Chance > FMonsterDropRow::CertainChance);
	EXPECT_TRUE(Drops->FindKind(EMonsterDropKind::Gold)->Chance > FMonsterDropRow::CertainChance);
	// Without its factor a chance buff keeps the chance (1.0), rather than making the drop impossible.
	EXPECT_EQ(Weapon->UseBuffChanceUP_Value, 1.0f);
	// The gold row names no chance buff at all, and its chance factor still falls back to 1.0.
	EXPECT_EQ(Drops->FindKind(EMonsterDropKind::Gold)->UseBuffChanceUP_Value, 1.0f);
	EXPECT_EQ(Drops->FindKind(EMonsterDropKind::Gold)->UseBuffCountUP_Value, 2.0f);
	// The count factor has a different fallback from the chance factor: missing, it stays 0.
	EXPECT_EQ(Weapon->UseBuffCountUP_Value, 0.0f);
	ASSERT_NE(Drops->FindKind(EMonsterDropKind::None), nullptr);
	// Row 4 is kept under None because its kind is unknown, and its other columns are still read.
	EXPECT_EQ(Drops->FindKind(EMonsterDropKind::None)->ItemID, 6028);
	EXPECT_EQ(Drops->FindKind(EMonsterDropKind::Soul), nullptr);
}

// Runs the manager over written files: JSON tables keyed by their columns, and DataTables found by
// row name or by a field such as state, type or costume id. The DT_ files that some lookups would
// need are deliberately left out.
TEST_F(FBattleTablesTest, ManagerLooksUpBattleRowsAndDataTables)
{
	WriteTable("Characters", "CharactersTable", R"({"nID": 1, "szName": "Hero", "szAIName": "AI_Player", "SpritePath": "/Game/UI/T_Hero.T_Hero", "BigImagePath": "/Game/../x.x"})");
	WriteTable("Weapons", "WeaponsTable", R"({"nID": 1, "szName": "WP_Sword"})");
	WriteTable("MonsterDrop", "MonsterDropTable", R"({"nID": 1, "Kind": "Exp", "Chance": 1})");
	// Two rows are two awaken levels of the same skill id 11. Row id, skill id and awaken level
	// all differ for the second row (2, 11, 2), so a lookup that mixes them up is noticed.
	WriteTable("Skills", "SkillsTable", R"({"nID": 1, "nSkillID": 11, "nAwakenLv": 1, "szDataName": "SK_Attack"}, {"nID": 2, "nSkillID": 11, "nAwakenLv": 2, "szPassiveSkill": "HP_P"})");
	WriteContent("Tavik/Table/DataTable/DT_Characters.json", R"({"RowStruct": "CharacterDTRow", "Rows": [
		{"Name": "hero", "CapsuleHalfHeight": 90, "PhyMaterialType": "Metal", "Immunities": ["Stun", "Freeze"], "Montages": {"Attack01": "/Game/A.A"},
		 "SkeletalMeshLocation": {"X": 0, "Y": 0, "Z": -90}}]})");
	// Two rows for one state with different sockets, so the socket tells which row the state
	// lookup returns.
	WriteContent("Tavik/Table/DataTable/DT_Mesmerized.json", R"({"RowStruct": "MesmerizedDTRow", "Rows": [
		{"Name": "A", "MesmerizedState": "Stun", "Eff_Socket": "Head"}, {"Name": "B", "MesmerizedState": "Stun", "Eff_Socket": "Foot"}]})");
	WriteContent("Tavik/Table/DataTable/DT_CharacterBuff.json", R"({"RowStruct": "CharacterBuffDTRow", "Rows": [{"Name": "S", "BuffType": "SHIELD"}]})");
	// The row is named "1" but its CostumeID is 30000; the map checked below is keyed by the
	// latter.
	WriteContent("Tavik/Table/DataTable/DT_Costume.json", R"({"RowStruct": "CostumeInfoDTRow", "Rows": [{"Name": "1", "CostumeID": 30000, "WeaponIDs": [1, 3]}]})");
	// The row name is the text "101"; BattleStageDataTable_Find takes the number 101 and has to
	// reach the same row.
	WriteContent("Tavik/Table/DataTable/DT_BattleStage.json", R"({"RowStruct": "BattleStageDTRow", "Rows": [{"Name": "101", "MONSTER_SPAWN_RANGE": 1500}]})");
	WriteContent("Tavik/Table/DataTable/DT_DefaultHitEffect.json", R"({"RowStruct": "DefaultHitEffectDTRow", "Rows": [
		{"Name": "a", "type": "Metal", "HitFx": "/Game/FX/P1.P1"}, {"Name": "b", "type": "Metal", "HitFx": "/Game/FX/P2.P2"}]})");
	WriteContent("Tavik/Table/DataTable/DT_StageEnvironment.json", R"({"RowStruct": "StageEnvironmentDTRow", "Rows": [
		{"Name": "Story_1", "UseFog": true, "FogColor": {"R": 0.5, "G": 0.25, "B": 1, "A": 1}}]})");
	// The weapon DataTable is of another row struct: its lookups find nothing.
	WriteContent("Tavik/Table/DataTable/DT_Weapons.json", R"({"RowStruct": "SkillDTRow", "Rows": [{"Name": "WP_Sword"}]})");
	// Comes after all the writes, because the lookups below answer from the content the manager
	// loaded.
	StartManager();

	ASSERT_NE(Manager->CharacterTable_Find(1), nullptr);
	EXPECT_EQ(Manager->CharacterTable_Find(2), nullptr);
	// The hero's portrait names no sprite asset in this content: the lookup gives an empty reference.
	EXPECT_TRUE(Manager->CharacterTable_GetSprite(1).IsNull());
	EXPECT_TRUE(Manager->CharacterTable_GetBigImage(1).IsNull());
	EXPECT_TRUE(Manager->CharacterTable_GetSprite(2).IsNull());
	EXPECT_NE(Manager->WeaponTable_Find(1), nullptr);
	EXPECT_NE(Manager->MonsterDrop_Find(EMonsterDropKind::Exp), nullptr);
	EXPECT_EQ(Manager->MonsterDrop_All().Num(), 1);
	ASSERT_NE(Manager->SkillTable_Find(1), nullptr);
	// Both routes must end at the same row object, not at equal copies: the direct search by skill
	// id and level, and the awaken group's map keyed by level.
	EXPECT_EQ(Manager->SkillTable_Find_BySkillID(11, 2), Manager->SkillTable_FindAwakenGroup(11)->TableMap.Find(2));
	EXPECT_EQ(Manager->SkillTable_Find_BySkillID(11, 3), nullptr);
	EXPECT_EQ(Manager->SkillTable_Find_BySkillID(12, 1), nullptr);
	// The passive skill stands in the row with nID 2, but the answer is that row's skill id, 11.
	EXPECT_EQ(Manager->FindSkillID_ByPassiveSkill(EPassiveSkill::HP_P), 11);
	EXPECT_EQ(Manager->SkillTable_GetMaxAwakenLevel(11), 2);

	// The row is called "hero"; the lookup in capitals succeeds because FName ignores case.
	const FCharacterDTRow* Looks = Manager->CharacterDataTable_Find(FName("HERO"));
	ASSERT_NE(Looks, nullptr);
	EXPECT_EQ(Looks->CapsuleHalfHeight, 90.0f);
	EXPECT_EQ(Looks->PhyMaterialType, EPhyMaterialType::Metal);
	EXPECT_TRUE(Looks->Immunities.Contains(EMesmerizedState::Freeze));
	EXPECT_EQ(Looks->SkeletalMeshLocation.Z, -90.0);
	// Find on the map returns a pointer, so a montage that is absent would show as null rather
	// than as an empty path.
	ASSERT_NE(Looks->Montages.Find(ECharacterMontage::Attack01), nullptr);
	EXPECT_EQ(Manager->CharacterDataTable_Find(FName("nobody")), nullptr);
	EXPECT_EQ(Manager->WeaponDataTable_Find(FName("WP_Sword")), nullptr);
	// No DT_Skills file was written, so even the data name of an existing skill row finds nothing.
	EXPECT_EQ(Manager->SkillDataTable_Find(FName("sk_attack")), nullptr);
	ASSERT_NE(Manager->MesmerizedDataTable_Find(EMesmerizedState::Stun), nullptr);
	// With two Stun rows the later one is returned, the opposite of DefaultMesmerizedTable in the
	// JSON table, which keeps its first.
	EXPECT_EQ(Manager->MesmerizedDataTable_Find(EMesmerizedState::Stun)->Eff_Socket, FName("Foot"));
	EXPECT_EQ(Manager->MesmerizedDataTable_Find(EMesmerizedState::Flame), nullptr);
	EXPECT_NE(Manager->CharacterBuffDataTable_Find_ByBuffType(ECharacterBuffType::SHIELD), nullptr);
	EXPECT_EQ(Manager->GetDataTableContainer().DT_CostumeMap.Find(30000)->WeaponIDs, (TArray<int32>{1, 3}));
	ASSERT_NE(Manager->BattleStageDataTable_Find(101), nullptr);
	EXPECT_EQ(Manager->BattleStageDataTable_Find(101)->MONSTER_SPAWN_RANGE, 1500);
	EXPECT_EQ(Manager->BattleStageDataTable_Find(102), nullptr);
	ASSERT_NE(Manager->GetDefaultHitEffect(EPhyMaterialType::Metal), nullptr);
	// Two rows have the type Metal; the second replaces the first, so P2 is expected.
	EXPECT_STREQ(*Manager->GetDefaultHitEffect(EPhyMaterialType::Metal)->HitFx, "/Game/FX/P2.P2");
	// A material without a row of its own gives null; it doesn't fall back to the Metal row.
	EXPECT_EQ(Manager->GetDefaultHitEffect(EPhyMaterialType::Skin), nullptr);
	const FStageEnvironmentDTRow* Env = Manager->StageEnvironmentDataTable_Find(FName("Story_1"));
	ASSERT_NE(Env, nullptr);
	EXPECT_TRUE(Env->UseFog);
	EXPECT_EQ(Env->FogColor.G, 0.25f);
	EXPECT_EQ(Manager->DeathActionDataTable_Find(FName("Default")), nullptr);
	EXPECT_EQ(Manager->MonsterInfo_GetAll(), nullptr);
}

// The map fields of a DataTable row are written as JSON objects whose keys are text. This pins how
// that text becomes an enumerator, and what happens to a key that can't.
TEST_F(FBattleTablesTest, CharacterMontagesAndStateSoundsAreKeyedByTheirEnumerators)
{
	// In "hero" every key is usable, though "cs_hit" and "6" mean the same state. In "odd" three
	// keys have no enumerator: Attack99, CS_Sleep and 42.
	WriteContent("Tavik/Table/DataTable/DT_Characters.json", R"({"RowStruct": "CharacterDTRow", "Rows": [
		{"Name": "hero", "Montages": {"attack01": "/Game/A.A"}, "PreViewMontages": {"ATTACK01": "/Game/P.P"},
		 "StateSounds": {"CS_Death": "/Game/D.D", "cs_hit": "/Game/H.H", "6": "/Game/H2.H2", "7": "/Game/K.K"}},
		{"Name": "odd", "Montages": {"Attack99": "/Game/X.X", "Attack01": "/Game/A.A"},
		 "StateSounds": {"CS_Sleep": "/Game/X.X", "42": "/Game/Y.Y", "CS_Stand": "/Game/S.S"}}]})");
	StartManager();

	const FCharacterDTRow* Hero = Manager->CharacterDataTable_Find(FName("hero"));
	ASSERT_NE(Hero, nullptr);
	ASSERT_NE(Hero->Montages.Find(ECharacterMontage::Attack01), nullptr);
	EXPECT_EQ(*Hero->Montages.Find(ECharacterMontage::Attack01), FString("/Game/A.A"));
	// Preview montages are keyed by an enumeration of their own, so "ATTACK01" is matched against
	// that one.
	ASSERT_NE(Hero->PreViewMontages.Find(EPreviewCharacterMontage::Attack01), nullptr);
	// Names in any letter case, and numbers that an enumerator has; a later key of the same value
	// replaces the earlier one.
	EXPECT_EQ(Hero->StateSounds.Num(), 3);
	EXPECT_EQ(*Hero->StateSounds.Find(ECharState::CS_Death), FString("/Game/D.D"));
	// "cs_hit" came first with H.H, then "6", the number of the same enumerator, replaced it with
	// H2.H2. That is why four keys leave three entries.
	EXPECT_EQ(*Hero->StateSounds.Find(ECharState::CS_Hit), FString("/Game/H2.H2"));
	EXPECT_EQ(*Hero->StateSounds.Find(ECharState::CS_Pickup), FString("/Game/K.K"));

	// Keys that no enumerator has are dropped, each a row error of the load; the row keeps the rest.
	const FCharacterDTRow* Odd = Manager->CharacterDataTable_Find(FName("odd"));
	ASSERT_NE(Odd, nullptr);
	EXPECT_EQ(Odd->Montages.Num(), 1);
	EXPECT_EQ(Odd->StateSounds.Num(), 1);
	EXPECT_NE(Odd->StateSounds.Find(ECharState::CS_Stand), nullptr);
	// One error for each of the three unusable keys in "odd"; nothing in "hero" counts as an
	// error.
	EXPECT_EQ(Manager->GetLoadSummary().NumErrors, 3);
	const FDataTableAsset* Asset = nullptr;
	// The summary gives a count only. The texts are kept on the loaded asset, so it is looked up
	// by name among the DataTables of the folder.
	for (const FDataTableAsset* Each : FTableAssetLoader::LoadDataTablesInPath(UTableManager::DataTablePath()))
	{
		// Keeps the previous match when the name differs, so assets that follow DT_Characters
		// don't overwrite it.
		Asset = Each->AssetName == FName("DT_Characters") ? Each : Asset;
	}
	ASSERT_NE(Asset, nullptr);
	// Joined into one text, so that the checks don't depend on the order in which the errors were
	// made.
	const FString Errors = FString::Join(Asset->Errors, TEXT("\n"));
	for (const TCHAR* Key : {TEXT("Montages[Attack99]"), TEXT("StateSounds[CS_Sleep]"), TEXT("StateSounds[42]")})
	{
		// Rows are counted from 1 in messages: "odd" is the second row. The key stands in brackets
		// after the field's name.
		EXPECT_TRUE(Errors.Contains(FString::Printf(TEXT("row 2 (odd), field %s"), Key))) << *FString(Key) << "\n" << *Errors;
	}
}

// Covers struct fields inside a row: transforms with parts left out, and an impulse struct that is
// absent, partly written or wrong. The text is imported directly, without the manager, so each
// import fills its own FDataTableAsset with errors.
TEST_F(FBattleTablesTest, PlacementsAndKnockBacksReadFromTheirRows)
{
	FDataTableAsset Scenes;
	// CharacterOffset leaves out its scale, and CameraOffset has nothing but a scale, so each part
	// of a transform is seen both written and unwritten.
	UDataTable* Preview = FTableAssetLoader::ImportDataTableText(TEXT(R"({"RowStruct": "PreviewSceneDTRow", "Rows": [
		{"Name": "Hero", "SubLevelName": "Preview_Hero", "CharacterOffset": {"Translation": {"X": 10, "Y": 0, "Z": -90},
		 "Rotation": {"X": 0, "Y": 0, "Z": 0.7071, "W": 0.7071}}, "CameraOffset": {"Scale3D": {"X": 2, "Y": 2, "Z": 2}}}]})"),
		TEXT("preview.json"), FName(TEXT("DT_Preview")), Scenes);
	ASSERT_NE(Preview, nullptr);
	// A part left out of a transform is not an error; the import has to stay silent about it.
	EXPECT_TRUE(Scenes.Errors.IsEmpty()) << *FString::Join(Scenes.Errors, TEXT("\n"));
	const FPreviewSceneDTRow* Scene = Preview->FindRow<FPreviewSceneDTRow>(FName(TEXT("Hero")), TEXT("test"));
	ASSERT_NE(Scene, nullptr);
	EXPECT_EQ(Scene->SubLevelName, FName(TEXT("Preview_Hero")));
	EXPECT_EQ(Scene->CharacterOffset.GetLocation(), FVector(10.0, 0.0, -90.0));
	// The exact value matters: 0.7071 twice has a length slightly below 1, and normalising it
	// would give about 0.70711. The quaternion is kept as written.
	EXPECT_EQ(Scene->CharacterOffset.GetRotation().Z, 0.7071);
	EXPECT_EQ(Scene->CharacterOffset.GetScale3D(), FVector(1.0, 1.0, 1.0)) << "an unwritten part keeps its default";
	// The unwritten rotation is the identity, not four zeros, which would be no rotation at all.
	EXPECT_EQ(Scene->CameraOffset.GetRotation(), FQuat::Identity);
	EXPECT_EQ(Scene->CameraOffset.GetScale3D(), FVector(2.0, 2.0, 2.0));

	FDataTableAsset Damages;
	UDataTable* Instant = FTableAssetLoader::ImportDataTableText(TEXT(R"({"RowStruct": "InstanceDamageDTRow", "Rows": [
		{"Name": "Plain"}, {"Name": "Push", "ImpulseData_": {"ImpulseDir": "side", "ImpulseStrength": 250, "UseImpulse": true}},
		{"Name": "Odd", "ImpulseData_": {"ImpulseDir": "Upward"}}]})"),
		TEXT("damage.json"), FName(TEXT("DT_Damage")), Damages);
	ASSERT_NE(Instant, nullptr);
	const FInstanceDamageDTRow* Plain = Instant->FindRow<FInstanceDamageDTRow>(FName(TEXT("Plain")), TEXT("test"));
	ASSERT_NE(Plain, nullptr);
	// A row that doesn't mention the struct gets it with its defaults, among them a strength of
	// 1000 and a forward along X.
	EXPECT_EQ(Plain->ImpulseData_, FImpulseData());
	EXPECT_EQ(Plain->ImpulseData_.ImpulseStrength, 1000.0f);
	EXPECT_EQ(Plain->ImpulseData_.ActorFoward, FVector(1.0, 0.0, 0.0));
	const FInstanceDamageDTRow* Push = Instant->FindRow<FInstanceDamageDTRow>(FName(TEXT("Push")), TEXT("test"));
	ASSERT_NE(Push, nullptr);
	// "side" in lower case still finds the enumerator Side.
	EXPECT_EQ(Push->ImpulseData_.ImpulseDir, EImpulseDirection::Side);
	EXPECT_EQ(Push->ImpulseData_.ImpulseStrength, 250.0f);
	EXPECT_TRUE(Push->ImpulseData_.UseImpulse);
	// A direction no enumerator names is a row error; the row keeps the default direction.
	ASSERT_EQ(Damages.Errors.Num(), 1);
	// Nested fields are reported with their full path, struct name first, and the row with its
	// number and name.
	EXPECT_TRUE(Damages.Errors[0].Contains(TEXT("row 3 (Odd), field ImpulseData_.ImpulseDir"))) << *Damages.Errors[0];
	EXPECT_EQ(Instant->FindRow<FInstanceDamageDTRow>(FName(TEXT("Odd")), TEXT("test"))->ImpulseData_.ImpulseDir, EImpulseDirection::Forward);
	// The rows read above belong to these tables, so the tables are given up only after the last
	// row pointer has been used.
	Preview->MarkAsGarbage();
	Instant->MarkAsGarbage();
}

// Follows portraits from the path in a character row to a loaded sprite. Anything that doesn't end
// in a sprite must come back as an empty reference.
TEST_F(FBattleTablesTest, PortraitsLoadAsSpritesOrComeBackEmpty)
{
	// Three assets: a real sprite, an asset of another class, and a file whose text "{" is not
	// complete JSON.
	WriteContent("UI/T_Hero.json", R"({"Class": "PaperSprite", "SourceDimension": {"X": 128, "Y": 96}})");
	WriteContent("UI/T_Sound.json", R"({"Class": "SoundCue"})");
	WriteContent("UI/T_Broken.json", "{");
	WriteTable("Characters", "CharactersTable", R"(
		{"nID": 1, "szName": "Hero", "SpritePath": "/Game/UI/T_Hero.T_Hero", "BigImagePath": "/Game/UI/t_hero"},
		{"nID": 2, "szName": "A", "SpritePath": "/Game/UI/T_Missing.T_Missing", "BigImagePath": "/Game/UI/T_Sound.T_Sound"},
		{"nID": 3, "szName": "B", "SpritePath": "/Game/UI/T_Broken.T_Broken", "BigImagePath": ""},
		{"nID": 4, "szName": "C", "SpritePath": "/Game/../T_Hero.T_Hero", "BigImagePath": "T_Hero.T_Hero"})");
	StartManager();

	struct FCase
	{
		int32 ID;
		bool bBig;
		bool bSprite;
		const char* Why;
	};
	// Id 5 is in no row, and T_Missing has no file. These must end in the same empty answer as a
	// refused path, with no special case for the caller.
	const FCase Cases[] = {
		{1, false, true, "a sprite asset"},
		{1, true, true, "the same asset by its package path in other letters"},
		{2, false, false, "no file at the path"},
		{2, true, false, "an asset of another class"},
		{3, false, false, "a broken file"},
		{3, true, false, "no path"},
		{4, false, false, "a path that leaves the content folder"},
		{4, true, false, "a path outside /Game/"},
		{5, false, false, "no row"},
	};
	for (const FCase& Case : Cases)
	{
		const TSoftObjectPtr<UPaperSprite> Portrait =
			Case.bBig ? Manager->CharacterTable_GetBigImage(Case.ID) : Manager->CharacterTable_GetSprite(Case.ID);
		EXPECT_EQ(Portrait.Get() != nullptr, Case.bSprite) << Case.Why;
		// Get and IsNull answer different questions: whether an object is loaded, and whether the
		// reference has a path. A reference to a missing file would pass the first check and fail
		// this one.
		EXPECT_EQ(Portrait.IsNull(), !Case.bSprite) << Case.Why << ": an empty reference, not a path to nothing";
	}
	// The returned reference is the row's path as written, and the row remembers the loaded sprite.
	const TSoftObjectPtr<UPaperSprite> Hero = Manager->CharacterTable_GetSprite(1);
	EXPECT_EQ(Hero.ToString(), FString("/Game/UI/T_Hero.T_Hero"));
	EXPECT_EQ(Hero.Get()->GetSourceSize(), FVector2D(128.0, 96.0));
	// The lookup stored the sprite in the row itself, so the same object is found there
	// afterwards.
	EXPECT_EQ(Manager->CharacterTable_Find(1)->Sprite.Get(), Hero.Get());
	// "/Game/UI/t_hero" has no object name and other letter case, yet resolves to the one sprite
	// object rather than to a second copy.
	EXPECT_EQ(Manager->CharacterTable_GetBigImage(1).Get(), Hero.Get());
	// Row 4's paths were reported when the table was read.
	EXPECT_GE(Manager->GetLoadSummary().NumWarnings, 2);
}

// Starts the manager on no tables at all, so a game with missing content gets empty answers
// instead of a crash.
TEST_F(FBattleTablesTest, WithoutTablesEveryLookupIsEmpty)
{
	StartManager();
	EXPECT_EQ(Manager->StageTable_FindOrAdd(101), nullptr);
	// Despite the name, FindOrAdd adds nothing when there is no stage table; it returns null like
	// a plain lookup.
	EXPECT_EQ(Manager->StageTable_FindOrAdd(1205), nullptr);
	EXPECT_EQ(Manager->StageTable_GetList_ByStageType(EBattleKind::StoryStage), nullptr);
	// Functions that return a collection give an empty one here, while those that return a single
	// row give null.
	EXPECT_EQ(Manager->BattleRaid_All().Num(), 0);
	EXPECT_EQ(Manager->BattleRaid_FindByStageID(100101), nullptr);
	EXPECT_EQ(Manager->SkillTable_Find(1), nullptr);
	EXPECT_EQ(Manager->SkillTable_GetAll().Num(), 0);
	EXPECT_EQ(Manager->SKillAwakenGroup_GetAll().Num(), 0);
	TArray<FSkillAwakenGroup> Groups;
	Manager->SkillTable_GetAwakenGroupList(Groups);
	EXPECT_EQ(Groups.Num(), 0);
	// The answer is an id, not a pointer, so "no such skill" is expressed as 0.
	EXPECT_EQ(Manager->FindSkillID_ByPassiveSkill(EPassiveSkill::HP_P), 0);
	EXPECT_EQ(Manager->GetCharacterTable(), nullptr);
	EXPECT_EQ(Manager->WeaponTable_Find(1), nullptr);
	EXPECT_EQ(Manager->MonsterDrop_Find(EMonsterDropKind::Gold), nullptr);
	EXPECT_EQ(Manager->MonsterDrop_All().Num(), 0);
	EXPECT_EQ(Manager->CharacterDataTable_Find(FName("hero")), nullptr);
	EXPECT_EQ(Manager->BattleStageDataTable_Find(101), nullptr);
	EXPECT_EQ(Manager->MesmerizedDataTable_Find(EMesmerizedState::Stun), nullptr);
	EXPECT_EQ(Manager->GetDefaultHitEffect(EPhyMaterialType::Skin), nullptr);
}
