// The hero's looks: which wing, weapons and armour it shows, that a look arrives through the
// streamable manager while the old one stays meanwhile, that an armour effect that does not
// resolve is reported, that equipping a class dresses the held hero with its body and aura at once;
// and the MP hint of the selected skill set against the held hero's maximum MP.
#include "QVPlayerCharacterTestWorld.h"

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"

using namespace AwHeroTest;

TEST(HeroLooks, TheWingFollowsTheAwakeningGrade)
{
	struct FCase
	{
		int32 AwakenLv;
		int32 Wing;
	};
	for (const FCase& C : {FCase{0, 0}, FCase{1, 0}, FCase{2, 14001}, FCase{31, 14030}, FCase{32, 14031}, FCase{40, 14031}})
	{
		EXPECT_EQ(AQVPlayerCharacter::WingIDForAwakenLv(C.AwakenLv), C.Wing) << C.AwakenLv;
	}
}

TEST_F(HeroTest, WeaponsFallBackTo1001AndTheOpponentWearsItsRecord)
{
	AQVPlayerCharacter* Hero = World.SpawnHero();
	World.Data()->EquipInfo_.Equip_WeaponItemID = 0;
	EXPECT_EQ(Hero->GetOverrideWeaponIDs(), (TArray<int32>{1001})) << "nothing worn";
	World.Data()->EquipInfo_.Equip_WeaponItemID = 999999;
	EXPECT_EQ(Hero->GetOverrideWeaponIDs(), (TArray<int32>{1001})) << "an id without a row";

	FOpponentPlayer Opponent;
	Opponent.WeaponID = 123456;
	Opponent.ArmorID = 7001;
	Opponent.AwakenLevel = -5;
	World.PlayerData->ResetOpponentPlayer(Opponent);
	AQVPlayerCharacter* Other = World.SpawnHero(2, FVector(400.0, 0.0, 100.0));
	EXPECT_EQ(Other->GetOverrideWeaponIDs(), (TArray<int32>{1001})) << "a server id without a row";
	EXPECT_EQ(Other->GetOverrideWingIDs(), 0) << "a level outside the table";
	TSoftObjectPtr<USkeletalMesh> Mesh;
	TArray<TSoftObjectPtr<UMaterialInterface>> Materials;
	TArray<TSoftObjectPtr<UEffectDataAsset>> Effects;
	Other->GetOverrideSkeletalMesh(Mesh, Materials, Effects);
	EXPECT_EQ(Mesh.ToString(), TEXT("/Game/Tavik/Character/Hero/Armor/SK_Hero_Class_01.SK_Hero_Class_01"));
	EXPECT_EQ(Materials.Num(), 1);
}

