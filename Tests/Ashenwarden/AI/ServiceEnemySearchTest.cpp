// The two enemy services: the character's enemy from the team manager (kept by bosses when none
// is offered), and the search by team, range and view cone with its nearest and random picks.
#include "Ashenwarden/AI/Service/BTS_Character_FindEnemy.h"
#include "Ashenwarden/AI/Service/BTS_FindEnemy.h"
#include "Ashenwarden/Skill/GimmickBase.h"
#include "ServiceTestWorld.h"

using AwServiceTest::FServiceWorld;

// A gimmick that never picks the first candidate it is offered, and keeps what it was offered.
class AServiceTestGimmick : public AGimmickBase
{
	AW_CLASS(AServiceTestGimmick, AGimmickBase)

public:
	void OnEnemySearchFilter(TArray<AQVCharacter*>& enemyList) override
	{
		// The list is copied before the removal below, so Offered shows it as the search handed it
		// over. A later call replaces the copy.
		Offered = enemyList;
		if (!enemyList.IsEmpty())
		{
			enemyList.RemoveAt(0);
		}
	}
	TArray<AQVCharacter*> Offered;
};

namespace
{
	// The 1000 s wait keeps its branch active for the whole test, so the service on the root goes
	// on ticking. With RandomDeviation at 0 the ticks come at even intervals, which the fixed
	// frame counts below rely on.
	const char* const CharacterEnemyTree = R"({"Class": "BTComposite_Selector", "Services": [{"Class": "BTS_Character_FindEnemy",
		"Properties": {"ResultActor": {"SelectedKeyName": "Target"}, "RandomDeviation": 0}}],
		"Children": [{"Class": "BTTask_Wait", "Properties": {"WaitTime": 1000}}]})";
}

class ServiceCharacterEnemy : public FServiceWorld
{
protected:
	void SetUp() override
	{
		FServiceWorld::SetUp();
		Board->AddKey(TEXT("Target"), EBlackboardKeyType::Object);
	}
};

TEST_F(ServiceCharacterEnemy, WithoutAnOfferABossKeepsItsLivingEnemyAndOthersDropIt)
{
	struct FCase
	{
		const char* Name;
		bool bNoFollowLimit;
		bool bCurrentDead;
		bool bOffered;
		int32 Expect; // 0 none, 1 the current enemy, 2 the offered one
	};
	const FCase Cases[] = {
		{"ordinary, none offered", false, false, false, 0},
		{"boss, none offered", true, false, false, 1},
		{"boss, current dead", true, true, false, 0},
		{"ordinary, one offered", false, false, true, 2},
		{"boss, one offered", true, false, true, 2},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		AServiceTestCharacter* Self = Make(1, FVector(0.0, 0.0, 0.0));
		Self->bNoFollowLimit = Case.bNoFollowLimit;
		// Far beyond any find range: never offered.
		AServiceTestCharacter* Current = Make(99, FVector(90000.0, 0.0, 0.0), Case.bCurrentDead);
		AServiceTestCharacter* Offered = Case.bOffered ? Make(99, FVector(15.0, 0.0, 0.0)) : nullptr;
		// The current enemy is put both on the character here and under Target below, so keeping
		// it and dropping it look different in each place. The key can be written only after Run,
		// which gives the controller its blackboard.
		Self->SetEnemyPresent(Current);
		Run(Self, CharacterEnemyTree);
		BB()->SetValueAsObject(TEXT("Target"), Current);
		// 63 frames at 1/60 s are 1.05 s. The cases that expect a change need at least one service
		// tick within that time.
		Frames(63);
		AQVCharacter* Expected = Case.Expect == 0 ? nullptr : (Case.Expect == 1 ? Current : Offered);
		EXPECT_EQ(Self->GetEnemyPresent(), Expected);
		EXPECT_EQ(BB()->GetValueAsObject(TEXT("Target")), Expected);
		// The tree stops before its pawn and controller are destroyed, and the team manager drops
		// this round's monsters so that they cannot be offered in the next round.
		Brain->StopTree();
		Teams->ResetMonsters();
		for (AActor* Actor : {static_cast<AActor*>(Self), static_cast<AActor*>(Current), static_cast<AActor*>(Offered), static_cast<AActor*>(Controller)})
		{
			if (Actor)
			{
				Actor->Destroy();
			}
		}
	}
}

