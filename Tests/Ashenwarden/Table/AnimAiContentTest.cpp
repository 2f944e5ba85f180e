// The game's own animation and AI assets: every montage, anim class and AI class the character,
// AI-controller and skill DataTables name is there and loads without a warning; the AI classes name
// a tree that runs and the blackboard that tree uses; the hero's attack has the length and rate
// scale the attack-speed figures are built on.
#include "Support/ContentFixture.h"

#include <set>
#include <string>

#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Framework/StreamableManager.h"

namespace
{
	// Every warning or error logged while it lives, as text.
	class FProblemLines : public FOutputDevice
	{
	public:
		FProblemLines() { GLog->AddOutputDevice(this); }
		~FProblemLines() override { GLog->RemoveOutputDevice(this); }
		void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName&) override
		{
			if (Verbosity <= ELogVerbosity::Warning && Verbosity != ELogVerbosity::NoLogging)
			{
				Lines += std::string(Message) + "\n";
			}
		}
		std::string Lines;
	};

	class FAnimAiContentTest : public FGameContentTest
	{
	protected:
		void TearDown() override
		{
			AwObjectAssets::UnloadAll();
			FGameContentTest::TearDown();
		}

		// A montage path: it loads as a playable montage, once per path.
		void ExpectMontage(const FString& Path, const std::string& Where)
		{
			if (!Seen.insert(Path.GetStd()).second)
			{
				return;
			}
			const UAnimMontage* Montage = LoadObject<UAnimMontage>(nullptr, *Path);
			ASSERT_NE(Montage, nullptr) << Where << ": " << *Path;
			EXPECT_TRUE(Montage->IsPlayable()) << *Path;
			EXPECT_GT(Montage->GetNumSections(), 0) << *Path;
			EXPECT_FALSE(Montage->Notifies.IsEmpty()) << *Path << ": an attack or skill montage carries its hit notify";
			++NumMontages;
		}

		std::set<std::string> Seen;
		int32 NumMontages = 0;
	};
}

TEST_F(FAnimAiContentTest, EveryCharacterAndSkillMontageAndAnimClassLoads)
{
	FProblemLines Problems;
	const UCharactersTable* Characters = Manager->GetCharacterTable();
	ASSERT_NE(Characters, nullptr);
	int32 NumCharacters = 0;
	for (const FCharacterRow* Row : Characters->GetTableList())
	{
		const FName AssetRow = Row->KeyName.IsNone() ? Row->Name : Row->KeyName;
		const FCharacterDTRow* Looks = Manager->CharacterDataTable_Find(AssetRow);
		ASSERT_NE(Looks, nullptr) << Row->ID;
		const std::string Where = "character " + std::to_string(Row->ID);
		ASSERT_FALSE(Looks->AttackMontage.IsEmpty()) << Where;
		ASSERT_NO_FATAL_FAILURE(ExpectMontage(Looks->AttackMontage, Where));
		for (const auto& Montage : Looks->Montages)
		{
			if (!Montage.Value.IsEmpty())
			{
				ASSERT_NO_FATAL_FAILURE(ExpectMontage(Montage.Value, Where));
			}
		}
		ASSERT_FALSE(Looks->AnimInstance.IsEmpty()) << Where;
		EXPECT_NE(StaticLoadClass(UAnimInstance::StaticClass(), nullptr, Looks->AnimInstance), nullptr) << Where << ": " << *Looks->AnimInstance;
		++NumCharacters;
	}
	EXPECT_GE(NumCharacters, 50);
	for (const auto& Skill : Manager->SkillTable_GetAll())
	{
		if (const FSkillDTRow* Looks = Manager->SkillDataTable_Find(Skill.Value.DataName); Looks && !Looks->SkillMontage.IsEmpty())
		{
			ASSERT_NO_FATAL_FAILURE(ExpectMontage(Looks->SkillMontage, "skill " + std::to_string(Skill.Key)));
		}
	}
	EXPECT_GE(NumMontages, 55);
	EXPECT_EQ(Problems.Lines, "");

	// The attack-speed figures: the hero's attack lasts 3 s at rate scale 2, its hit before its end.
	const UAnimMontage* Hero = LoadObject<UAnimMontage>(nullptr, TEXT("/Game/Tavik/Character/Hero/AM_Hero_Attack.AM_Hero_Attack"));
	ASSERT_NE(Hero, nullptr);
	EXPECT_EQ(Hero->CalculateSequenceLength(), 3.0f);
	EXPECT_EQ(Hero->RateScale, 2.0f);
	EXPECT_EQ(Hero->GetSectionName(0), UAnimMontage::DefaultSectionName);
	ASSERT_FALSE(Hero->Notifies.IsEmpty());
	EXPECT_LT(Hero->Notifies[0].GetTriggerTime(), Hero->SequenceLength);
}

