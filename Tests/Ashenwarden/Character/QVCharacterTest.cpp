// The battle character: its life on one pooled actor (ids, set-up, the 0.1 s asset poll, the
// hand-back), its state table, the damage formulas, the fight on the montage frame, one death, and
// pending timers of a character that has gone back to its pool.
#include "QVCharacterTestFixture.h"

#include "Ashenwarden/Character/CharacterMesEffectComponent.h"

#include "Ashenwarden/Core/QVGameUtil.h"
#include "Engine/Object/Enum.h"
#include "Engine/Platform/AudioRecorder.h"

using namespace QVCharTest;

namespace
{
	// Builds a hit of a known size. The attack and both damage bounds are written after SetStatus,
	// so they hold whatever it filled in, and with both bounds at 1.0 a hit of 100 takes 100.
	// Attacker may be null, as the delayed-hit test passes it, and each call draws a fresh HitUID.
	FHitParam PlainHit(AQVCharacter* Attacker, int64 Attack)
	{
		FHitParam Hit;
		Hit.HitUID = FHitParam::CreateUID();
		Hit.AttackerStatus.SetStatus(Attacker);
		Hit.AttackerStatus.AttackDamage = QVUnitInt::FromInt64(Attack);
		Hit.AttackerStatus.MinDamage_P = 1.0;
		Hit.AttackerStatus.MaxDamage_P = 1.0;
		return Hit;
	}

	// Reads the current health as a plain integer, so that the tests can subtract a value taken
	// before a hit from one taken after it.
	int64 HP(const AQVCharacter* Character) { return Character->GetCharacterStatus()->GetCurrentHP().ToInt64(); }
}

// Taking a character draws its id and the hand-back releases it. The search starts one past the
// last id given, wraps from 2147483647 to 1 and steps over ids in the list: after 5, with 6, 8 and
// 7 in use, the next is 9. Zero is left out because it marks a character without an id.
TEST_F(FCharacterArena, CreationIdsWrapSkipIdsInUseAndAreGivenBack)
{
	struct FCase
	{
		int32 Last;
		TArray<int32> InUse;
		int32 Expected;
	};
	const FCase Cases[] = {
		{0, {}, 1},
		{41, {}, 42},
		{2147483647, {}, 1},
		{2147483647, {1, 2}, 3},
		{5, {6, 8, 7}, 9},
	};
	for (const FCase& C : Cases)
	{
		// Both statics are set before Take, since the id is drawn while the character is handed
		// out.
		AQVCharacter::Global_UID_ = C.Last;
		AQVCharacter::Creative_UID_List = C.InUse;
		ATestFighter* Fighter = Take(1, FVector::ZeroVector);
		ASSERT_NE(Fighter, nullptr);
		EXPECT_EQ(Fighter->CacheUID_, C.Expected) << "after " << C.Last;
		EXPECT_TRUE(AQVCharacter::Creative_UID_List.Contains(C.Expected));
		Fighter->ReturnToPool();
		EXPECT_EQ(Fighter->CacheUID_, 0);
		EXPECT_FALSE(AQVCharacter::Creative_UID_List.Contains(C.Expected));
		// Array equality compares order as well, so giving the id back has to leave {6, 8, 7}
		// exactly as it was and not just hold the same numbers.
		EXPECT_EQ(AQVCharacter::Creative_UID_List, C.InUse);
	}
	// The last case leaves 6, 8 and 7 in this static list with no character behind them. It is
	// emptied so that they do not count as in use after this test.
	AQVCharacter::Creative_UID_List.Reset();
}

// The record a character reads is its own class's, else the nearest registered base's, else the
// defaults, and follows every registration and removal made after it was first read.
TEST_F(FCharacterArena, ClassRecordFollowsRegistrationsAfterFirstRead)
{
	ATestFighter* Fighter = Take(1, FVector(0.0, 0.0, 100.0));
	ASSERT_NE(Fighter, nullptr);
	// Asks for the record anew at each call and keeps no pointer, because a registration between
	// two calls can change which record applies or where it is stored.
	auto Delay = [&] { return Fighter->GetCharacterStaticData()->EndCharacterDelay; };
	auto Register = [](const UClass* Class, float Seconds) {
		FCharacterStaticData Data;
		Data.EndCharacterDelay = Seconds;
		AQVCharacter::SetClassStaticData(Class, Data);
	};
	EXPECT_FLOAT_EQ(Delay(), 3.0f);
	Register(ATestFighter::StaticClass(), 7.0f);
	EXPECT_FLOAT_EQ(Delay(), 7.0f);
	// A second registration for the same class replaces the first, so 8 is read and not 7.
	Register(ATestFighter::StaticClass(), 8.0f);
	EXPECT_FLOAT_EQ(Delay(), 8.0f);
	// A record for the base class does not displace the fighter's own one: the nearest class wins,
	// whatever the order of registration.
	Register(AQVCharacter::StaticClass(), 5.0f);
	EXPECT_FLOAT_EQ(Delay(), 8.0f);
	// Removal uncovers the next record up the chain: without its own 8 the fighter reads the
	// base's 5, and once that goes too, the default 3.
	AQVCharacter::ClearClassStaticData(ATestFighter::StaticClass());
	EXPECT_FLOAT_EQ(Delay(), 5.0f);
	AQVCharacter::ClearClassStaticData(AQVCharacter::StaticClass());
	EXPECT_FLOAT_EQ(Delay(), 3.0f);
	// Many more classes registered (the records may move): the own record is still the one read.
	Register(ATestFighter::StaticClass(), 9.0f);
	EXPECT_FLOAT_EQ(Delay(), 9.0f);
	// The four extra records hold 1.0, a value the fighter never expects, so a lookup that strayed
	// to one of them would show at once.
	for (const UClass* Other : {AQVCharacterBase::StaticClass(), APooledCharacter::StaticClass(), ACharacter::StaticClass(), APawn::StaticClass()})
	{
		Register(Other, 1.0f);
	}
	EXPECT_FLOAT_EQ(Delay(), 9.0f);
	for (const UClass* Other : {AQVCharacterBase::StaticClass(), APooledCharacter::StaticClass(), ACharacter::StaticClass(), APawn::StaticClass()})
	{
		AQVCharacter::ClearClassStaticData(Other);
	}
}

