// The asynchronous asset load of a battle character: requests complete on a later frame and set
// their flags; missing, wrong-class and empty references count as missing with one error naming the
// row and path; the skill tables and first cool-downs; the unload on the return to the pool, and
// completions of an earlier use that arrive later.
#include <gtest/gtest.h>

#include "QVCharacterTestWorld.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Character/CharacterMovementComponent.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/Sound.h"

using namespace AwCharacterTest;

namespace
{
	class FFirstSkillDelays : public IQVGameServices
	{
	public:
		float GetStageStartFirstSkillDelay() const override { return 2.0f; }
		float GetFistSkillDelayFactor() const override { return 0.5f; }
	};

	class QVCharacterAssetsTest : public ::testing::Test
	{
	protected:
		void SetUp() override { ASSERT_TRUE(World.Start()); }
		FQVCharacterTestWorld World;

		static std::vector<bool> Flags(const AQVCharacter* C)
		{
			return {C->IsLoad_SkeletalMesh, C->IsLoad_AnimInstance, C->IsLoad_AIController, C->IsLoad_AnimMontage, C->IsLoad_SkillMontage};
		}
	};
}

TEST_F(QVCharacterAssetsTest, LoadsCompleteOnALaterFrameAndSetUpTheCharacter)
{
	FFirstSkillDelays Delays;
	TScopedQVServices<IQVGameServices> Scope(Delays);
	const float LoadTime = World.Now();
	AQVCharacter* Slime = World.Spawn(101);
	// Nothing arrives inside the call; the placement, capsule and physics are set at once.
	EXPECT_EQ(Flags(Slime), (std::vector<bool>{false, false, false, false, false}));
	EXPECT_FALSE(Slime->IsLoadAsyncLoad());
	EXPECT_EQ(Slime->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight(), 70.0f);
	EXPECT_EQ(Slime->GetCapsuleComponent()->GetUnscaledCapsuleRadius(), 35.0f);
	EXPECT_EQ(Slime->GetCharacterMovement()->MaxWalkSpeed, 300.0f);
	EXPECT_EQ(Slime->GetCharacterMovement()->Mass, 120.0f);
	EXPECT_EQ(Slime->Weight_, 120.0f);
	EXPECT_EQ(Slime->DefaultDamageMotionBlend_, 0.3f);
	EXPECT_EQ(Slime->PhyMaterialType_, EPhyMaterialType::Monster);
	EXPECT_TRUE(Slime->Immunities_.Contains(EMesmerizedState::Stun));
	EXPECT_TRUE(Slime->AlwaysBodyExplosion_);
	// Put on the floor below its spawn point, keeping X and Y.
	EXPECT_EQ(Slime->GetActorLocation().X, 100.0);
	EXPECT_EQ(Slime->GetActorLocation().Y, 200.0);
	EXPECT_NEAR(Slime->GetActorLocation().Z, 70.0, 1.0);

	World.RunFrames(1);
	EXPECT_EQ(Flags(Slime), (std::vector<bool>{true, true, true, true, true}));
	EXPECT_FALSE(Slime->IsLoad_Completed_) << "the 0.1 s poll has not run yet";
	World.RunLoads();
	EXPECT_TRUE(Slime->IsLoad_Completed_);

	// Mesh: three overrides on two slots set slots 0 and 1.
	USkeletalMeshComponent* Mesh = Slime->GetMesh();
	ASSERT_NE(Mesh->GetSkeletalMeshAsset(), nullptr);
	EXPECT_EQ(Mesh->GetSkeletalMeshAsset()->GetName(), FString("SK_Slime"));
	EXPECT_EQ(Mesh->GetMaterial(1)->GetName(), FString("M_B"));
	EXPECT_NE(Mesh->GetAnimClass(), nullptr);
	// The attack montage replaces the map's Attack01: 3 s at rate scale 2.
	ASSERT_TRUE(Slime->AnimMontages_.Contains(ECharacterMontage::Attack01));
	EXPECT_EQ(Slime->AnimMontages_[ECharacterMontage::Attack01]->GetName(), FString("AM_Attack"));
	EXPECT_EQ(Slime->DefaultAttackLength_, 1.5f);
	EXPECT_EQ(Slime->DefaultAttackDPS_, 1.0f / 1.5f);
	// The AI class spawned and possesses it.
	ASSERT_NE(Slime->GetController(), nullptr);
	EXPECT_EQ(Slime->GetController()->GetClass()->GetName(), FString("BP_AI_C"));
	EXPECT_EQ(Slime->StateSounds_.Num(), 1);
	EXPECT_NE(Slime->SatisfactionSound_, nullptr);

	// Skills: the ids with rows, start = load time + 2, next = start + 0.5 x cool time; the same
	// keys in the three maps; a skill without montage has no montage entry.
	TArray<int32> Keys;
	Slime->SkillTables_.GetKeys(Keys);
	EXPECT_EQ(Keys, (TArray<int32>{12, 15, 16, 17, 18, 19, 20}));
	for (int32 Id : Keys)
	{
		ASSERT_TRUE(Slime->StartSkillTime_.Contains(Id) && Slime->NextSkillTime_.Contains(Id)) << Id;
		EXPECT_EQ(Slime->StartSkillTime_[Id], LoadTime + 2.0f) << Id;
		EXPECT_EQ(Slime->NextSkillTime_[Id], LoadTime + 2.0f + 0.5f * Slime->SkillTables_[Id].CoolTime) << Id;
	}
	EXPECT_EQ(Slime->StartSkillTime_.Num(), Keys.Num());
	EXPECT_EQ(Slime->NextSkillTime_.Num(), Keys.Num());
	EXPECT_TRUE(Slime->SkillAnimMontages_.Contains(12));
	EXPECT_FALSE(Slime->SkillAnimMontages_.Contains(19));

	// A second mesh completion changes nothing.
	Slime->OnAsyncSkeletalMesh(TSoftObjectPtr<USkeletalMesh>(FString("/Game/Test/SK_Slime.SK_Slime")), {}, {});
	EXPECT_EQ(Mesh->GetMaterial(1)->GetName(), FString("M_B"));
}

