// The patrol-point and random-value services: the patrol point's ranges, quadrants and pull-back
// toward home, the countdown restart when the key is written from elsewhere, and the random
// values by key type.
#include <cmath>

#include "Ashenwarden/AI/Service/BTS_BlackBoardRandom.h"
#include "Ashenwarden/AI/Service/BTS_FindPatrolLocation.h"
#include "ServiceTestWorld.h"

using AwServiceTest::FServiceWorld;

namespace
{
	// The patrol point the service makes, with the draws replayed in the order X magnitude,
	// X sign, Y magnitude, Y sign, pull-back step.
	FVector ExpectedPatrolPoint(int32 Seed, const FVector& Location, const FVector& Home, int32 Range)
	{
		// The draws come from the shared random stream and move it on, so a caller has to seed
		// again before it asks the service for its point.
		FMath::RandInit(Seed);
		const double FX = FMath::FRand();
		const double SX = FMath::FRand() >= 0.5f ? 1.0 : -1.0;
		const double FY = FMath::FRand();
		const double SY = FMath::FRand() >= 0.5f ? 1.0 : -1.0;
		FVector Point(Location.X + SX * (100.0 + 200.0 * FX), Location.Y + SY * (100.0 + 200.0 * FY), Location.Z);
		const float RR = float(Range * Range);
		const float D2 = float(FVector::DistSquared2D(Point, Home));
		// Only a point outside the range takes the fifth draw, so a call uses four or five values
		// of the stream.
		if (D2 > RR)
		{
			// The direction runs from the location, not from the new point, and ignores height.
			// Standing at home yields a zero vector, so the pull then has no effect.
			const FVector Direction = FVector(Home.X - Location.X, Home.Y - Location.Y, 0.0).GetSafeNormal();
			const double Step = 50.0 + 50.0 * double(FMath::FRand());
			// The scale is the ratio of squared distances, above 1 here and capped at 5. A point
			// 1000 units out with a range of 800 gives 1000000 / 640000 = 1.5625. A range of 0
			// takes the cap directly and avoids the division.
			const double Scale = RR > 0.0f ? FMath::Min(D2 / RR, 5.0f) : 5.0;
			Point.X += Direction.X * Step * Scale;
			Point.Y += Direction.Y * Step * Scale;
		}
		return Point;
	}
}

TEST(ServicePatrolPoint, AtHomeThePointLiesOneToThreeHundredAwayInEachAxisInEveryQuadrant)
{
	const UBTS_FindPatrolLocation* Service = GetDefault<UBTS_FindPatrolLocation>();
	TSet<int32> Quadrants;
	for (int32 Seed = 1; Seed <= 200; ++Seed)
	{
		FMath::RandInit(Seed);
		// A corner point can be about 424 units out, past the range of 400, and so count as too
		// far. It still is not moved, since the location differs from home only in height and the
		// direction is flat; that is why the plain 100 to 300 bounds hold.
		const FVector Point = Service->MakePatrolPoint(FVector(0.0, 0.0, 40.0), FVector::ZeroVector, 400);
		EXPECT_GE(FMath::Abs(Point.X), 100.0);
		EXPECT_LE(FMath::Abs(Point.X), 300.0);
		EXPECT_GE(FMath::Abs(Point.Y), 100.0);
		EXPECT_LE(FMath::Abs(Point.Y), 300.0);
		EXPECT_EQ(Point.Z, 40.0);
		// Numbers the quadrant 0 to 3: a point at (-150, 120) gives 0 + 2 = 2. Neither coordinate
		// can be 0, as each is at least 100 in size.
		Quadrants.Add((Point.X > 0 ? 1 : 0) + (Point.Y > 0 ? 2 : 0));
	}
	EXPECT_EQ(Quadrants.Num(), 4);
}