// Runs one actor through two uses, on team 1 and then on team 99. Anything the first use leaves
// behind, whether flags, queue, attack time or references, would be seen in the second.
TEST_F(FCharacterArena, LifeCycleRepeatsOnOneActorAndOldReferencesResolveToNothing)
{
	ATestFighter* First = Take(1, FVector::ZeroVector);
	ASSERT_NE(First, nullptr);
	// Stands for this one use of the actor and not for the actor itself. It resolves until the
	// hand-back and must stay empty afterwards.
	const FProveCharacter OldUse(First);
	EXPECT_EQ(OldUse.Get(), First);
	EXPECT_EQ(First->GetTeamID(), 1);
	EXPECT_TRUE(First->ActorHasTag(FName(TEXT("Character"))));
	// The asset poll runs every 0.1 s: nothing is complete before it first fires.
	EXPECT_FALSE(First->IsLoad_Completed_);
	Harness.AdvanceSeconds(0.1);
	EXPECT_TRUE(First->IsLoad_Completed_);
	// The poll stops its own timer once the assets are complete, so a loaded character is not
	// polled any further.
	EXPECT_FALSE(World->GetTimerManager().IsTimerActive(First->AssetDataLoadComplete_TimeHandler));

	// Flags of this use that must not reach the next one.
	First->bAIPause = true;
	First->SpecialStateBitFlag_ = ECharSpecialStateBit::CSS_DamageImmune;
	First->NextAttackTime_ = Now() + 100.0f;
	First->ForceSkillQueue_.push_back(5);
	First->ReturnToPool();
	EXPECT_FALSE(First->IsSpawned());
	EXPECT_EQ(OldUse.Get(), nullptr);
	EXPECT_EQ(First->CharacterID_, 0);
	EXPECT_TRUE(First->ForceSkillQueue_.empty());

	ATestFighter* Again = Take(99, FVector(100.0, 0.0, 0.0));
	ASSERT_EQ(Again, First) << "the pool hands the same actor out again";
	EXPECT_NE(Again->CacheUID_, 0);
	// The actor has the same address as in the first use, so comparing pointers alone would take
	// the new use for the old one. The old reference has to tell the two uses apart.
	EXPECT_EQ(OldUse.Get(), nullptr);
	EXPECT_FALSE(Again->bAIPause);
	EXPECT_EQ(Again->SpecialStateBitFlag_, ECharSpecialStateBit::CSS_None);
	EXPECT_EQ(Again->NextAttackTime_, 0.0f);
	EXPECT_EQ(Again->State_, ECharState::CS_Stand);
	EXPECT_EQ(Again->GetTeamID(), 99);
}

TEST_F(FCharacterArena, StateRequestsFollowTheTable)
{
	ATestFighter* A = Take(1, FVector::ZeroVector);
	ASSERT_NE(A, nullptr);
	Harness.AdvanceSeconds(0.1);
	struct FCase
	{
		ECharState From;
		ECharState Request;
		ECharState Expected;
	};
	// A plain stand request does not break off an attack or a mesmerized state, though it does end
	// a move. Requests for Hit and Pickup leave the state as it was.
	const FCase Cases[] = {
		{ECharState::CS_Attack, ECharState::CS_Stand, ECharState::CS_Attack},
		{ECharState::CS_Mesmerized, ECharState::CS_Stand, ECharState::CS_Mesmerized},
		{ECharState::CS_Move, ECharState::CS_Stand, ECharState::CS_Stand},
		{ECharState::CS_Stand, ECharState::CS_Move, ECharState::CS_Move},
		{ECharState::CS_Stand, ECharState::CS_PatrolMove, ECharState::CS_PatrolMove},
		{ECharState::CS_Stand, ECharState::CS_Mesmerized, ECharState::CS_Mesmerized},
		{ECharState::CS_Stand, ECharState::CS_Hit, ECharState::CS_Stand},
		{ECharState::CS_Move, ECharState::CS_Pickup, ECharState::CS_Move},
		// No living enemy: an attack request changes nothing.
		{ECharState::CS_Stand, ECharState::CS_Attack, ECharState::CS_Stand},
	};
	for (const FCase& C : Cases)
	{
		// Writes the state directly, past the checks in SetState, so that each case starts from
		// its own state whatever the case before it ended in.
		A->State_ = C.From;
		A->SetState(C.Request, 0);
		EXPECT_EQ(A->State_, C.Expected) << *StaticEnum<ECharState>()->GetNameStringByValue(int64(C.From)) << " + "
										 << *StaticEnum<ECharState>()->GetNameStringByValue(int64(C.Request));
	}
	A->State_ = ECharState::CS_Attack;
	// SetState with CS_Stand is refused during an attack, as the first case of the table shows.
	// SetStateStand is the way that does end one, so the two are not interchangeable.
	A->SetStateStand();
	EXPECT_EQ(A->State_, ECharState::CS_Stand) << "SetStateStand ends an attack";

	// An enemy out of range and no skill: no attack and no hook.
	ATestFighter* Far = Take(99, FVector(5000.0, 0.0, 0.0));
	ASSERT_NE(Far, nullptr);
	Harness.AdvanceSeconds(0.1);
	A->SetEnemyPresent(Far);
	// Empties the fighter's record of states first, so that an entry found below could only come
	// from the refused attack request.
	A->States.Reset();
	A->SetState(ECharState::CS_Attack, 0);
	EXPECT_EQ(A->State_, ECharState::CS_Stand);
	EXPECT_TRUE(A->States.IsEmpty());

	// Death is final: a second request and later requests change nothing.
	A->SetState(ECharState::CS_Death, 0);
	EXPECT_TRUE(A->IsDead());
	// The count is taken after the first death and compared again after three more requests, so a
	// death handled twice would raise it.
	const int32 Deaths = A->Deaths;
	A->SetState(ECharState::CS_Death, 0);
	A->SetState(ECharState::CS_Move, 0);
	A->SetStateStand();
	EXPECT_EQ(A->State_, ECharState::CS_Death);
	EXPECT_EQ(A->Deaths, Deaths);
	EXPECT_EQ(Deaths, 1);
}

