// The hero's basic attack end to end in a battle level: the hero on auto-skill attacks a monster of
// team 99 on its own, plays skill 11's montage, and the montage's skill notify lands the hit through
// skill 11's object and the character core's hit pipeline (the hit from the script, the rolls, the
// health subtract, the damage event and the floating text).
#include "Ashenwarden/Character/QVPlayerCharacterTestWorld.h"
#include "HeroTargetMonster.h"
#include "SkillTestWorld.h"

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Character/Notifies/QVSkillNotifies.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Animation/AnimMontage.h"

using namespace AwHeroTest;

namespace
{
	// The battle's auto-skill mode, as the player data reads it from the game.
	class FAutoSkillOn : public IQVGameServices
	{
	public:
		bool IsBattleAutoPlay() const override { return true; }
	};

	// A monster that stands still and remembers every hit it takes, with the position of the
	// attacker's montage at that moment.
	class ATargetMonster : public AHeroTargetMonster
	{
		AW_CLASS(ATargetMonster, AHeroTargetMonster)

	public:
		ATargetMonster() { StatusRowID = 103; }

		struct FTaken
		{
			FHitParam Hit;
			float MontagePosition = -1.0f;
			bool bFromSkillObject = false;
		};
		void OnPrevHit(FHitParam& HitParam, FDamageParam& DamageParam) override
		{
			Super::OnPrevHit(HitParam, DamageParam);
			FTaken& Taken = Hits.Emplace_GetRef();
			Taken.Hit = HitParam;
			if (Attacker && Montage)
			{
				const UAnimInstance* Anim = Attacker->GetMesh() ? Attacker->GetMesh()->GetAnimInstance<UAnimInstance>() : nullptr;
				Taken.MontagePosition = Anim && Anim->Montage_IsPlaying(Montage) ? Anim->Montage_GetPosition(Montage) : -1.0f;
				Taken.bFromSkillObject = Attacker->ActiveSKillObject && Attacker->ActiveSKillObject == Attacker->FindSkillObject(11);
			}
		}

		AQVPlayerCharacter* Attacker = nullptr;
		const UAnimMontage* Montage = nullptr;
		TArray<FTaken> Hits;
	};

	// The level's floating texts, recorded; the rest as without a spawner.
	class FRecordedTexts : public IQVCharacterWorld
	{
	public:
		bool SpawnFloatingDamage(AActor* Owner, const FTransform&, const QVUnitInt& Value, const FLinearColor&, EDamageStatusBits) override
		{
			Texts.Add({Owner, FBigInteger(Value)});
			return true;
		}
		struct FText
		{
			AActor* Owner = nullptr;
			FBigInteger Value;
		};
		TArray<FText> Texts;
	};
}

namespace
{
	// The hero world with skill 11's own skill object class of the sample content (its hit shape).
	class HeroBasicAttackTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!World.bHasContent)
			{
				GTEST_SKIP() << "no game content";
			}
			namespace fs = std::filesystem;
			const char* Table = "Tavik/Table/DataTable/DT_Skills.json";
			nlohmann::json Sample;
			{
				std::ifstream In(AwTest::GameContentDir() / Table);
				Sample = nlohmann::json::parse(In);
			}
			const fs::path Path = fs::path(World.Harness.GetRoot().GetStd()) / "Content" / Table;
			nlohmann::json Json;
			{
				std::ifstream In(Path);
				Json = nlohmann::json::parse(In);
			}
			for (size_t I = 0; I < Json["Rows"].size(); ++I)
			{
				if (Json["Rows"][I]["Name"] == "SK_Hero_Attack")
				{
					Json["Rows"][I]["SkillObject"] = Sample["Rows"][I]["SkillObject"];
				}
			}
			std::ofstream(Path, std::ios::trunc) << Json.dump(1, '\t');
			ASSERT_TRUE(World.Start());
		}
		FHeroWorld World;
		// The skill rows of the hits, as the game's record services answer them.
		AwSkillTest::FCharacterRecords Records;
		FScopedRecordServices ScopedRecords{Records};
	};
}