TEST(ServicePatrolPoint, APointBeyondThePatrolRangeIsPulledTowardHome)
{
	struct FCase
	{
		FVector Location;
		FVector Home;
		int32 Range;
	};
	const FCase Cases[] = {
		{FVector(2000.0, 0.0, 0.0), FVector::ZeroVector, 400},   // far out: the full scale of 5
		{FVector(0.0, -900.0, 10.0), FVector(0.0, 0.0, 0.0), 800}, // just outside: a small scale
		{FVector(50.0, 50.0, 0.0), FVector::ZeroVector, 0},      // a range of 0: always pulled, scale 5
		{FVector(10.0, 10.0, 0.0), FVector(10.0, 10.0, 0.0), 0}, // at home with range 0: no direction
	};
	const UBTS_FindPatrolLocation* Service = GetDefault<UBTS_FindPatrolLocation>();
	for (const FCase& Case : Cases)
	{
		for (int32 Seed : {3, 17, 99})
		{
			const FVector Expected = ExpectedPatrolPoint(Seed, Case.Location, Case.Home, Case.Range);
			FMath::RandInit(Seed);
			const FVector Point = Service->MakePatrolPoint(Case.Location, Case.Home, Case.Range);
			EXPECT_NEAR(Point.X, Expected.X, 1e-6) << *Case.Location.ToString() << " seed " << Seed;
			EXPECT_NEAR(Point.Y, Expected.Y, 1e-6) << *Case.Location.ToString() << " seed " << Seed;
			EXPECT_EQ(Point.Z, Case.Location.Z);
		}
	}
	// Far out the pull is 250 to 500 units toward home along X, never past the candidate's side.
	FMath::RandInit(5);
	const FVector Far = Service->MakePatrolPoint(FVector(2000.0, 0.0, 0.0), FVector::ZeroVector, 400);
	// The candidate's X lies in 1700 to 2300, at least 4.25 times the range, so the squared ratio
	// is above 18 and the cap of 5 applies. A step of 50 to 100 then gives 250 to 500, which
	// leaves X between 1200 and 2050.
	EXPECT_GE(Far.X, 2000.0 - 300.0 - 500.0);
	EXPECT_LE(Far.X, 2000.0 + 300.0 - 250.0);
}

class ServicePatrolTree : public FServiceWorld
{
protected:
	void SetUp() override
	{
		FServiceWorld::SetUp();
		Board->AddKey(TEXT("PatrolLocation"), EBlackboardKeyType::Vector);
		Monster = Make(99, FVector(0.0, 0.0, 0.0));
		Monster->SpawnZoneLocation_ = FVector::ZeroVector;
	}

	// The flag goes into the JSON as the bare word true or false. Each call makes a new controller
	// through Run, so a test that starts twice has to release the monster in between.
	void Start(bool bReset)
	{
		const FString Json = FString::Printf(TEXT(R"({"Class": "BTComposite_Selector", "Services": [{"Class": "BTS_FindPatrolLocation",
			"Properties": {"ResultLocation": {"SelectedKeyName": "PatrolLocation"}, "RandomDeviation": 0, "bResetInterval_BBValueChange": %s}}],
			"Children": [{"Class": "BTTask_Wait", "Properties": {"WaitTime": 1000}}]})"),
			bReset ? TEXT("true") : TEXT("false"));
		Run(Monster, *Json);
	}

	AServiceTestCharacter* Monster = nullptr;
};

TEST_F(ServicePatrolTree, ThePointIsWrittenEveryThreeSecondsAndOnlyWithAStageManager)
{
	Start(true);
	// The branch starts in the first frame; the first tick comes one interval later.
	Frames(180);
	EXPECT_FALSE(BB()->IsVectorValueSet(TEXT("PatrolLocation"))) << "the first tick waits one interval";
	Frames(3);
	ASSERT_TRUE(BB()->IsVectorValueSet(TEXT("PatrolLocation")));
	const FVector Point = BB()->GetValueAsVector(TEXT("PatrolLocation"));
	EXPECT_GE(FMath::Abs(Point.X), 100.0);
	EXPECT_LE(FMath::Abs(Point.X), 300.0);

	BB()->ClearValue(FName(TEXT("PatrolLocation")));
	UBattleStageManager::_Instance = nullptr;
	// The offset is still drawn: one tick without a stage manager takes four values of the stream.
	FMath::RandInit(7);
	for (int32 I = 0; I < 4; ++I)
	{
		FMath::Rand();
	}
	const int32 AfterOneTick = FMath::Rand();
	FMath::RandInit(7);
	// 200 frames are 3.33 s, room for one 3 s interval but not two. The next value drawn matches
	// AfterOneTick only if exactly four were taken before it.
	Frames(200);
	EXPECT_FALSE(BB()->IsVectorValueSet(TEXT("PatrolLocation"))) << "without a stage manager nothing is written";
	EXPECT_EQ(FMath::Rand(), AfterOneTick);
}