// Covers what CreateDamageParam works out for a single hit: the armour factor, the critical flags
// and the dodge. Values that must be certain are tried 20 times, while the dodge, a real roll, is
// counted over 400 tries.
TEST_F(FCharacterArena, DefenceFactorsDodgeAndRolls)
{
	ATestFighter* Victim = Take(99, FVector::ZeroVector);
	ASSERT_NE(Victim, nullptr);
	struct FCase
	{
		int64 Armor;
		int64 Penetration;
		double PenetrationDamage;
		double ArmorAdd;
		double Expected;
	};
	// More armour than penetration gives 0.5 here, times ArmorAdd: 0.5 x 0.5 = 0.25. More
	// penetration than armour gives 1.5, times PenetrationDamage: 1.5 x 2 = 3. When the two are
	// equal the factor is 1 and neither multiplier counts, which is why that case carries 7.0 in
	// both.
	const FCase Cases[] = {
		{10000, 0, 1.0, 1.0, 0.5},
		{0, 10000, 1.0, 1.0, 1.5},
		{500, 500, 7.0, 7.0, 1.0},
		{10000, 0, 1.0, 0.5, 0.25},
		{0, 10000, 2.0, 1.0, 3.0},
	};
	for (const FCase& C : Cases)
	{
		Victim->Status->SetBasicStat64(EBasicStat64::ARMOR, C.Armor);
		FHitParam Hit;
		Hit.AttackerStatus.PenetrationArmor = C.Penetration;
		Hit.AttackerStatus.PenetrationDamage = C.PenetrationDamage;
		Hit.AttackerStatus.ArmorAdd = C.ArmorAdd;
		const FDamageParam DP = Victim->CreateDamageParam(Hit, nullptr, QVUnitInt());
		EXPECT_DOUBLE_EQ(DP.Armor_GetDamageAbsorbOrEmit, C.Expected) << C.Armor << " vs " << C.Penetration;
	}
	Victim->Status->SetBasicStat64(EBasicStat64::ARMOR, 0);

	// A chance of 0.99 or more always succeeds; fatal needs a critical.
	FHitParam Sure;
	Sure.AttackerStatus.CriticalChance = 0.99;
	Sure.AttackerStatus.FatalChance = 1.0;
	Sure.AttackerStatus.SuperCriticalChance = 0.0;
	for (int32 I = 0; I < 20; ++I)
	{
		const FDamageParam DP = Victim->CreateDamageParam(Sure, nullptr, QVUnitInt());
		EXPECT_TRUE(DP.bCritical && DP.bFatal && !DP.bSuperCritical);
	}
	FHitParam NoCrit;
	NoCrit.AttackerStatus.FatalChance = 1.0;
	// The fatal and super-critical chances are both certain here, yet neither flag may appear,
	// because both depend on a critical that the default chance does not give.
	NoCrit.AttackerStatus.SuperCriticalChance = 1.0;
	for (int32 I = 0; I < 20; ++I)
	{
		const FDamageParam DP = Victim->CreateDamageParam(NoCrit, nullptr, QVUnitInt());
		EXPECT_FALSE(DP.bCritical || DP.bFatal || DP.bSuperCritical);
	}

	// Dodge: only when the victim's dodge exceeds the attacker's accuracy, then about 70 %.
	struct FDodge
	{
		int64 Accuracy;
		int64 Dodge;
		bool bCanDodge;
	};
	// The middle case sets dodge equal to accuracy and must never dodge: the comparison is strict.
	for (const FDodge& C : {FDodge{500, 400, false}, FDodge{400, 400, false}, FDodge{400, 500, true}})
	{
		Victim->Status->SetBasicStat64(EBasicStat64::DODGE, C.Dodge);
		FHitParam Hit;
		Hit.AttackerStatus.Accuracy = C.Accuracy;
		int32 Dodged = 0;
		for (int32 I = 0; I < 400; ++I)
		{
			Dodged += Victim->CreateDamageParam(Hit, nullptr, QVUnitInt()).bDoge ? 1 : 0;
		}
		if (C.bCanDodge)
		{
			// At 70 % the 400 tries give 280 dodges on average with a standard deviation of about
			// 9, so limits 40 away on either side leave chance almost no room to fail the test.
			EXPECT_GT(Dodged, 240);
			EXPECT_LT(Dodged, 320);
		}
		else
		{
			EXPECT_EQ(Dodged, 0);
		}
	}
}

TEST_F(FCharacterArena, SpreadLiesInTheEasedBand)
{
	ATestFighter* Victim = Take(99, FVector::ZeroVector);
	ASSERT_NE(Victim, nullptr);
	// Dodge and accuracy are both 100, which puts the ratio r in the middle at 0.5.
	Victim->Status->SetBasicStat64(EBasicStat64::DODGE, 100);
	FDamageParam DP;
	DP.AttackerStatus.Accuracy = 100;
	// r = 0.5: the band runs from e(0.3) to e(0.7) of the way from 0.8 to 1.2.
	auto Ease = [](double X) {
		return X < 0.5 ? 0.5 * (1.0 - std::sqrt(1.0 - (2.0 * X) * (2.0 * X))) : 0.5 * (1.0 + std::sqrt(1.0 - (2.0 * X - 2.0) * (2.0 * X - 2.0)));
	};
	// Ease(0.3) is 0.5 x (1 - 0.8) = 0.1 and Ease(0.7) is 0.5 x (1 + 0.8) = 0.9, so the band runs
	// from 0.84 to 1.16.
	const double Lo = 0.8 + 0.4 * Ease(0.3);
	const double Hi = 0.8 + 0.4 * Ease(0.7);
	for (int32 I = 0; I < 200; ++I)
	{
		const float Spread = Victim->GetMinMaxDamage(DP);
		// The spread is a float while the band is worked out in double, so the limits are widened
		// by a hair for rounding.
		EXPECT_GE(Spread, Lo - 1e-5);
		EXPECT_LE(Spread, Hi + 1e-5);
	}
	// Accuracy and dodge both 0: the top of the band.
	Victim->Status->SetBasicStat64(EBasicStat64::DODGE, 0);
	DP.AttackerStatus.Accuracy = 0;
	// With both values at 0 there is no ratio to form, so this case has a result of its own: 0.8 +
	// 0.4 = 1.2, above the 1.16 that the loop allows.
	EXPECT_FLOAT_EQ(Victim->GetMinMaxDamage(DP), 1.2f);
}

// One victim takes all the hits in turn. Its 100000 health is far above the total dealt, so health
// lost equals damage dealt and is never cut off at zero.
TEST_F(FCharacterArena, HitsDealDamageWithBonusesAndSkipDeadOrImmuneVictims)
{
	ATestFighter* Attacker = Take(1, FVector::ZeroVector);
	ATestFighter* Victim = Take(99, FVector(100.0, 0.0, 0.0), FFighterSetup{100000, 10, 200.0f, 1.0});
	ASSERT_TRUE(Attacker && Victim);
	struct FCase
	{
		const TCHAR* Name;
		float Weight;
		TArray<FSimpleHitData> Extra;
		bool bImmune;
		int64 Expected;
	};
	// DamageWeight multiplies the attack, 100 x 1.5 = 150. The two additional entries bring 150 on
	// top of the plain 100, for 250 in all.
	const FCase Cases[] = {
		{TEXT("plain"), 1.0f, {}, false, 100},
		{TEXT("weighted"), 1.5f, {}, false, 150},
		{TEXT("extra sums then scales"), 1.0f, {{EDamageType::Physical, 2.0f}, {EDamageType::Physical, 0.5f}}, false, 100 + 150},
		{TEXT("immune"), 1.0f, {}, true, 0},
	};
	for (const FCase& C : Cases)
	{
		Victim->SpecialStateBitFlag_ = C.bImmune ? ECharSpecialStateBit::CSS_DamageImmune : ECharSpecialStateBit::CSS_None;
		FHitParam Hit = PlainHit(Attacker, 100);
		Hit.HitData.DamageWeight = C.Weight;
		Hit.AdditionalDamageHitData = C.Extra;
		const int64 Before = HP(Victim);
		// Hit reports what it dealt and also takes it from the health. Both are compared with the
		// same figure, so an immune victim must report 0 as well as lose nothing.
		const QVUnitInt Dealt = Victim->Hit(Attacker, nullptr, Hit, QVUnitInt());
		EXPECT_TRUE(Dealt == QVUnitInt::FromInt64(C.Expected)) << C.Name;
		EXPECT_EQ(Before - HP(Victim), C.Expected) << C.Name;
	}
	Victim->SpecialStateBitFlag_ = ECharSpecialStateBit::CSS_None;

	// A heal on a dead character heals nothing.
	Victim->SetState(ECharState::CS_Death, 0);
	FHitParam Heal = PlainHit(Victim, 100);
	Heal.HitData.DamageType = EDamageType::Heal;
	EXPECT_TRUE(Victim->Hit(Victim, nullptr, Heal, QVUnitInt()).IsZero());
	EXPECT_TRUE(Victim->Hit(Attacker, nullptr, PlainHit(Attacker, 100), QVUnitInt()).IsZero());
}