TEST_F(HeroTest, AnArmourChangeArrivesOnALaterFrameAndAMissingMeshKeepsTheBody)
{
	// The other side's hero wears what its record says.
	FOpponentPlayer Opponent;
	Opponent.ArmorID = 7001;
	World.PlayerData->ResetOpponentPlayer(Opponent);
	AQVPlayerCharacter* Hero = World.SpawnHero(2);
	USkeletalMeshComponent* Body = Hero->GetMesh();
	USkeletalMesh* Before = Body->GetSkeletalMeshAsset();
	ASSERT_NE(Before, nullptr);
	EXPECT_EQ(Before->GetName(), TEXT("SK_Hero_Class_01"));

	auto Wear = [&](int32 ArmorID) {
		Opponent.ArmorID = ArmorID;
		World.PlayerData->ResetOpponentPlayer(Opponent);
	};
	// An armour whose mesh the content lacks (taken out of this level's copy): the body stays.
	ASSERT_TRUE(std::filesystem::remove(std::filesystem::path(FPaths::ProjectContentDir().GetStd()) / "Tavik/Character/Hero/Armor/SK_Hero_Class_03.json"));
	Wear(7003);
	Hero->ChangeEquipArmor();
	World.RunFrames(3);
	EXPECT_EQ(Body->GetSkeletalMeshAsset(), Before);

	// An armour whose mesh exists: applied once its load completes, not before.
	Wear(7002);
	Hero->ChangeEquipArmor();
	EXPECT_EQ(Body->GetSkeletalMeshAsset(), Before) << "the old look stays while the load is pending";
	World.RunFrames(3);
	ASSERT_NE(Body->GetSkeletalMeshAsset(), nullptr);
	EXPECT_EQ(Body->GetSkeletalMeshAsset()->GetName(), TEXT("SK_Hero_Class_02"));

	// A costume change of a kind other than a dress does nothing; a dress reloads the worn body.
	USkeletalMesh* Worn = Body->GetSkeletalMeshAsset();
	Wear(7001);
	Hero->OnCostumeChange(ECostumeKind::None);
	World.RunFrames(3);
	EXPECT_EQ(Body->GetSkeletalMeshAsset(), Worn);
	Hero->OnCostumeChange(ECostumeKind::Dress);
	World.RunFrames(3);
	EXPECT_EQ(Body->GetSkeletalMeshAsset(), Before);

	// Without an armour row a swap or a dress has nothing to load and keeps the body worn; only
	// the first load of a hero without armour takes the character row's body.
	Wear(0);
	Hero->ChangeEquipArmor();
	Hero->OnCostumeChange(ECostumeKind::Dress);
	World.RunFrames(3);
	EXPECT_EQ(Body->GetSkeletalMeshAsset(), Before);
	AQVPlayerCharacter* Bare = World.SpawnHero(2, FVector(400.0, 0.0, 100.0));
	World.RunFrames(3);
	ASSERT_NE(Bare->GetMesh()->GetSkeletalMeshAsset(), nullptr);
	EXPECT_EQ(Bare->GetMesh()->GetSkeletalMeshAsset()->GetName(), TEXT("SK_Hero"));
}

TEST_F(HeroTest, WithoutAWingTheCapeBoneShows)
{
	AQVPlayerCharacter* Hero = World.SpawnHero();
	Hero->GetMesh()->HideBoneByName(AQVPlayerCharacter::DefaultWingBoneName);
	Hero->ChangeEquipWing();
	EXPECT_FALSE(Hero->GetMesh()->IsBoneHiddenByName(AQVPlayerCharacter::DefaultWingBoneName));
	EXPECT_EQ(Hero->WingMesh->GetSkeletalMeshAsset(), nullptr);
}

namespace
{
	// The warnings logged while it lives.
	class FWarnings : public FOutputDevice
	{
	public:
		FWarnings() { GLog->AddOutputDevice(this); }
		~FWarnings() override { GLog->RemoveOutputDevice(this); }
		void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName&) override
		{
			if (Verbosity == ELogVerbosity::Warning)
			{
				Lines.push_back(Message);
			}
		}
		// The lines that name the armour effect.
		int32 ArmourEffectLines(const std::string& Path) const
		{
			int32 N = 0;
			for (const std::string& Line : Lines)
			{
				N += Line.find("armour effect") != std::string::npos && Line.find(Path) != std::string::npos ? 1 : 0;
			}
			return N;
		}
		std::vector<std::string> Lines;
	};
}