class ServiceFindEnemy : public FServiceWorld
{
protected:
	// The service is built without a tree, as PickEnemy can be called directly with a candidate
	// list. A Range of 0 sets no distance limit, and an Angle of 0 or -1 sets no cone.
	UBTS_FindEnemy* Search(float Range, float Angle, EAI_SearchSelectType Type = EAI_SearchSelectType::Nearest)
	{
		UBTS_FindEnemy* Service = NewObject<UBTS_FindEnemy>(World);
		Service->SearchRange = Range;
		Service->SearchAngle = Angle;
		Service->SearchType = Type;
		return Service;
	}
};

TEST_F(ServiceFindEnemy, RangeAndConeLimitTheCandidates)
{
	AServiceTestCharacter* Pawn = Make(1, FVector::ZeroVector);
	const double Side = 300.0;
	struct FCase
	{
		const char* Name;
		float Range;
		float Angle;
		FVector Where;
		bool bFound;
	};
	// The range is measured flat and its end is excluded: 500 of 500 misses, while (499, 0, 900)
	// is found although it is about 1029 units away in space. The angle is the full width of the
	// cone, 45 degrees to each side for 90, so 40 degrees (0.698132 rad) is in and 50 degrees
	// (0.872665 rad) is out. The pawn faces +X, having been spawned without rotation.
	const FCase Cases[] = {
		{"exactly at the range", 500.0f, 0.0f, FVector(500.0, 0.0, 0.0), false},
		{"just inside the range", 500.0f, 0.0f, FVector(499.0, 0.0, 900.0), true},
		{"no range limit", 0.0f, 0.0f, FVector(90000.0, 0.0, 0.0), true},
		{"straight behind, cone 90", 0.0f, 90.0f, FVector(-Side, 0.0, 0.0), false},
		{"40 degrees aside, cone 90", 0.0f, 90.0f, FVector(Side * std::cos(0.698132), Side * std::sin(0.698132), 0.0), true},
		{"50 degrees aside, cone 90", 0.0f, 90.0f, FVector(Side * std::cos(0.872665), Side * std::sin(0.872665), 0.0), false},
		{"behind, no cone limit", 0.0f, -1.0f, FVector(-Side, 0.0, 0.0), true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		AServiceTestCharacter* Monster = Make(99, Case.Where);
		EXPECT_EQ(Search(Case.Range, Case.Angle)->PickEnemy(*Pawn, {Monster}) == Monster, Case.bFound);
	}
}

TEST_F(ServiceFindEnemy, NearestTakesTheFirstOfEqualsAndNeverADeadOne)
{
	AServiceTestCharacter* Pawn = Make(1, FVector::ZeroVector);
	// At 10 units the dead one is the closest of all, so ignoring its state would make it win.
	// First and Second are both exactly 200 away in different directions, which leaves the list
	// order to decide between them.
	AServiceTestCharacter* Dead = Make(99, FVector(10.0, 0.0, 0.0), true);
	AServiceTestCharacter* First = Make(99, FVector(0.0, 200.0, 0.0));
	AServiceTestCharacter* Second = Make(99, FVector(-200.0, 0.0, 0.0));
	AServiceTestCharacter* Far = Make(99, FVector(900.0, 0.0, 0.0));
	EXPECT_EQ(Search(0.0f, 0.0f)->PickEnemy(*Pawn, {Dead, Far, First, Second}), First);
	EXPECT_EQ(Search(0.0f, 0.0f)->PickEnemy(*Pawn, {Dead, Far, Second, First}), Second);
	EXPECT_EQ(Search(0.0f, 0.0f)->PickEnemy(*Pawn, {Dead, nullptr}), nullptr);
	// Random: index trunc(F * n) of the living ones, every one reachable.
	TSet<AQVCharacter*> Picked;
	UBTS_FindEnemy* Random = Search(0.0f, 0.0f, EAI_SearchSelectType::Random);
	FMath::RandInit(4);
	for (int32 Index = 0; Index < 200; ++Index)
	{
		AQVCharacter* Pick = Random->PickEnemy(*Pawn, {Dead, First, Second, Far});
		ASSERT_NE(Pick, nullptr);
		EXPECT_NE(Pick, Dead);
		Picked.Add(Pick);
	}
	EXPECT_EQ(Picked.Num(), 3);
}

TEST_F(ServiceFindEnemy, AGimmickFiltersTheCandidatesLeftByRangeAndConeBeforeThePick)
{
	AServiceTestGimmick* Gimmick = World->SpawnActor<AServiceTestGimmick>(FVector::ZeroVector, FRotator::ZeroRotator);
	AServiceTestCharacter* Near = Make(99, FVector(100.0, 0.0, 0.0));
	AServiceTestCharacter* Middle = Make(99, FVector(300.0, 0.0, 0.0));
	AServiceTestCharacter* Out = Make(99, FVector(900.0, 0.0, 0.0));
	EXPECT_EQ(Search(500.0f, 0.0f)->PickEnemy(*Gimmick, {Near, Middle, Out}), Middle);
	// The pick alone would not prove the order of the steps: filtering first would also remove
	// Near and still end at Middle. The list the gimmick received shows that Out, at 900 units,
	// was already gone.
	EXPECT_EQ(Gimmick->Offered, (TArray<AQVCharacter*>{Near, Middle})) << "the filter sees what range and cone left";
	EXPECT_EQ(Search(500.0f, 0.0f)->PickEnemy(*Gimmick, {Near, Out}), nullptr) << "a filter that empties the list picks none";
	AServiceTestCharacter* Pawn = Make(1, FVector::ZeroVector);
	EXPECT_EQ(Search(500.0f, 0.0f)->PickEnemy(*Pawn, {Near, Middle, Out}), Near) << "other pawns have no filter";
	Gimmick->Destroy();
}

TEST_F(ServiceFindEnemy, TheTeamKeyChoosesMonstersOrTheOpponentHeroAndAnEmptySearchClearsTheKey)
{
	Board->AddKey(TEXT("Target"), EBlackboardKeyType::Object);
	Board->AddKey(TEXT("Team"), EBlackboardKeyType::Int);
	AServiceTestCharacter* Pawn = Make(1, FVector::ZeroVector);
	AServiceTestCharacter* Monster = Make(99, FVector(300.0, 0.0, 0.0));
	// Make would register team 2 as a monster, so the opponent is spawned by hand and set as that
	// team's hero. It stands 300 units away like the monster, so distance cannot explain which of
	// the two is found.
	AServiceTestCharacter* Opponent = World->SpawnActor<AServiceTestCharacter>(FVector(-300.0, 0.0, 0.0), FRotator::ZeroRotator);
	Opponent->TeamID_ = 2;
	Teams->SetPlayerCharacter(2, Opponent);
	Run(Pawn, R"({"Class": "BTComposite_Selector", "Services": [{"Class": "BTS_FindEnemy", "Properties": {"ResultActor": {"SelectedKeyName": "Target"},
		"TeamID": {"SelectedKeyName": "Team"}, "SearchRange": 1000, "RandomDeviation": 0}}],
		"Children": [{"Class": "BTTask_Wait", "Properties": {"WaitTime": 1000}}]})");
	BB()->SetValueAsInt(TEXT("Team"), 1);
	Frames(65);
	EXPECT_EQ(BB()->GetValueAsObject(TEXT("Target")), Monster) << "a story stage: the monsters";
	// GetStageRow returns a pointer to this row, so the change is seen at the next tick without
	// restarting the tree.
	Stage.Row.StageType = EBattleKind::Pvp;
	Frames(60);
	EXPECT_EQ(BB()->GetValueAsObject(TEXT("Target")), Opponent) << "player versus player: the opponent hero";
	// The monster is still alive 300 units away, so a null result also shows that a player versus
	// player search does not fall back to it.
	Opponent->State_ = ECharState::CS_Death;
	Frames(60);
	EXPECT_EQ(BB()->GetValueAsObject(TEXT("Target")), nullptr) << "nothing found clears the key";
}

TEST(ServiceDescriptions, TheEnemyAndRandomServicesNameTheirKeys)
{
	UBTS_FindEnemy* Search = NewObject<UBTS_FindEnemy>();
	Search->ResultActor.SelectedKeyName = FName(TEXT("Target"));
	EXPECT_EQ(Search->GetStaticDescription(), FString(TEXT("Find Enemy:\nResult = Target")));
	UBTS_Character_FindEnemy* Character = NewObject<UBTS_Character_FindEnemy>();
	Character->ResultActor.SelectedKeyName = FName(TEXT("Enemy"));
	EXPECT_EQ(Character->GetStaticDescription(), FString(TEXT("Find Enemy:\nResult = Enemy")));
	Search->MarkAsGarbage();
	Character->MarkAsGarbage();
}