namespace
{
	// Character rows 1 and 2 (the fighters' ids): 2 places its texts at the hit, 1 above its head.
	class FCharacterRows : public FCharacterArena
	{
		// Runs before the engine boots, so that the rows are on disk when the tables are loaded.
		// The plain arena has no such rows, which the test of the skipped floating text relies on.
		void BeforeBoot() override
		{
			Harness.WriteFile("Content/Tavik/Table/jsons/Characters.json", R"({
				"Class": "CharactersTable",
				"Rows": [
					{"nID": 1, "szName": "Hero", "szKeyName": "Hero", "fScale": 1.0, "nDamageFontLocation": 0},
					{"nID": 2, "szName": "ForestWolf", "szKeyName": "", "fScale": 1.0, "nDamageFontLocation": 1}
				]
			})");
		}
	};
}

// Three hits in the same instant shift their texts by 10 each to the left and down, and a hit
// after the time window starts again at the first place.
TEST_F(FCharacterRows, FloatingTextsStackWithinTwoHundredthsOfASecond)
{
	FRecordingWorld Recorder;
	FScopedCharacterWorld Scoped(Recorder);
	ATestFighter* Attacker = Take(1, FVector::ZeroVector);
	ATestFighter* Victim = Take(99, FVector(100.0, 0.0, 0.0), FFighterSetup{100000, 10, 200.0f, 1.0});
	ASSERT_TRUE(Attacker && Victim);
	ASSERT_NE(Victim->GetCharacterStatus()->GetCharacterTable(), nullptr);
	FHitParam Hit = PlainHit(Attacker, 10);
	Hit.Location = FVector(60.0, 0.0, 40.0);
	Harness.AdvanceSeconds(0.1);
	Victim->Hit(Attacker, nullptr, Hit, QVUnitInt());
	Victim->Hit(Attacker, nullptr, Hit, QVUnitInt());
	Victim->Hit(Attacker, nullptr, Hit, QVUnitInt());
	// At 64 frames a second one frame is about 0.016 s, still inside the 0.02 s window. Two frames
	// are about 0.031 s and leave it.
	Harness.RunFrames(2);
	Victim->Hit(Attacker, nullptr, Hit, QVUnitInt());
	ASSERT_EQ(Recorder.Texts.Num(), 4);
	// The hit is at X 60 and Z 40, and the first text stands 50 above it at Z 90. The second and
	// third step down to (50, 80) and (40, 70), and the fourth is back at (60, 90).
	const double Xs[] = {60.0, 50.0, 40.0, 60.0};
	const double Zs[] = {90.0, 80.0, 70.0, 90.0};
	for (int32 I = 0; I < 4; ++I)
	{
		EXPECT_DOUBLE_EQ(Recorder.Texts[I].Place.X, Xs[I]) << "text " << I;
		EXPECT_DOUBLE_EQ(Recorder.Texts[I].Place.Z, Zs[I]) << "text " << I;
		EXPECT_EQ(Recorder.Texts[I].Value, TEXT("10"));
	}
	// A dodge shows the status text.
	Victim->Status->SetBasicStat64(EBasicStat64::DODGE, 1000000);
	int32 Dodged = 0;
	for (int32 I = 0; I < 20; ++I)
	{
		Harness.RunFrames(2);
		const int32 Before = Recorder.Texts.Num();
		Victim->Hit(Attacker, nullptr, PlainHit(Attacker, 10), QVUnitInt());
		// A text counts only if this very hit added it. Without the check on the number of texts,
		// a dodge shown earlier would be counted again for a hit that showed nothing.
		if (Recorder.Texts.Num() > Before && Recorder.Texts.Last().Bits == EDamageStatusBits::EDB_Doge)
		{
			++Dodged;
			EXPECT_EQ(Recorder.Texts.Last().Value, TEXT("status"));
		}
	}
	// A dodge is a roll of about 70 %, so the test asks only for one among the 20 hits. None at
	// all is practically impossible.
	EXPECT_GT(Dodged, 0);
}

TEST_F(FCharacterArena, FloatingTextIsSkippedSilentlyWithoutTheCharacterRow)
{
	// The recorder is in place although nothing should reach it: an empty list then means that no
	// text was asked for, not that nobody listened.
	FRecordingWorld Recorder;
	FScopedCharacterWorld Scoped(Recorder);
	ATestFighter* Attacker = Take(1, FVector::ZeroVector);
	ATestFighter* Victim = Take(99, FVector(100.0, 0.0, 0.0), FFighterSetup{100000, 10, 200.0f, 1.0});
	ASSERT_TRUE(Attacker && Victim);
	// The floating text needs the victim's character row; a test fighter has none, so none shows.
	Victim->Hit(Attacker, nullptr, PlainHit(Attacker, 10), QVUnitInt());
	EXPECT_TRUE(Recorder.Texts.IsEmpty());
}

