// The game's own character assets: every asset path the character, skill, AI-controller,
// crowd-control, buff, corpse, death-action, instant-damage and hit-effect DataTables name is there
// and loads, without a warning, as the class its field asks for; and the assets the character class
// names itself (the hit-colour curve, the monster spawn effect); every armour of the class table
// has its looks (body, materials, effects); the characters' skills cover every skill target.
#include "Support/ContentFixture.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Ashenwarden/Skill/SkillBase.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/EquipmentInfoTables.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Character/Character.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/FXSystem.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Framework/StaticMesh.h"
#include "Engine/Framework/StreamableManager.h"

namespace
{
	// Collects what is logged at warning level or worse while an object of it is alive. The tests
	// create one before they load anything and compare Lines with an empty text at the end. An
	// asset that loads but complains therefore still fails the test, and the failure prints the
	// messages.
	class FProblemLines : public FOutputDevice
	{
	public:
		FProblemLines() { GLog->AddOutputDevice(this); }
		// GLog holds a plain pointer to this object, so it must be removed before the object goes.
		// Doing it in the destructor also covers a test that leaves early through a failed ASSERT.
		~FProblemLines() override { GLog->RemoveOutputDevice(this); }
		void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName&) override
		{
			// Severer levels have lower numbers, so "at most Warning" takes in Error and Fatal.
			// NoLogging is lower still and has to be excluded separately.
			if (Verbosity <= ELogVerbosity::Warning && Verbosity != ELogVerbosity::NoLogging)
			{
				Lines += std::string(Message) + "\n";
			}
		}
		std::string Lines;
	};

	// What a DataTable field holds: an object of a class, or a class derived from one.
	struct FExpected
	{
		UClass* Class = nullptr;
		// True when the path names a class to derive instances from, false when it names an asset
		// object. It decides between StaticLoadClass and StaticLoadObject below.
		bool bIsClass = false;
	};

	// Keyed by the field names exactly as the DataTable files spell them, such as "ChangeMaterals"
	// and "Meshs". The map is built on the first call and shared afterwards.
	const std::map<std::string, FExpected>& FieldKinds()
	{
		static const std::map<std::string, FExpected> Kinds = {
			{"SkeletalMesh", {USkeletalMesh::StaticClass()}},
			{"CharacterBPTemplate", {ACharacter::StaticClass(), true}},
			{"ChangeMaterals", {UMaterialInterface::StaticClass()}},
			{"Material", {UMaterialInterface::StaticClass()}},
			{"AnimInstance", {UAnimInstance::StaticClass(), true}},
			{"AttackMontage", {UAnimMontage::StaticClass()}},
			{"Montages", {UAnimMontage::StaticClass()}},
			{"PreViewMontages", {UAnimMontage::StaticClass()}},
			{"SkillMontage", {UAnimMontage::StaticClass()}},
			{"CharacterSprite", {UPaperSprite::StaticClass()}},
			{"Sprite", {UPaperSprite::StaticClass()}},
			{"StateSounds", {USoundCue::StaticClass()}},
			{"SatisfactionSound", {USoundCue::StaticClass()}},
			{"Sound", {USoundCue::StaticClass()}},
			{"DeathSound", {USoundCue::StaticClass()}},
			{"BloodFx", {UFXSystemAsset::StaticClass()}},
			{"Fx", {UFXSystemAsset::StaticClass()}},
			{"HitFx", {UFXSystemAsset::StaticClass()}},
			{"EffectAsset", {UFXSystemAsset::StaticClass()}},
			{"DeathEffect", {UFXSystemAsset::StaticClass()}},
			{"Buff_Effect", {UFXSystemAsset::StaticClass()}},
			{"Meshs", {UStaticMesh::StaticClass()}},
			{"TickDmg_Effect", {UEffectDataAsset::StaticClass()}},
			{"SkillObject", {USkillBase::StaticClass(), true}},
			{"AIController", {AActor::StaticClass(), true}},
		};
		return Kinds;
	}

	// Every string under a field, with the field's name (map keys and array entries inherit it).
	void CollectPaths(const nlohmann::json& Value, const std::string& Field, std::vector<std::pair<std::string, std::string>>& Out)
	{
		if (Value.is_string())
		{
			const std::string Text = Value.get<std::string>();
			// rfind with position 0 looks only at the start, so this means "begins with /Game/".
			// Other strings, such as names, are passed over.
			if (Text.rfind("/Game/", 0) == 0)
			{
				Out.emplace_back(Field, Text);
			}
		}
		else if (Value.is_object())
		{
			for (auto It = Value.begin(); It != Value.end(); ++It)
			{
				// In these three maps the keys are enumerators, not fields. {"Montages":
				// {"Attack01": "/Game/A.A"}} must be filed under "Montages", since "Attack01" has
				// no entry in FieldKinds. In other objects the inner key is the field.
				const bool bMapOfAssets = Field == "Montages" || Field == "PreViewMontages" || Field == "StateSounds";
				CollectPaths(It.value(), bMapOfAssets ? Field : It.key(), Out);
			}
		}
		else if (Value.is_array())
		{
			for (const nlohmann::json& Entry : Value)
			{
				// Entries of an array have no name of their own, so a list of materials keeps the
				// field it stands in.
				CollectPaths(Entry, Field, Out);
			}
		}
	}

	class FCharacterAssetContentTest : public FGameContentTest
	{
	protected:
		void TearDown() override
		{
			// Unloads the assets while the fixture is still up, before the base class tears it
			// down.
			AwObjectAssets::UnloadAll();
			FGameContentTest::TearDown();
		}
	};
}