TEST_F(HeroTest, AnArmourEffectThatDoesNotResolveIsReportedAndTheArmourStillShows)
{
	// The level's content copy holds the armour tables and bodies but no effect assets: class 9's aura
	// is missing there.
	const std::string Aura = "/Game/Tavik/FX/Data/DA_Armor_Aura_09.DA_Armor_Aura_09";
	FOpponentPlayer Opponent;
	Opponent.ArmorID = 7009;
	World.PlayerData->ResetOpponentPlayer(Opponent);
	FWarnings Warnings;
	AQVPlayerCharacter* Hero = World.SpawnHero(2);
	ASSERT_NE(Hero->GetMesh()->GetSkeletalMeshAsset(), nullptr);
	EXPECT_EQ(Hero->GetMesh()->GetSkeletalMeshAsset()->GetName(), TEXT("SK_Hero_Class_09")) << "the body is worn without its aura";
	EXPECT_EQ(Warnings.ArmourEffectLines(Aura), 1) << "the first load of the armour";
	Hero->ChangeEquipArmor();
	World.RunFrames(3);
	EXPECT_EQ(Warnings.ArmourEffectLines(Aura), 2) << "and every change to it";

	// Which entries are reported: a path without an asset and an asset of another class; not an
	// effect that loads, nor an empty entry.
	World.Harness.WriteFile("Content/Test/NS_Glow.json", R"({"Class": "NiagaraSystem", "Duration": 0})");
	World.Harness.WriteFile("Content/Test/DA_Glow.json", R"({"Class": "EffectDataAsset", "PSTemplate": "/Game/Test/NS_Glow.NS_Glow", "Attached": true})");
	struct FCase
	{
		const char* Path;
		int32 Lines;
	};
	for (const FCase& C : {FCase{"/Game/Test/DA_Nowhere.DA_Nowhere", 1}, FCase{"/Game/Test/NS_Glow.NS_Glow", 1}, FCase{"/Game/Test/DA_Glow.DA_Glow", 0},
			 FCase{"", 0}})
	{
		FWarnings Case;
		Hero->OnLoadArmorEffect({TSoftObjectPtr<UEffectDataAsset>(FString(C.Path))});
		EXPECT_EQ(Case.ArmourEffectLines(C.Path), C.Lines) << C.Path;
	}
}

namespace
{
	// An aura of the hero test's content: its effect system and the effect data asset that the armour
	// DataTable names for it, attached at the mesh's "Root".
	void WriteAura(FEngineTestHarness& Harness, const char* Number)
	{
		const std::string Name = std::string("Armor_Aura_") + Number;
		Harness.WriteFile("Content/Tavik/FX/NS_" + Name + ".json", R"({"Class": "NiagaraSystem", "Duration": 0})");
		Harness.WriteFile("Content/Tavik/FX/Data/DA_" + Name + ".json",
			R"({"Class": "EffectDataAsset", "PSTemplate": "/Game/Tavik/FX/NS_)" + Name + ".NS_" + Name + R"(", "Attached": true, "SocketName": "Root"})");
	}

	// The systems of the hero's live armour effects, each with where it hangs.
	std::vector<std::string> LiveAuras(const AQVPlayerCharacter& Hero)
	{
		std::vector<std::string> Live;
		for (const TWeakObjectPtr<UFXSystemComponent>& Effect : Hero.ArmorEffects_)
		{
			const UFXSystemComponent* FX = Effect.Get();
			if (FX && FX->IsActive())
			{
				Live.push_back(FX->GetFXSystemAsset()->GetName().GetStd() + " at "
					+ (FX->GetAttachParent() == Hero.GetMesh() ? "mesh:" : "elsewhere:") + FX->GetAttachSocketName().ToString().GetStd());
			}
		}
		return Live;
	}
}