// Plays a whole fight, from attack requests over montage notifies to death and hand-back, and then
// plays it again on the same two actors, so that anything the first round left on them would upset
// the counts of the second.
TEST_F(FCharacterArena, AHeroAndAMonsterFightToADeathOnTheMontageFrameTwiceOnOneActor)
{
	TArray<ATestFighter*> FirstRound;
	for (int32 Round = 0; Round < 2; ++Round)
	{
		ATestFighter* Hero = Take(1, FVector::ZeroVector, FFighterSetup{1000, 300, 250.0f, 1.0});
		ATestFighter* Monster = Take(99, FVector(150.0, 0.0, 0.0), FFighterSetup{1000, 100, 250.0f, 1.0});
		ASSERT_TRUE(Hero && Monster) << "round " << Round;
		if (Round == 0)
		{
			FirstRound = {Hero, Monster};
		}
		else
		{
			// The pool may hand the two actors out in either order, so each is looked up in the
			// pair and not compared with its former role.
			EXPECT_TRUE(FirstRound.Contains(Hero) && FirstRound.Contains(Monster)) << "the same two actors fight again";
		}
		Harness.AdvanceSeconds(0.1);
		ASSERT_TRUE(Hero->IsLoad_Completed_ && Monster->IsLoad_Completed_);
		Hero->SetEnemyPresent(Monster);
		Monster->SetEnemyPresent(Hero);

		// When in its attack each hit lands: the notify sits half way through the one-second montage.
		TArray<float> HitTimes;
		// The callbacks hold this round's local variables by reference, so they must not fire
		// after the round. The monster's return to the pool further down comes before those
		// variables go out of scope.
		Monster->OnDamageEvent_.AddLambda([&](AQVCharacter*, QVUnitInt) { HitTimes.Add(Now() - Hero->PlayAttackMontageStartTime_); });
		int32 DeathEvents = 0;
		Monster->OnDeathEvent_.AddLambda([&](AQVCharacter*) { ++DeathEvents; });

		// Asks both sides to attack on every frame, as a request during a running attack does not
		// restart it. The limit of 640 frames is 10 s, ample for four one-second attacks, and
		// keeps a fight that stalls from looping forever.
		for (int32 Frame = 0; Frame < 64 * 10 && !Monster->IsDead(); ++Frame)
		{
			if (!Hero->IsDead())
			{
				Hero->SetStateAttack();
			}
			if (!Monster->IsDead())
			{
				Monster->SetStateAttack();
			}
			Harness.RunFrames(1);
		}
		ASSERT_TRUE(Monster->IsDead()) << "round " << Round << " hits " << HitTimes.Num() << " attacks " << Hero->PlayAttackMontage_
									   << " state " << int32(Hero->State_) << " playing " << Hero->IsAttacking();
		EXPECT_FALSE(Hero->IsDead());
		// 1000 HP against 300 a hit: four hits, each half way through a one-second attack.
		ASSERT_EQ(HitTimes.Num(), 4);
		for (int32 I = 0; I < HitTimes.Num(); ++I)
		{
			// The notify can only be seen on a frame, so a hit may be off by one frame from the
			// exact middle of the montage.
			EXPECT_NEAR(HitTimes[I], 0.5f, 1.0f / 64.0f) << "hit " << I;
		}
		// The monster lands three or four blows, as the last frame's order decides.
		EXPECT_GE(HP(Hero), 1000 - 4 * 100);
		EXPECT_LE(HP(Hero), 1000 - 3 * 100);
		EXPECT_EQ(DeathEvents, 1);
		EXPECT_EQ(Monster->Deaths, 1);
		EXPECT_TRUE(Monster->EndCharacter_);

		// Back to the pool after the end delay (3 s), through the ragdoll's end.
		Harness.AdvanceSeconds(3.2);
		EXPECT_FALSE(Monster->IsSpawned());
		EXPECT_EQ(Monster->CacheUID_, 0);
		// The hero survives and so has no death to send it back. It is returned by hand, so that
		// the next round can get the same two actors.
		Hero->ReturnToPool();
	}
}

// A delayed hit waits on a timer, and during the wait either side may go back to the pool. Losing
// the attacker keeps the damage, while losing the victim cancels it, even if the same actor is in
// use again when the time comes.
TEST_F(FCharacterArena, DelayedHitsSkipCharactersThatWentBackToThePool)
{
	ATestFighter* Attacker = Take(1, FVector::ZeroVector);
	ATestFighter* Victim = Take(99, FVector(100.0, 0.0, 0.0), FFighterSetup{100000, 10, 200.0f, 1.0});
	ASSERT_TRUE(Attacker && Victim);

	// A delay of 0.01 s or less lands at once.
	int64 Before = HP(Victim);
	Victim->Interval_Hit(0.01f, Attacker, nullptr, PlainHit(Attacker, 50), QVUnitInt());
	// No time is advanced between the call and this check, so the damage can only have landed
	// inside the call. The limit of 0.01 s itself still counts as immediate.
	EXPECT_EQ(Before - HP(Victim), 50);

	// The attacker goes back to its pool first: the hit lands with no one credited.
	Before = HP(Victim);
	Victim->Interval_Hit(0.25f, Attacker, nullptr, PlainHit(Attacker, 50), QVUnitInt());
	Attacker->ReturnToPool();
	Harness.AdvanceSeconds(0.3);
	// The damage travels in the hit, filled in while the attacker was still in use, so the full 50
	// lands without it.
	EXPECT_EQ(Before - HP(Victim), 50);
	EXPECT_EQ(Victim->LastHitLocation_, FVector::ZeroVector) << "no attacker location";

	// The victim goes back to its pool first: nothing lands on its next use.
	Victim->Interval_Hit(0.25f, nullptr, nullptr, PlainHit(nullptr, 50), QVUnitInt());
	Victim->ReturnToPool();
	ATestFighter* Reused = Take(99, FVector(100.0, 0.0, 0.0), FFighterSetup{100000, 10, 200.0f, 1.0});
	// The attacker's actor is free in the pool too and may come out first. The second Take then
	// yields the actor that was the victim, the one this part is about.
	if (Reused != Victim)
	{
		Reused = Take(99, FVector(100.0, 0.0, 0.0), FFighterSetup{100000, 10, 200.0f, 1.0});
	}
	ASSERT_EQ(Reused, Victim);
	// Health is read from the new use, since a fresh set-up has filled it again. The 0.5 s below
	// run well past the 0.25 s of the pending hit.
	Before = HP(Reused);
	Harness.AdvanceSeconds(0.5);
	EXPECT_EQ(HP(Reused), Before);
}

TEST_F(FCharacterArena, AnAttackCutShortByTheHandBackDoesNotReachTheNextUse)
{
	ATestFighter* Hero = Take(1, FVector::ZeroVector);
	ATestFighter* Monster = Take(99, FVector(150.0, 0.0, 0.0), FFighterSetup{100000, 10, 250.0f, 1.0});
	ASSERT_TRUE(Hero && Monster);
	Harness.AdvanceSeconds(0.1);
	Hero->SetEnemyPresent(Monster);
	Hero->SetStateAttack();
	// An attack has to be running at this point, or the checks after the hand-back would pass
	// without showing anything.
	ASSERT_TRUE(Hero->IsAttacking());
	const int64 Before = HP(Monster);
	Hero->ReturnToPool();
	// The hand-back drops the streamed look (the anim instance with it) or at least its montages.
	UAnimInstance* Anim = Hero->GetMesh()->GetAnimInstance<UAnimInstance>();
	EXPECT_TRUE(!Anim || !Anim->IsAnyMontagePlaying());
	EXPECT_FALSE(Hero->IsAttacking());
	// The cut attack's hit frame (0.5 s) passes: nothing lands.
	Harness.AdvanceSeconds(1.0);
	EXPECT_EQ(HP(Monster), Before);
}