// Walks the raw JSON rather than the loaded rows, so a path is checked even if reading the row
// would have dropped it.
TEST_F(FCharacterAssetContentTest, EveryAssetTheCharacterTablesNameLoadsAsItsFieldsClass)
{
	FProblemLines Problems;
	// Shared by all the tables, so a path used in several places is loaded once, as the class of
	// the field that named it first.
	std::set<std::string> Checked;
	for (const char* Table : {"DT_Characters", "DT_Skills", "DT_AIController", "DT_Mesmerized", "DT_CharacterBuff",
			 "DT_CorpseFragment", "DT_DeathAction", "DT_InstanceDamage", "DT_DefaultHitEffect"})
	{
		std::ifstream File(AwTest::GameContentDir() / "Tavik/Table/DataTable" / (std::string(Table) + ".json"));
		ASSERT_TRUE(File) << Table;
		const nlohmann::json Json = nlohmann::json::parse(File);
		std::vector<std::pair<std::string, std::string>> Paths;
		// The rows are an array with no field name yet; the names come from the keys of each row
		// object.
		CollectPaths(Json["Rows"], "", Paths);
		for (const auto& [Field, Path] : Paths)
		{
			const std::string Where = std::string(Table) + "." + Field + ": " + Path;
			const auto Kind = FieldKinds().find(Field);
			// A new asset field in the data stops the test here until FieldKinds says what it
			// holds. The check precedes the duplicate test, so a field is looked up even when its
			// path was seen before.
			ASSERT_NE(Kind, FieldKinds().end()) << Where << " (a field this test does not know)";
			if (!Checked.insert(Path).second)
			{
				continue;
			}
			if (Kind->second.bIsClass)
			{
				EXPECT_NE(StaticLoadClass(Kind->second.Class, nullptr, FString(Path)), nullptr) << Where;
			}
			else
			{
				EXPECT_NE(StaticLoadObject(Kind->second.Class, FString(Path)), nullptr) << Where;
			}
		}
	}
	// Guards against passing on nothing: with empty tables the loop above would succeed without
	// loading a single asset.
	EXPECT_GT(Checked.size(), 200u);
	EXPECT_EQ(Problems.Lines, "");
}

// Looks inside a few assets, because loading alone doesn't prove that they carry the slots,
// sockets and values their users rely on.
TEST_F(FCharacterAssetContentTest, MeshesHaveSlotsBoundsAndSocketsAndTheClassAssetsLoad)
{
	FProblemLines Problems;
	const USkeletalMesh* Hero = LoadObject<USkeletalMesh>(nullptr, TEXT("/Game/Tavik/Character/Hero/SK_Hero.SK_Hero"));
	ASSERT_NE(Hero, nullptr);
	EXPECT_EQ(Hero->MaterialSlotNames.Num(), 2);
	ASSERT_EQ(Hero->Materials.Num(), 2);
	// The slot count could be right with an empty slot, so the second material itself is checked
	// too.
	EXPECT_NE(Hero->Materials[1].Get(), nullptr);
	EXPECT_EQ(Hero->Bounds.Max.Z, 180.0);
	EXPECT_NE(Hero->FindSocket(FName("Head")), nullptr);
	EXPECT_NE(Hero->FindSocket(FName("Weapon_R")), nullptr);

	// The curve of the hit colour rises from 0 to 1 over the colour's remaining share.
	const UCurveFloat* Curve = LoadObject<UCurveFloat>(nullptr, TEXT("CurveFloat'/Game/Tavik/Characters/HitColorCurve.HitColorCurve'"));
	ASSERT_NE(Curve, nullptr);
	EXPECT_EQ(Curve->GetFloatValue(0.0f), 0.0f);
	EXPECT_EQ(Curve->GetFloatValue(1.0f), 1.0f);
	// Halfway along, the curve already lies above 0.5, so a straight line from 0 to 1 would not
	// do.
	EXPECT_GT(Curve->GetFloatValue(0.5f), 0.5f);

	// The monster spawn effect names a template that loads.
	const UEffectDataAsset* Spawn = LoadObject<UEffectDataAsset>(nullptr, TEXT("EffectDataAsset'/Game/Tavik/Etc/EA_MonsterSpawn.EA_MonsterSpawn'"));
	ASSERT_NE(Spawn, nullptr);
	EXPECT_NE(Spawn->PSTemplate.Get(), nullptr);
	EXPECT_EQ(Spawn->ParticlePoolType, EPSCPoolMethod::AutoRelease);
	EXPECT_EQ(Problems.Lines, "");
}