TEST_F(QVCharacterAssetsTest, RowNamesAndRowsThatAreMissing)
{
	FLogLines Errors;
	// Assets from the KeyName row; without AI the controller flag is set at once; no skills give
	// the skill flag at once.
	AQVCharacter* Wolf = World.Spawn(102);
	EXPECT_TRUE(Wolf->IsLoad_AIController);
	EXPECT_TRUE(Wolf->IsLoad_SkillMontage);
	EXPECT_EQ(Wolf->Weight_, 80.0f);
	World.RunLoads();
	EXPECT_TRUE(Wolf->IsLoad_Completed_);
	EXPECT_EQ(Wolf->GetController(), nullptr);

	// No DataTable row: nothing is requested and nothing completes.
	const int32 Pending = UAssetManager::GetStreamableManager().GetNumPending();
	AQVCharacter* NoLooks = World.Spawn(104);
	EXPECT_EQ(UAssetManager::GetStreamableManager().GetNumPending(), Pending);
	World.RunLoads();
	EXPECT_FALSE(NoLooks->IsLoad_Completed_);
	EXPECT_EQ(Errors.Count("DT_Characters has no row NoLooks"), 1);

	// An AI row that is missing, without a default class: one error, no controller, still complete.
	AQVCharacter* Stray = World.Spawn(105);
	World.RunLoads();
	EXPECT_TRUE(Stray->IsLoad_Completed_);
	EXPECT_EQ(Stray->GetController(), nullptr);
	EXPECT_EQ(Errors.Count("DT_AIController has no row AI_Missing"), 1);
	// The skill id without a skills-table row is left out with one error.
	AQVCharacter* Slime = World.Spawn(101);
	EXPECT_FALSE(Slime->SkillTables_.Contains(99));
	EXPECT_EQ(Errors.Count("skill 99 has no skills-table row"), 1);
}