TEST_F(FAnimAiContentTest, EveryAIClassNamesATreeThatRunsOnItsBlackboard)
{
	FProblemLines Problems;
	const UCharactersTable* Characters = Manager->GetCharacterTable();
	ASSERT_NE(Characters, nullptr);
	std::set<std::string> Classes;
	for (const FCharacterRow* Row : Characters->GetTableList())
	{
		if (Row->AIName.IsNone())
		{
			continue;
		}
		const FAIControllerDTRow* AI = Manager->AIControllerDataTable_Find(Row->AIName);
		ASSERT_NE(AI, nullptr) << Row->ID;
		Classes.insert(AI->AIController.GetStd());
	}
	EXPECT_GE(Classes.size(), 2u);
	for (const std::string& ClassPath : Classes)
	{
		// The AI controller class itself comes with the controller; its asset names the tree and blackboard.
		TSharedPtr<FJsonObject> Json;
		FString Error;
		ASSERT_TRUE(AwObjectAssets::ReadAssetJson(FString(ClassPath), Json, Error)) << ClassPath << ": " << *Error;
		FString Parent;
		// The engine's AI controller or a kind's own (the souls' controller writes their keys).
		EXPECT_TRUE(Json->TryGetStringField(TEXT("ParentClass"), Parent) && Parent.EndsWith(TEXT("AIController"))) << ClassPath;
		TSharedPtr<FJsonObject> Defaults;
		ASSERT_TRUE(Json->TryGetObjectField(TEXT("Defaults"), Defaults) && Defaults) << ClassPath;
		FString TreePath;
		FString BoardPath;
		ASSERT_TRUE(Defaults->TryGetStringField(TEXT("BTAsset"), TreePath)) << ClassPath;
		ASSERT_TRUE(Defaults->TryGetStringField(TEXT("BBAsset"), BoardPath)) << ClassPath;
		UBehaviorTree* Tree = LoadObject<UBehaviorTree>(nullptr, *TreePath);
		ASSERT_NE(Tree, nullptr) << ClassPath << ": " << *TreePath;
		EXPECT_TRUE(Tree->IsRunnable()) << *TreePath;
		UBlackboardData* Board = LoadObject<UBlackboardData>(nullptr, *BoardPath);
		ASSERT_NE(Board, nullptr) << ClassPath << ": " << *BoardPath;
		EXPECT_EQ(Tree->GetBlackboardAsset(), Board) << ClassPath;
		// The keys the game's controller writes.
		for (const TCHAR* Key : {TEXT("FirstSpawnWait"), TEXT("Target"), TEXT("EnemyPresent"), TEXT("AttackRange"), TEXT("RunRange"),
				 TEXT("AttackProbability"), TEXT("AttackProbabilityInterval")})
		{
			EXPECT_NE(Board->GetKeyID(FName(Key)), FBlackboard::InvalidKey) << *BoardPath << " " << Key;
		}
		// It runs: the first tick finds a branch to start.
		UBehaviorTreeComponent* Brain = NewObject<UBehaviorTreeComponent>();
		UBlackboardComponent* Values = NewObject<UBlackboardComponent>();
		ASSERT_TRUE(Values->InitializeBlackboard(*Board));
		Brain->CacheBlackboardComponent(Values);
		ASSERT_TRUE(Brain->StartTree(*Tree)) << *TreePath;
		Brain->TickTree(1.0f / 64.0f);
		EXPECT_NE(Brain->GetActiveTask(), nullptr) << *TreePath << ": " << *Brain->DescribeActiveBranch();
		Brain->StopTree(EBTStopMode::Forced);
	}
	EXPECT_EQ(Problems.Lines, "");
}