namespace
{
	// The death-action row waits 5 s before the body explodes, longer than the 3 s end delay.
	class FCharacterDeathDelay : public FCharacterArena
	{
		// The row is written before boot, so that it is there when the table is loaded.
		void BeforeBoot() override
		{
			Harness.WriteFile("Content/Tavik/Table/DataTable/DT_DeathAction.json", R"({
				"RowStruct": "DeathActionDTRow",
				"Rows": [ { "Name": "Default", "DeathAction": "Explosion", "DeathActionDelay": 5.0 } ]
			})");
		}
	};
}

// The victim has 50 health and takes 100, so the first hit kills it and starts the wait for the
// explosion.
TEST_F(FCharacterDeathDelay, AnExplosionLaterThanTheEndDelayHappensBeforeTheHandBack)
{
	ATestFighter* Attacker = Take(1, FVector::ZeroVector);
	ATestFighter* Victim = Take(99, FVector(100.0, 0.0, 0.0), FFighterSetup{50, 10, 200.0f, 1.0});
	ASSERT_TRUE(Attacker && Victim);
	Victim->Hit(Attacker, nullptr, PlainHit(Attacker, 100), QVUnitInt());
	ASSERT_TRUE(Victim->IsDead());
	EXPECT_EQ(Victim->DeathActionKey_, FName(TEXT("Default")));
	EXPECT_FALSE(Victim->IsRagdoll()) << "an exploding body takes no ragdoll";
	// After 4 s the usual end delay of 3 s is over but the explosion at 5 s is still to come, so
	// only a hand-back that waits for it leaves the body spawned.
	Harness.AdvanceSeconds(4.0);
	EXPECT_TRUE(Victim->IsSpawned()) << "still waiting for its explosion";
	// This makes 8.5 s in all, enough even if a full end delay of 3 s follows the explosion at 5
	// s.
	Harness.AdvanceSeconds(4.5);
	EXPECT_FALSE(Victim->IsSpawned());
}

TEST_F(FCharacterArena, KnockBackAndAirFlightFigures)
{
	ATestFighter* A = Take(99, FVector::ZeroVector);
	ASSERT_NE(A, nullptr);
	UCharacterMovementComponent* Move = A->GetCharacterMovement();
	ASSERT_NE(Move, nullptr);

	// An upward Z of 100 under gravity -980 launches at sqrt(2 x 100 x 980), about 443; the lock lasts
	// 1 / (friction x factor) s, or 1 s without friction.
	struct FPush
	{
		FVector Impulse;
		float Friction;
		FVector Launch;
		float Lock;
	};
	// Only an upward Z is turned into a launch speed; the sideways 300 and the downward -50 pass
	// unchanged. With friction 2 and factor 2 the lock is 1 / (2 x 2) = 0.25 s.
	const FPush Pushes[] = {
		{FVector(0.0, 0.0, 100.0), 0.0f, FVector(0.0, 0.0, std::sqrt(2.0 * 100.0 * 980.0)), 1.0f},
		{FVector(300.0, 0.0, 0.0), 2.0f, FVector(300.0, 0.0, 0.0), 0.25f},
		{FVector(0.0, 0.0, -50.0), 0.0f, FVector(0.0, 0.0, -50.0), 1.0f},
	};
	for (const FPush& P : Pushes)
	{
		// Clears the lock and the pending impulse of the push before, because impulses add up
		// until the movement component uses them and the next case would read the sum.
		A->MoveLockTime_ = 0.0f;
		Move->ClearAccumulatedForces();
		Move->BrakingFriction = P.Friction;
		Move->BrakingFrictionFactor = 2.0f;
		const float Start = Now();
		A->AddImpulse(P.Impulse);
		EXPECT_NEAR(Move->GetPendingImpulse().Z, P.Launch.Z, 0.01);
		EXPECT_NEAR(Move->GetPendingImpulse().X, P.Launch.X, 0.01);
		// MoveLockTime_ is a point in time and not a length, so the start is taken off before the
		// comparison.
		EXPECT_NEAR(A->MoveLockTime_ - Start, P.Lock, 1e-4);
		EXPECT_TRUE(Move->bUseSeparateBrakingFriction);
		EXPECT_FALSE(A->IsMovable());
	}
	Harness.AdvanceSeconds(1.1);
	EXPECT_FALSE(Move->bUseSeparateBrakingFriction) << "the lock's timer restores the friction";

	// The air flight: weight raised to 10, k = 100 / weight, height k x clamp(Z, 1, 5000).
	struct FFlight
	{
		float Weight;
		FVector Impulse;
		float Height;
	};
	// Weight 100 gives k = 1, and a Z of 0 is raised to 1, so the height is 1. Weight 5 is raised
	// to 10, so k = 10 and 120 becomes 1200. Weight 50 gives k = 2, and 9000 is cut to 5000, which
	// makes 10000.
	for (const FFlight& F : {FFlight{100.0f, FVector(0.0, 0.0, 0.0), 1.0f}, FFlight{5.0f, FVector(0.0, 0.0, 120.0), 1200.0f},
			 FFlight{50.0f, FVector(0.0, 0.0, 9000.0), 10000.0f}})
	{
		// Set back by hand before each case, since a new impulse is refused while a flight is
		// running.
		A->RagdollAirState_ = ERagdollAirState::None;
		A->Weight_ = F.Weight;
		EXPECT_TRUE(A->Ragdoll_AddImpulse(F.Impulse));
		EXPECT_GE(A->Weight_, 10.0f);
		EXPECT_FLOAT_EQ(A->RagdollAir_Height_, F.Height);
		EXPECT_FLOAT_EQ(A->RagdollAir_Duration_, F.Height / 120.0f);
		const float Height = A->RagdollAir_Height_;
		EXPECT_FALSE(A->Ragdoll_AddImpulse(FVector(0.0, 0.0, 4000.0))) << "a flight already running";
		EXPECT_FLOAT_EQ(A->RagdollAir_Height_, Height);
		// An accepted flight listens to the mesh's bone updates. The handle is used here before
		// the next flight can overwrite it, or the old binding could no longer be removed.
		A->GetMesh()->OnBoneTransformsFinalized.Remove(A->RagdollAirDelegateHandle_);
	}
	A->RagdollAirState_ = ERagdollAirState::None;
}