TEST_F(HeroBasicAttackTest, OnAutoSkillTheBasicAttackMontageLandsItsHitsThroughSkill11)
{
	FRecordedTexts Texts;
	FScopedCharacterWorld ScopedTexts(Texts);
	AQVCharacter::SetClassStaticData(ATargetMonster::StaticClass(), FCharacterStaticData());
	World.Own(11);
	World.SetSlots({0, 0, 0, 0, 0, 0, 0, 0, 11});
	AQVPlayerCharacter* Hero = World.SpawnHero();
	ABattlePlayerController* Controller = NewObject<ABattlePlayerController>(World.GetWorld());
	Hero->SetBattlePlayerController(Controller);
	Controller->SetIsAutoPlay(true);
	FAutoSkillOn AutoOn;
	TScopedQVServices<IQVGameServices> AutoScope(AutoOn);
	ASSERT_TRUE(Hero->IsSkillable(11)) << "auto-skill";
	UAnimMontage* Montage = Hero->SkillAnimMontages_.FindRef(11);
	ASSERT_NE(Montage, nullptr) << "skill 11's montage arrived";
	USkillBase* Basic = Hero->FindSkillObject(11);
	ASSERT_NE(Basic, nullptr);
	EXPECT_EQ(Basic->GetClass()->GetName(), TEXT("BP_SK_Hero_Attack_C")) << "the row's own skill object class";
	// The montage's skill notify: its frame in the montage.
	float NotifyTime = -1.0f;
	for (const FAnimNotifyEvent& Event : Montage->Notifies)
	{
		if (Event.Notify && Event.Notify->IsA(UAN_PlaySkill::StaticClass()))
		{
			NotifyTime = Event.GetTriggerTime();
		}
	}
	ASSERT_GE(NotifyTime, 0.0f) << "skill 11's montage carries a skill notify";

	ATargetMonster* Monster =
		World.GetWorld()->SpawnActor<ATargetMonster>(ATargetMonster::StaticClass(), FVector(120.0, 0.0, 100.0), FRotator::ZeroRotator);
	ASSERT_NE(Monster, nullptr);
	Monster->PoolBeginPlay();
	Monster->InitCharacter(99, ECharacterCategory::Monster, 103, 1.0f);
	Monster->Attacker = Hero;
	Monster->Montage = Montage;
	World.RunLoads();
	const FBigInteger Full = Monster->GetCharacterStatus()->GetCurrentHP();
	TArray<FBigInteger> Events;
	Monster->OnDamageEvent_.AddLambda([&Events](AQVCharacter*, QVUnitInt Amount) { Events.Add(FBigInteger(Amount)); });

	// Four seconds of battle, the hero's attacks started as its behaviour tree starts them: with
	// the monster as its enemy, whenever it is not attacking; the core picks the skill.
	Hero->SetEnemyPresent(Monster);
	int32 Attacks = 0;
	for (int32 Frame = 0; Frame < int32(4.0f / FEngineTestHarness::DefaultDelta); ++Frame)
	{
		if (!Hero->IsAttacking() && Hero->IsAttackable())
		{
			Hero->SetStateAttack();
			Attacks += Hero->IsAttacking() ? 1 : 0;
		}
		World.RunFrames(1);
	}
	ASSERT_GE(Attacks, 2) << "the hero attacked again after its first montage";
	EXPECT_EQ(Hero->SkillID_, 11) << "auto-skill with only the basic attack chooses skill 11";

	ASSERT_FALSE(Monster->Hits.IsEmpty()) << "the hero attacked";
	// One frame of montage time at the attack rates the hero may play it at.
	const float Frame = FEngineTestHarness::DefaultDelta * Montage->RateScale * 4.0f;
	FBigInteger Taken;
	TSet<int32> UIDs;
	for (const ATargetMonster::FTaken& Each : Monster->Hits)
	{
		EXPECT_EQ(Each.Hit.SkillData.SkillID, 11);
		EXPECT_EQ(Each.Hit.SkillData.SkillActionID, 1);
		EXPECT_FLOAT_EQ(Each.Hit.HitData.DamageWeight, 1.0f) << "Att$100";
		EXPECT_TRUE(Each.bFromSkillObject) << "through skill 11's object";
		EXPECT_GE(Each.MontagePosition, NotifyTime) << "not before the notify's frame";
		EXPECT_LT(Each.MontagePosition, NotifyTime + Frame) << "on the notify's frame";
		EXPECT_NE(Each.Hit.HitUID, 0);
		UIDs.Add(Each.Hit.HitUID);
	}
	EXPECT_EQ(UIDs.Num(), Monster->Hits.Num()) << "each hit its own id";
	EXPECT_GE(Monster->Hits.Num(), Attacks - 1) << "one hit per montage that reached its notify";
	EXPECT_LE(Monster->Hits.Num(), Attacks);
	ASSERT_EQ(Events.Num(), Monster->Hits.Num()) << "one damage event per hit";
	ASSERT_EQ(Texts.Texts.Num(), Monster->Hits.Num()) << "one floating text per hit";
	for (int32 I = 0; I < Events.Num(); ++I)
	{
		EXPECT_LT(FBigInteger(0), Events[I]);
		EXPECT_EQ(Texts.Texts[I].Value, Events[I]) << "the text shows the damage";
		EXPECT_EQ(Texts.Texts[I].Owner, Monster);
		Taken = Taken + Events[I];
	}
	EXPECT_EQ(Monster->GetCharacterStatus()->GetCurrentHP(), Full - Taken) << "the damage came off the health";

	Monster->Destroy();
	AQVCharacter::ClearClassStaticData(ATargetMonster::StaticClass());
}
