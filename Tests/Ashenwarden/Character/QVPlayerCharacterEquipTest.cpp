// The hero's looks: which wing, weapons and armour it shows, and that a look arrives through the
// streamable manager while the old one stays meanwhile.
#include "QVPlayerCharacterTestWorld.h"

#include <filesystem>

#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Config/Paths.h"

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
}

TEST_F(HeroTest, WithoutAWingTheCapeBoneShows)
{
	AQVPlayerCharacter* Hero = World.SpawnHero();
	Hero->GetMesh()->HideBoneByName(AQVPlayerCharacter::DefaultWingBoneName);
	Hero->ChangeEquipWing();
	EXPECT_FALSE(Hero->GetMesh()->IsBoneHiddenByName(AQVPlayerCharacter::DefaultWingBoneName));
	EXPECT_EQ(Hero->WingMesh->GetSkeletalMeshAsset(), nullptr);
}