TEST_F(HeroTest, EquippingAClassReappliesTheStatsAndDressesTheHeroWithItsAura)
{
	WriteAura(World.Harness, "10");
	WriteAura(World.Harness, "11");
	AQVPlayerCharacter* Hero = World.SpawnHero();
	ASSERT_EQ(World.PlayerData->GetPlayerCharacter(), Hero);
	for (const int32 ID : {7002, 7010, 7011})
	{
		World.PlayerData->Common_SetCount(EEquipType::Class, ID, 1);
	}
	const FBigInteger HPBefore = Hero->CharacterStatus->GetMaxHP(false);

	struct FCase
	{
		int32 ClassID;
		const char* Body;
		std::vector<std::string> Auras;
	};
	// Each equip reaches the hero at once; the second aura replaces the first, a class without one
	// takes it away.
	for (const FCase& C : {FCase{7010, "SK_Hero_Class_10", {"NS_Armor_Aura_10 at mesh:Root"}},
			 FCase{7011, "SK_Hero_Class_11", {"NS_Armor_Aura_11 at mesh:Root"}}, FCase{7002, "SK_Hero_Class_02", {}}})
	{
		SCOPED_TRACE(C.ClassID);
		ASSERT_TRUE(World.PlayerData->Class_SetEquipItemID(C.ClassID));
		World.RunFrames(3);
		ASSERT_NE(Hero->GetMesh()->GetSkeletalMeshAsset(), nullptr);
		EXPECT_EQ(Hero->GetMesh()->GetSkeletalMeshAsset()->GetName(), FString(C.Body));
		EXPECT_EQ(LiveAuras(*Hero), C.Auras);
		EXPECT_EQ(Hero->ArmorEffects_.Num(), int32(C.Auras.size())) << "the previous armour's effects are gone";
	}
	// The stats were applied again with the worn class: its equip HP counts at once.
	const FBigInteger HPAfter = Hero->CharacterStatus->GetMaxHP(false);
	EXPECT_TRUE(HPAfter > HPBefore) << HPBefore.ToString().GetStd() << " -> " << HPAfter.ToString().GetStd();

	// A class not held changes nothing on the hero.
	EXPECT_FALSE(World.PlayerData->Class_SetEquipItemID(7005));
	World.RunFrames(3);
	EXPECT_EQ(Hero->GetMesh()->GetSkeletalMeshAsset()->GetName(), FString("SK_Hero_Class_02"));
}

TEST_F(HeroTest, TheMpHintComparesTheSelectedSkillsWithTheHeldHerosMaximum)
{
	// 3001 costs Level + 10 (10 to 110 over levels 0 to 100); 3010 has no maximum level and costs
	// its minimum 20 at any level.
	AQVPlayerCharacter* Hero = World.SpawnHero();
	UQVPlayerDataManager* Player = World.PlayerData;
	FEquipInfo& Equip = World.Data()->EquipInfo_;
	struct FCase
	{
		const char* What;
		int32 SkillID;
		int32 Level;
		int64 MaxMP;
		bool bSelectedSet;
		bool bTooDear;
	};
	const FCase Cases[] = {
		{"costs what the hero has", 3001, 50, 60, true, false},
		{"costs one more", 3001, 50, 59, true, true},
		{"level 0 costs as level 1", 3001, 0, 5, true, true},
		{"no maximum level: the minimum", 3010, 90, 19, true, true},
		{"no maximum level, affordable", 3010, 90, 20, true, false},
		{"only in another set", 3001, 100, 1, false, false},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.What);
		World.Data()->SkillInfos_.Reset();
		World.Own(C.SkillID, C.Level);
		Equip.Select_ActiveSkillSlot = 0;
		World.SetSlots({});
		Equip.ActiveSkillSlot2_ = {C.SkillID};
		if (C.bSelectedSet)
		{
			World.SetSlots({0, C.SkillID});
		}
		Hero->CharacterStatus->SetBasicStat64(EBasicStat64::MP, C.MaxMP);
		EXPECT_EQ(Player->IsSkillUsesMPThanMaxMpInSkillSlot(), C.bTooDear);
	}

	// A skill of the set without a record says nothing; neither does anything without a hero.
	World.Data()->SkillInfos_.Reset();
	World.SetSlots({3001});
	EXPECT_FALSE(Player->IsSkillUsesMPThanMaxMpInSkillSlot());
	World.Own(3001, 100);
	EXPECT_TRUE(Player->IsSkillUsesMPThanMaxMpInSkillSlot());
	Player->SetPlayerCharacter(nullptr);
	EXPECT_FALSE(Player->IsSkillUsesMPThanMaxMpInSkillSlot());
}