TEST_F(FCharacterArena, RangeHitsTakeAtMostTheirTargetNumber)
{
	ATestFighter* Attacker = Take(1, FVector::ZeroVector);
	ASSERT_NE(Attacker, nullptr);
	// The attacker and five monsters are out at the same time, so the pool needs room for six.
	Spawner->Pool->PoolSize = 6;
	Spawner->Pool->InitializeObjectPool();
	TArray<ATestFighter*> Monsters;
	for (int32 I = 0; I < 5; ++I)
	{
		// The monsters stand in a row from Y -100 to 100. The farthest is about 141 from the
		// attacker, well inside the radius of 400, so the target number alone decides how many are
		// hit.
		ATestFighter* M = Take(99, FVector(100.0, -100.0 + 50.0 * I, 0.0), FFighterSetup{100000, 10, 200.0f, 1.0});
		ASSERT_NE(M, nullptr);
		Monsters.Add(M);
	}
	Attacker->SetEnemyPresent(Monsters[0]);
	FHitCollision Shape;
	Shape.ShapeType = EHitCollisionShape::Sphere;
	Shape.Radius = 400.0f;
	// Zero means no limit and not no targets. A limit equal to or above the number in reach, 5 or
	// 7, takes all five. Starting with 2 also shows that the list of hit targets begins anew with
	// each call.
	for (int32 Limit : {2, 0, 5, 7})
	{
		FHitParam Hit = PlainHit(Attacker, 10);
		Hit.HitData.RangeHitTargetNum = Limit;
		FImpulseData Impulse;
		Attacker->AN_HitRange(Hit, Shape, Impulse, nullptr);
		EXPECT_EQ(Attacker->Cach_HitTargets.Num(), Limit == 2 ? 2 : 5) << "limit " << Limit;
	}
}

TEST_F(FCharacterArena, StateSoundsKeepTheirIntervalsAndTheFirstRequestOnlyStartsTheClock)
{
	ATestFighter* A = Take(99, FVector::ZeroVector);
	ASSERT_NE(A, nullptr);
	for (ECharState State : {ECharState::CS_Stand, ECharState::CS_Attack, ECharState::CS_Death, ECharState::CS_Hit})
	{
		// The cue is named after its state, which lets the recorder's calls be told apart by sound
		// name.
		USoundCue* Cue = NewObject<USoundCue>(A, USoundCue::StaticClass(), FName(*StaticEnum<ECharState>()->GetNameStringByValue(int64(State))));
		A->StateSounds_.Add(State, Cue);
	}
	auto Plays = [](const TCHAR* Name) {
		int32 N = 0;
		for (const FAudioCallRecord& Call : FAudioRecorder::Get().GetCalls(EAudioCall::PlayAtLocation))
		{
			N += Call.SoundName == Name ? 1 : 0;
		}
		return N;
	};
	FAudioRecorder::Get().Reset();
	struct FStep
	{
		double Wait;
		ECharState State;
		const TCHAR* Name;
		int32 PlaysAfter;
	};
	// PlaysAfter is the running total for that sound, not the plays of one step. Stand stays
	// silent at 0 and 1.0 s and plays at 2.1 s, Hit plays 1.0 s after its first request, and
	// Attack is still silent after 5 s. Death keeps no clock: it sounds at the first request and
	// again without any wait.
	const FStep Steps[] = {
		{0.0, ECharState::CS_Stand, TEXT("CS_Stand"), 0},
		{1.0, ECharState::CS_Stand, TEXT("CS_Stand"), 0},
		{1.1, ECharState::CS_Stand, TEXT("CS_Stand"), 1},
		{0.0, ECharState::CS_Death, TEXT("CS_Death"), 1},
		{0.0, ECharState::CS_Death, TEXT("CS_Death"), 2},
		{0.0, ECharState::CS_Hit, TEXT("CS_Hit"), 0},
		{1.0, ECharState::CS_Hit, TEXT("CS_Hit"), 1},
		{5.0, ECharState::CS_Attack, TEXT("CS_Attack"), 0},
		{5.0, ECharState::CS_Attack, TEXT("CS_Attack"), 0},
	};
	for (const FStep& S : Steps)
	{
		Harness.AdvanceSeconds(S.Wait);
		UQVGameUtil::PlayBattleSoundStartFrame();
		A->PlayStateSound(S.State);
		EXPECT_EQ(Plays(S.Name), S.PlaysAfter) << S.Name << " after " << S.Wait;
	}
}

TEST_F(FCharacterArena, OnlyALivingHandedOutCharacterBecomesTheEnemy)
{
	ATestFighter* A = Take(1, FVector::ZeroVector);
	ATestFighter* Enemy = Take(99, FVector(300.0, 0.0, 0.0));
	ASSERT_TRUE(A && Enemy);
	A->SetEnemyPresent(Enemy);
	EXPECT_EQ(A->GetEnemyPresent(), Enemy);
	// Choosing an enemy also takes over its place as the target location, with no tick in between.
	EXPECT_EQ(A->TargetLocation_, Enemy->GetActorLocation());
	ATestFighter* Dead = Take(99, FVector(500.0, 0.0, 0.0));
	ASSERT_NE(Dead, nullptr);
	Dead->SetState(ECharState::CS_Death, 0);
	A->SetEnemyPresent(Dead);
	EXPECT_EQ(A->GetEnemyPresent(), Enemy) << "a dead character is ignored";
	Enemy->ReturnToPool();
	// Code that asks for the present enemy can therefore get an actor that is already back in its
	// pool, until the next tick or a null request clears it.
	EXPECT_EQ(A->GetEnemyPresent(), Enemy) << "kept until the tick drops it";
	A->SetEnemyPresent(Enemy);
	A->SetEnemyPresent(nullptr);
	EXPECT_EQ(A->GetEnemyPresent(), nullptr);
}