TEST_F(ServicePatrolTree, WritingTheKeyRestartsTheCountdownUnlessTheFlagIsCleared)
{
	const FVector Marker(1.0, 2.0, 3.0);
	for (const bool bReset : {true, false})
	{
		SCOPED_TRACE(bReset ? "reset" : "no reset");
		Start(bReset);
		Frames(120); // 2 s into the first 3 s
		BB()->SetValueAsVector(TEXT("PatrolLocation"), Marker);
		Frames(70); // 3.17 s: past the first interval
		const bool bStillMarker = BB()->GetValueAsVector(TEXT("PatrolLocation")) == Marker;
		// The marker is written at 2 s. A restarted countdown ends near 5 s, so the marker
		// survives the check at 3.17 s; without the restart the tick near 3 s has overwritten it.
		EXPECT_EQ(bStillMarker, bReset);
		Frames(120); // 5.17 s: past the restarted interval too
		EXPECT_NE(BB()->GetValueAsVector(TEXT("PatrolLocation")), Marker);
		Brain->StopTree();
		Controller->UnPossess();
		Controller->Destroy();
	}
}

TEST(ServiceRandomValue, IntegerPicksCoverTheRangeEvenlyAndAnUpsideDownRangeGivesTheMinimum)
{
	UBTS_BlackBoardRandom* Service = NewObject<UBTS_BlackBoardRandom>();
	FMath::RandInit(11);
	TArray<int32> Counts;
	Counts.SetNumZeroed(101);
	// An even spread gives 400 hits per value. The limits of 300 and 500 lie about five standard
	// deviations away (one is about 20), so chance alone hardly ever breaks them.
	const int32 Draws = 101 * 400;
	for (int32 Index = 0; Index < Draws; ++Index)
	{
		const int32 Value = Service->PickInteger();
		ASSERT_GE(Value, 0);
		ASSERT_LE(Value, 100);
		++Counts[Value];
	}
	for (int32 Value = 0; Value <= 100; ++Value)
	{
		EXPECT_GT(Counts[Value], 300) << Value;
		EXPECT_LT(Counts[Value], 500) << Value;
	}
	Service->MinValue = 7;
	Service->MaxValue = 3;
	EXPECT_EQ(Service->PickInteger(), 7);
	// The number of values here is 2^32, which does not fit in an int32. Every int is a valid
	// result, so there is nothing to compare.
	Service->MinValue = MIN_int32;
	Service->MaxValue = MAX_int32;
	for (int32 Index = 0; Index < 100; ++Index)
	{
		Service->PickInteger(); // the whole int range does not overflow
	}
}

class ServiceRandomTree : public FServiceWorld
{
};