// Goes from the class table to the looks: Name2 of an armour is the row name in the armour
// DataTable, and that row holds the asset paths.
TEST_F(FCharacterAssetContentTest, EveryArmourOfTheClassTableHasItsBodyMaterialsAndEffects)
{
	FProblemLines Problems;
	std::set<std::string> Effects;
	// Without this, an empty armour table would skip the loop and its checks.
	ASSERT_GT(Manager->ArmorsInfo_All().Num(), 0);
	for (const auto& [ID, Info] : Manager->ArmorsInfo_All())
	{
		const FArmorDTRow* Looks = Manager->ArmorsDataTable_Find(Info.Name2);
		ASSERT_NE(Looks, nullptr) << ID << " names " << *Info.Name2.ToString();
		EXPECT_NE(LoadObject<USkeletalMesh>(nullptr, *Looks->SkeletalMesh), nullptr) << ID;
		for (const FString& Material : Looks->Materials)
		{
			EXPECT_NE(LoadObject<UMaterialInterface>(nullptr, *Material), nullptr) << ID << " " << *Material;
		}
		for (const FString& Path : Looks->ArmorEffectDataAssets)
		{
			const UEffectDataAsset* Effect = LoadObject<UEffectDataAsset>(nullptr, *Path);
			ASSERT_NE(Effect, nullptr) << ID << " " << *Path;
			EXPECT_NE(Effect->PSTemplate.Get(), nullptr) << ID << " " << *Path;
			EXPECT_TRUE(Effect->Attached) << ID << " " << *Path << ": an aura follows its wearer";
			// Gathered over all armours. A single armour may have no effect, so the loop can't
			// demand one; the check after it does.
			Effects.insert(Path.GetStd());
		}
	}
	EXPECT_FALSE(Effects.empty()) << "the higher classes wear auras";
	EXPECT_EQ(Problems.Lines, "");
}

TEST_F(FCharacterAssetContentTest, TheCharactersSkillsCoverEverySkillTarget)
{
	// The skills the characters name, as their asset load finds them (the table's key, else the
	// skill id's first awaken level).
	std::set<ESkillTarget> Targets;
	// Set once some usable skill costs at least 1 MP; later skills can't clear it.
	bool bCostsMana = false;
	for (const FCharacterRow* Row : Manager->GetCharacterTable()->GetTableList())
	{
		for (const int32 Id : Row->SkillIDs)
		{
			const FSkillRow* Skill = Manager->SkillTable_Find(Id);
			// The number in SkillIDs is tried as a row key first. Only if no row has it is it
			// taken as a skill id, at awaken level 1.
			Skill = Skill ? Skill : Manager->SkillTable_Find_BySkillID(Id, 1);
			ASSERT_NE(Skill, nullptr) << Row->ID << " skill " << Id;
			// A skill counts only if its cool time, range and probability are all above zero;
			// others add neither a target nor a mana cost.
			if (Skill->CoolTime > 0.0f && Skill->Range > 0.0f && Skill->Probability > 0)
			{
				Targets.insert(Skill->SkillTarget);
				bCostsMana = bCostsMana || Skill->UseMP >= 1;
			}
		}
	}
	// The sets must be equal, so a missing target fails and so does one beyond these four.
	EXPECT_EQ(Targets, (std::set<ESkillTarget>{ESkillTarget::None, ESkillTarget::TARGET, ESkillTarget::SELF, ESkillTarget::TEAM}));
	EXPECT_TRUE(bCostsMana);
}