TEST_F(QVCharacterAssetsTest, MissingWrongClassAndEmptyReferencesCountAsMissingWithOneError)
{
	FLogLines Errors;
	AQVCharacter* Broken = World.Spawn(103);
	// The montage entry without a path is left out: the load goes on (capsule, skills, sounds).
	EXPECT_EQ(Broken->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight(), 60.0f);
	EXPECT_TRUE(Broken->IsLoad_SkillMontage);
	World.RunLoads();
	EXPECT_TRUE(Broken->IsLoad_Completed_) << "a missing or wrong asset does not hold the character back";

	struct FCase
	{
		const char* Line;
	};
	const FCase Cases[] = {
		{"row Broken): montage Attack01 has no path"},
		{"row Broken): skeletal mesh \"/Game/Test/AM_Skill.AM_Skill\" is a AnimMontage, not a SkeletalMesh"},
		{"row Broken): anim instance \"/Game/Test/ABP_None.ABP_None_C\" does not load"},
		{"row Broken): attack montage \"/Game/Test/S_Stand.S_Stand\" is a SoundCue, not a AnimMontage"},
		{"row Broken): state sound \"/Game/Test/S_None.S_None\" does not load"},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(Errors.Count(C.Line), 1) << C.Line;
	}
	EXPECT_EQ(Errors.Lines.size(), std::size(Cases));
	// What arrived is kept: no mesh, no anim class, no montages, a default attack of 1 s, the
	// first state sound.
	EXPECT_EQ(Broken->GetMesh()->GetSkeletalMeshAsset(), nullptr);
	EXPECT_EQ(Broken->GetMesh()->GetAnimClass(), nullptr);
	EXPECT_TRUE(Broken->AnimMontages_.IsEmpty());
	EXPECT_EQ(Broken->DefaultAttackLength_, 1.0f);
	EXPECT_EQ(Broken->DefaultAttackDPS_, 1.0f);
	EXPECT_EQ(Broken->StateSounds_.Num(), 1);
	EXPECT_TRUE(Broken->StateSounds_.Contains(ECharState::CS_Stand));
}

TEST_F(QVCharacterAssetsTest, TheHandBackUnloadsAndEarlierCompletionsAreDropped)
{
	AQVCharacter* Slime = World.Spawn(101);
	World.RunLoads();
	ASSERT_TRUE(Slime->IsLoad_Completed_);
	Slime->PoolEndPlay();
	EXPECT_EQ(Flags(Slime), (std::vector<bool>{false, false, false, false, false}));
	EXPECT_FALSE(Slime->IsLoad_Completed_);
	EXPECT_TRUE(Slime->AnimMontages_.IsEmpty());
	EXPECT_TRUE(Slime->SkillAnimMontages_.IsEmpty());
	EXPECT_TRUE(Slime->StateSounds_.IsEmpty());
	EXPECT_TRUE(Slime->SkillTables_.IsEmpty() && Slime->StartSkillTime_.IsEmpty() && Slime->NextSkillTime_.IsEmpty());
	EXPECT_EQ(Slime->GetMesh()->GetSkeletalMeshAsset(), nullptr);
	EXPECT_EQ(Slime->GetMesh()->GetAnimClass(), nullptr);

	// Handed out again as the wolf before the slime's loads arrive: only the wolf's apply.
	Slime->PoolBeginPlay();
	Slime->InitCharacter(99, ECharacterCategory::Monster, 101, 1.0f);
	Slime->PoolEndPlay();
	Slime->PoolBeginPlay();
	Slime->InitCharacter(99, ECharacterCategory::Monster, 102, 1.0f);
	World.RunLoads();
	EXPECT_TRUE(Slime->IsLoad_Completed_);
	EXPECT_TRUE(Slime->AnimMontages_.IsEmpty()) << "the slime's montages belong to the earlier use";
	EXPECT_TRUE(Slime->SkillTables_.IsEmpty());
	EXPECT_EQ(Slime->GetMesh()->GetMaterial(1)->GetName(), FString("M_Base"));

	// A character destroyed while its loads are on their way is skipped.
	AQVCharacter* Doomed = World.Spawn(101);
	Doomed->Destroy();
	World.RunLoads();
	SUCCEED();
}

TEST(QVCharacterAssetsNoFloorTest, WithoutAFloorBelowTheCharacterStaysWhereItWasSpawned)
{
	FQVCharacterTestWorld World(false);
	ASSERT_TRUE(World.Start());
	AQVCharacter* Slime = World.Spawn(101, 99, FVector(100.0, 200.0, 300.0));
	EXPECT_EQ(Slime->GetActorLocation(), FVector(100.0, 200.0, 300.0));
}