TEST_F(ServiceRandomTree, EachKeyTypeGetsItsKindOfValue)
{
	struct FCase
	{
		EBlackboardKeyType Type;
		const TCHAR* Key;
	};
	const FCase Cases[] = {{EBlackboardKeyType::Int, TEXT("I")}, {EBlackboardKeyType::Float, TEXT("F")},
		{EBlackboardKeyType::Vector, TEXT("V")}, {EBlackboardKeyType::Bool, TEXT("B")}, {EBlackboardKeyType::Name, TEXT("N")}};
	for (const FCase& Case : Cases)
	{
		Board->AddKey(Case.Key, Case.Type);
	}
	AServiceTestCharacter* Pawn = Make(99, FVector::ZeroVector);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*FString(Case.Key));
		const FString Json = FString::Printf(TEXT(R"({"Class": "BTComposite_Selector", "Services": [{"Class": "BTS_BlackBoardRandom",
			"Properties": {"RandomResultBlackgoard": {"SelectedKeyName": "%s"}, "MinValue": 2, "MaxValue": 9, "RandomDeviation": 0}}],
			"Children": [{"Class": "BTTask_Wait", "Properties": {"WaitTime": 1000}}]})"), Case.Key);
		Run(Pawn, *Json);
		Frames(5);
		EXPECT_FALSE(BB()->IsKeyValueSet(BB()->GetKeyID(Case.Key))) << "no tick when the search enters the branch";
		TSet<int32> Seen;
		for (int32 Tick = 0; Tick < 40; ++Tick)
		{
			Frames(60);
			switch (Case.Type)
			{
			case EBlackboardKeyType::Int:
				Seen.Add(BB()->GetValueAsInt(Case.Key));
				break;
			case EBlackboardKeyType::Float:
			{
				const float Value = BB()->GetValueAsFloat(Case.Key);
				EXPECT_EQ(Value, FMath::RoundToFloat(Value));
				Seen.Add(int32(Value));
				break;
			}
			case EBlackboardKeyType::Vector:
			{
				// The direction varies and the length is the drawn whole number, so the length is
				// what gets compared with the bounds.
				const double Length = BB()->GetValueAsVector(Case.Key).Size();
				EXPECT_NEAR(Length, std::round(Length), 1e-4);
				Seen.Add(int32(std::round(Length)));
				break;
			}
			case EBlackboardKeyType::Bool:
				Seen.Add(BB()->GetValueAsBool(Case.Key) ? 1 : 0);
				break;
			default:
				// A key of type Name stays unset through all ticks, and Seen stays empty, so the
				// range loop below has nothing to check.
				EXPECT_FALSE(BB()->IsKeyValueSet(BB()->GetKeyID(Case.Key)));
				break;
			}
		}
		for (const int32 Value : Seen)
		{
			if (Case.Type == EBlackboardKeyType::Bool)
			{
				EXPECT_TRUE(Value == 0 || Value == 1);
			}
			else
			{
				EXPECT_GE(Value, 2);
				EXPECT_LE(Value, 9);
			}
		}
		if (Case.Type != EBlackboardKeyType::Name)
		{
			EXPECT_GE(Seen.Num(), 2) << "the values vary";
		}
		Brain->StopTree();
		Controller->UnPossess();
		Controller->Destroy();
	}
}

TEST_F(ServicePatrolTree, ARootServiceKeepsItsCountdownAcrossPassesWhenItDoesNotRestartOnActivation)
{
	// The only child ends every 0.2 s, so the root starts a new pass five times a second.
	for (const bool bRestart : {true, false})
	{
		SCOPED_TRACE(bRestart ? "restart on each activation" : "keep the countdown");
		const FString Json = FString::Printf(TEXT(R"({"Class": "BTComposite_Selector", "Services": [{"Class": "BTS_FindPatrolLocation",
			"Properties": {"ResultLocation": {"SelectedKeyName": "PatrolLocation"}, "RandomDeviation": 0, "bRestartTimerOnEachActivation": %s}}],
			"Children": [{"Class": "BTTask_Wait", "Properties": {"WaitTime": 0.2}}]})"),
			bRestart ? TEXT("true") : TEXT("false"));
		Run(Monster, *Json);
		// 200 frames are 3.33 s, while a pass lasts about 0.2 s. Restarting at each pass sets the
		// 3 s countdown back before it can end, so nothing is written; the kept countdown runs out
		// once and writes the point.
		Frames(200);
		EXPECT_EQ(BB()->IsVectorValueSet(TEXT("PatrolLocation")), !bRestart);
		Brain->StopTree();
		BB()->ClearValue(FName(TEXT("PatrolLocation")));
		Controller->UnPossess();
		Controller->Destroy();
	}
}