// The bonus needs both a burning victim and a flame hit: 100 x 1.2 = 120. Either one alone leaves
// the damage at 100.
TEST_F(FCharacterArena, AFlameHitOnABurningVictimDealsOneAndAFifthTimesAsMuch)
{
	ATestFighter* Attacker = Take(1, FVector::ZeroVector);
	ATestFighter* Victim = Take(99, FVector(100.0, 0.0, 0.0), FFighterSetup{100000, 10, 200.0f, 1.0});
	ASSERT_TRUE(Attacker && Victim);
	Harness.AdvanceSeconds(0.1);
	struct FCase
	{
		bool bBurning;
		EDamageType Type;
		int64 Expected;
	};
	const FCase Cases[] = {
		{false, EDamageType::Flame, 100},
		{true, EDamageType::Physical, 100},
		{true, EDamageType::Flame, 120},
	};
	// The order of the cases matters. The burn is set once and never taken off, so the case
	// without it has to come first.
	for (const FCase& C : Cases)
	{
		if (C.bBurning && !Victim->CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Flame))
		{
			FMesmerizedInfo Flame;
			Flame.MesState = EMesmerizedState::Flame;
			Flame.RemainTime = 30.0f;
			Victim->SetMesmerizedStateWithInfo(Flame, FSimpleStatus(), false);
			ASSERT_TRUE(Victim->CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Flame));
		}
		FHitParam Hit = PlainHit(Attacker, 100);
		Hit.HitData.DamageType = C.Type;
		const int64 Before = HP(Victim);
		Victim->Hit(Attacker, nullptr, Hit, QVUnitInt());
		EXPECT_EQ(Before - HP(Victim), C.Expected) << int32(C.Type) << (C.bBurning ? " burning" : "");
	}
}

TEST_F(FCharacterArena, ASingleTargetHitReachesTheAttackRangePlusBothRadii)
{
	// Range 200 plus two capsule radii of 34: a target up to 268 away is hit.
	struct FCase
	{
		double Distance;
		bool bHit;
	};
	// The cases sit on both sides of the limit: 268 itself still counts as in reach and 269 does
	// not.
	for (const FCase& C : {FCase{150.0, true}, FCase{268.0, true}, FCase{269.0, false}})
	{
		ATestFighter* Attacker = Take(1, FVector::ZeroVector, FFighterSetup{1000, 100, 200.0f, 1.0});
		ATestFighter* Target = Take(99, FVector(C.Distance, 0.0, 0.0), FFighterSetup{100000, 10, 200.0f, 1.0});
		ASSERT_TRUE(Attacker && Target);
		Attacker->SetEnemyPresent(Target);
		const int64 Before = HP(Target);
		FHitParam Hit = PlainHit(Attacker, 100);
		Attacker->AN_HitTarget(Hit, FImpulseData());
		EXPECT_EQ(Before - HP(Target), C.bHit ? 100 : 0) << C.Distance;
		EXPECT_EQ(Attacker->Cach_HitTargets.Num(), C.bHit ? 1 : 0);
		if (C.bHit)
		{
			// The hit lands on the target's capsule, on the side facing the attacker.
			EXPECT_NEAR(Target->LastHitLocation_.X, 0.0, 1e-6);
		}
		// Both go back to the pool, so that the next distance starts with a fresh pair and an
		// empty list of hit targets.
		Attacker->ReturnToPool();
		Target->ReturnToPool();
	}
}

TEST_F(FCharacterArena, SkillChoiceWeighsReadySkillsAndChoosesTheFirstOfZeroWeights)
{
	ATestFighter* A = Take(1, FVector::ZeroVector);
	ATestFighter* Enemy = Take(99, FVector(100.0, 0.0, 0.0));
	ASSERT_TRUE(A && Enemy);
	A->SetEnemyPresent(Enemy);
	// Enters a skill in all three maps by hand: its row, its start time and the time it is ready.
	// The range of 10000 keeps the distance to the enemy out of the choice.
	auto AddSkill = [&](int32 ID, int32 Probability, float ReadyAt) {
		FSkillRow Row;
		Row.SkillID = ID;
		Row.Probability = Probability;
		Row.Range = 10000.0f;
		A->SkillTables_.Add(ID, Row);
		A->StartSkillTime_.Add(ID, 0.0f);
		A->NextSkillTime_.Add(ID, ReadyAt);
	};
	AddSkill(1001, 0, 0.0f);
	AddSkill(1002, 0, 0.0f);
	// Has the only weight above zero but is not ready until 1000 s, so it would win if the
	// cool-down were ignored.
	AddSkill(1003, 50, 1000.0f);
	// The choice among weighted skills is a matter of chance, so it is repeated to show that
	// weights adding up to zero give the same answer every time.
	for (int32 I = 0; I < 20; ++I)
	{
		AQVCharacter* Target = nullptr;
		EXPECT_EQ(A->GetSkillAvailable(Target), 1001) << "weights 0 and 0: the first";
		EXPECT_EQ(Target, Enemy);
	}
	// A skill without a cool-down entry is not ready.
	A->NextSkillTime_.Remove(1001);
	A->NextSkillTime_.Remove(1002);
	// Zero stands for no skill. The first two have lost their entries and 1003 is still cooling
	// down, so nothing is left to choose from.
	EXPECT_EQ(A->GetSkillAvailable(), 0);
}

// Only the victim is hit. The others can freeze only through the spread, which goes by distance
// from the victim and by the victim's team.
TEST_F(FCharacterArena, AFreezeSpreadsToTheVictimsTeamWithinFourHundred)
{
	Spawner->Pool->PoolSize = 5;
	Spawner->Pool->InitializeObjectPool();
	ATestFighter* Attacker = Take(1, FVector::ZeroVector);
	ATestFighter* Victim = Take(99, FVector(100.0, 0.0, 0.0), FFighterSetup{100000, 10, 200.0f, 1.0});
	ATestFighter* Near = Take(99, FVector(450.0, 0.0, 0.0), FFighterSetup{100000, 10, 200.0f, 1.0});
	ATestFighter* Far = Take(99, FVector(900.0, 0.0, 0.0), FFighterSetup{100000, 10, 200.0f, 1.0});
	ATestFighter* Ally = Take(1, FVector(100.0, 100.0, 0.0), FFighterSetup{100000, 10, 200.0f, 1.0});
	ASSERT_TRUE(Attacker && Victim && Near && Far && Ally);
	Harness.AdvanceSeconds(0.1);
	FHitParam Hit = PlainHit(Attacker, 10);
	FMesmerizedInfo Freeze;
	Freeze.MesState = EMesmerizedState::Freeze;
	// A probability of 100 takes chance out of the freeze, so one hit is enough for a firm result.
	Freeze.Probability = 100.0f;
	Freeze.RemainTime = 5.0f;
	Hit.HitData.MesList.Add(Freeze);
	Victim->Hit(Attacker, nullptr, Hit, QVUnitInt());
	struct FCase
	{
		ATestFighter* Character;
		bool bFrozen;
		const char* Name;
	};
	// Measured from the victim at X 100, the one at 450 is 350 away and freezes, while the one at
	// 900 is 800 away and does not. The attacker's teammate stands just 100 away, so only its team
	// spares it.
	for (const FCase& C : {FCase{Victim, true, "victim"}, FCase{Near, true, "350 away"}, FCase{Far, false, "800 away"},
			 FCase{Ally, false, "other team"}})
	{
		EXPECT_EQ(C.Character->CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Freeze), C.bFrozen) << C.Name;
	}
}
