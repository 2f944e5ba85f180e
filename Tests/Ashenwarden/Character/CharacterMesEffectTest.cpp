// Crowd control: admission, selection, the holding states, interval damage and clearing.
#include <gtest/gtest.h>

#include "CharacterComponentTestHost.h"

using namespace AwCharacterTest;

namespace
{
	// Interval and damage keep their defaults; tests of periodic or instant damage set them on the
	// returned entry.
	FMesmerizedInfo Mes(EMesmerizedState State, float RemainTime, float Value = 0.0f)
	{
		FMesmerizedInfo M;
		M.MesState = State;
		M.RemainTime = RemainTime;
		M.Value = Value;
		return M;
	}

	class CharacterMesEffectTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Host = NewObject<ATestHost>();
			Host->Build();
			// Not divisible by ten on purpose of the freeze check: a tenth is 1234.5, which shows
			// that the fraction is dropped.
			Host->Status->SetMaxHP(FBigInteger(12345));
			Host->Status->ResetCurrentHP();
		}
		void TearDown() override
		{
			Host->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
		}

		// SetMesmerizedState can write to the entry it is given, for example to cap its time.
		// Because Info is a copy, the caller doesn't see that; a test that wants to must call the
		// component directly.
		void Apply(FMesmerizedInfo Info) { Host->Mes->SetMesmerizedState(Info); }
		float Selected(EMesmerizedState State) const
		{
			const FMesmerizedInfo* Info = Host->Mes->GetMesmerizedStatePtr(State);
			// -1 stands for no selected entry, as distinct from an entry whose value is 0.
			return Info ? Info->Value : -1.0f;
		}

		ATestHost* Host = nullptr;
	};
}

TEST_F(CharacterMesEffectTest, ASecondStunOnlyStacksAndTheStrongerIsSelected)
{
	Apply(Mes(EMesmerizedState::Stun, 2.0f, 10.0f));
	EXPECT_EQ(Host->State, ECharState::CS_Mesmerized);
	// "SetState(5)" is how the host logs the change to CS_Mesmerized. The count is still 1 after
	// the second stun, so stacking doesn't enter the state again.
	EXPECT_EQ(Host->Count(TEXT("SetState(5)")), 1);
	EXPECT_FALSE(Host->Mes->IsMovable());
	EXPECT_TRUE(Host->Mes->IsComponentTickEnabled());
	Apply(Mes(EMesmerizedState::Stun, 4.0f, 20.0f));
	EXPECT_EQ(Selected(EMesmerizedState::Stun), 20.0f);
	EXPECT_EQ(Host->Count(TEXT("SetState(5)")), 1);
	// Both end: the owner stands up on the tick that removes the container.
	Host->Mes->MesmerizedTick(4.0f);
	EXPECT_FALSE(Host->Mes->FindMesmerizedState(EMesmerizedState::Stun));
	EXPECT_EQ(Host->State, ECharState::CS_Stand);
	EXPECT_TRUE(Host->Mes->IsMovable());
}

TEST_F(CharacterMesEffectTest, PlayerCapsAndRefusals)
{
	Host->Category = ECharacterCategory::Player;
	FMesmerizedInfo Stun = Mes(EMesmerizedState::Stun, 5.0f);
	Host->Mes->SetMesmerizedState(Stun);
	// The cap is written back into the entry passed in, so the 5 seconds asked for become 3 in the
	// test's own variable.
	EXPECT_FLOAT_EQ(Stun.RemainTime, 3.0f);
	FMesmerizedInfo Freeze = Mes(EMesmerizedState::Freeze, 5.0f);
	Host->Mes->SetMesmerizedState(Freeze);
	EXPECT_FALSE(Host->Mes->FindMesmerizedState(EMesmerizedState::Freeze));
	// The refusal comes before the freeze damage, so a player loses no HP to it either.
	EXPECT_TRUE(Host->FlatDamages.IsEmpty());
}

TEST_F(CharacterMesEffectTest, AdmissionIsRefusedByImmunitiesAndDeath)
{
	struct FCase
	{
		int32 IgnoreMes;
		int32 IgnoreAir;
		bool bDead;
		EMesmerizedState State;
		bool bAdmitted;
	};
	// Immunity to crowd control refuses even Flame, which doesn't hold its target. Immunity to
	// Airborne refuses that one state and still lets Slow in. Death refuses a state that would
	// otherwise be admitted.
	const FCase Cases[] = {
		{1, 0, false, EMesmerizedState::Flame, false},
		{0, 1, false, EMesmerizedState::Airborne, false},
		{0, 1, false, EMesmerizedState::Slow, true},
		{0, 0, true, EMesmerizedState::Slow, false},
		{0, 0, false, EMesmerizedState::Airborne, true},
	};
	for (const FCase& C : Cases)
	{
		// Death and immunity from the previous case are lifted before the containers are cleared,
		// because a dead owner doesn't react to a clearing entry.
		Host->bDead = false;
		Host->IgnoreMesmerized = 0;
		Host->Mes->SetMesmerizedState(EMesmerizedState::None);
		// Emptied after the clearing, which can log calls of its own, so the counts below belong
		// to this case alone.
		Host->Calls.Empty();
		Host->IgnoreMesmerized = C.IgnoreMes;
		Host->IgnoreAirborn = C.IgnoreAir;
		Host->bDead = C.bDead;
		Apply(Mes(C.State, 2.0f));
		EXPECT_EQ(Host->Mes->FindMesmerizedState(C.State), C.bAdmitted) << int32(C.State);
		const bool bStops = C.bAdmitted && C.State == EMesmerizedState::Airborne;
		EXPECT_EQ(Host->Count(TEXT("StopAllMontages")), bStops ? 1 : 0);
		EXPECT_EQ(Host->Count(TEXT("StopActiveMovement")), bStops ? 1 : 0);
	}
}

TEST_F(CharacterMesEffectTest, TheFifthDarknessConsumesAllFive)
{
	for (int32 I = 0; I < 4; ++I)
	{
		// The entries differ in time and value, yet none replaces another: all four are kept until
		// the fifth arrives.
		Apply(Mes(EMesmerizedState::Darkness, 5.0f + I, float(I)));
	}
	EXPECT_EQ(Host->Mes->GetMesmerizedInfoList()[0].MesInfoList.Num(), 4);
	Apply(Mes(EMesmerizedState::Darkness, 9.0f));
	// The container outlives its entries until the next tick. Code that finds a state must
	// therefore be ready for an empty list.
	EXPECT_TRUE(Host->Mes->FindMesmerizedState(EMesmerizedState::Darkness));
	EXPECT_EQ(Host->Mes->GetMesmerizedInfoList()[0].MesInfoList.Num(), 0);
	Host->Mes->MesmerizedTick(0.1f);
	EXPECT_FALSE(Host->Mes->FindMesmerizedState(EMesmerizedState::Darkness));
}

TEST_F(CharacterMesEffectTest, OfEqualValuesTheFirstArrivedStaysSelected)
{
	Apply(Mes(EMesmerizedState::Slow, 2.0f, 30.0f));
	// Unlike with buffs, a longer time doesn't win between equal values. The first entry stays
	// selected until it ends, and by then the second has 6 - 2 = 4 seconds left.
	Apply(Mes(EMesmerizedState::Slow, 6.0f, 30.0f));
	EXPECT_EQ(Host->Mes->GetMesmerizedStatePtr(EMesmerizedState::Slow)->RemainTime, 2.0f);
	Host->Mes->MesmerizedTick(2.0f);
	EXPECT_FLOAT_EQ(Host->Mes->GetMesmerizedStatePtr(EMesmerizedState::Slow)->RemainTime, 4.0f);
	// The end of the state refreshes the move speed.
	const int32 Before = Host->Count(TEXT("RefreshMoveSpeed"));
	Host->Mes->MesmerizedTick(4.0f);
	EXPECT_GT(Host->Count(TEXT("RefreshMoveSpeed")), Before);
}

TEST_F(CharacterMesEffectTest, IntervalDamageAtMostOncePerTickWithTheRemainderCarried)
{
	struct FCase
	{
		float Frame;
		int32 Frames;
		TArray<int32> EventFrames;
	};
	// With frames of 0.3 the sum reaches 1.2 at frame 4 and 0.2 is kept, so frame 7 gives 1.1 and
	// the second event. Without the remainder that event would come at frame 8. A frame of 2.5
	// holds two whole intervals but still gives one event.
	const FCase Cases[] = {
		{0.3f, 8, {4, 7}},
		{0.5f, 4, {3}},  // exactly 1.0 after two frames is no event yet
		{2.5f, 1, {1}},
	};
	for (const FCase& C : Cases)
	{
		// Removes the flame of the previous case together with its collected time, so each case
		// counts from zero.
		Host->Mes->SetMesmerizedState(EMesmerizedState::None);
		Host->EntryDamageWeights.Empty();
		// 100 seconds outlast every case, so no event is lost to the state ending.
		FMesmerizedInfo Flame = Mes(EMesmerizedState::Flame, 100.0f);
		Flame.TimeInterval = 1.0f;
		Flame.Damage = 40.0f;
		Apply(Flame);
		TArray<int32> Events;
		for (int32 F = 1; F <= C.Frames; ++F)
		{
			const int32 Before = Host->EntryDamageWeights.Num();
			Host->Mes->MesmerizedTick(C.Frame);
			if (Host->EntryDamageWeights.Num() > Before)
			{
				Events.Add(F);
			}
		}
		EXPECT_EQ(Events, C.EventFrames) << C.Frame;
		ASSERT_FALSE(Host->EntryDamageWeights.IsEmpty());
		EXPECT_FLOAT_EQ(Host->EntryDamageWeights[0], 0.4f);
	}
}

TEST_F(CharacterMesEffectTest, InstantDamageOnlyWhenTheStateArrives)
{
	FMesmerizedInfo Blood = Mes(EMesmerizedState::Blood, 0.0f);
	Blood.Damage = 50.0f;
	Apply(Blood);
	EXPECT_EQ(Host->EntryDamageWeights.Num(), 1);
	// An entry with no time left is still admitted as new, and goes at the next tick.
	EXPECT_TRUE(Host->Mes->FindMesmerizedState(EMesmerizedState::Blood));
	Blood.RemainTime = 3.0f;
	// The state is already present, so this entry only joins it and the instant damage isn't dealt
	// again.
	Apply(Blood);
	EXPECT_EQ(Host->EntryDamageWeights.Num(), 1);
	Host->Mes->MesmerizedTick(0.1f);
	// The tick drops the entry that had no time, but the one with 3 seconds keeps the state alive.
	EXPECT_TRUE(Host->Mes->FindMesmerizedState(EMesmerizedState::Blood));
}

TEST_F(CharacterMesEffectTest, FreezeTakesATenthOfMaxHpAndHoldsUntilItEnds)
{
	Apply(Mes(EMesmerizedState::Freeze, 1.0f));
	ASSERT_EQ(Host->FlatDamages.Num(), 1);
	EXPECT_EQ(Host->FlatDamages[0].GetInt64(), 1234);
	EXPECT_EQ(Host->State, ECharState::CS_Mesmerized);
	// A rate of 0 stops the animation for as long as the freeze holds; its end must bring back
	// both the rate and the standing state.
	EXPECT_EQ(Host->PlayRate, 0.0f);
	Host->Mes->MesmerizedTick(1.0f);
	EXPECT_EQ(Host->State, ECharState::CS_Stand);
	EXPECT_EQ(Host->PlayRate, 1.0f);

	Host->IgnoreFreezeDamage = 1;
	Apply(Mes(EMesmerizedState::Freeze, 1.0f));
	// The one record is from the first freeze; the second adds none.
	EXPECT_EQ(Host->FlatDamages.Num(), 1);
}

TEST_F(CharacterMesEffectTest, ElectronicShocksBreakOffTheOwnersAction)
{
	FMesmerizedInfo Shock = Mes(EMesmerizedState::Electronic, 10.0f);
	// The tick of 0.6 exceeds this interval once. Damage stays unset, so the shock interrupts the
	// attack without an entry damage.
	Shock.TimeInterval = 0.5f;
	Host->State = ECharState::CS_Attack;
	Apply(Shock);
	Host->Mes->MesmerizedTick(0.6f);
	EXPECT_EQ(Host->State, ECharState::CS_Stand);
	EXPECT_EQ(Host->Count(TEXT("StopMovement")), 1);
	EXPECT_TRUE(Host->EntryDamageWeights.IsEmpty());
}

TEST_F(CharacterMesEffectTest, ClearingAndDeath)
{
	Apply(Mes(EMesmerizedState::Stun, 5.0f));
	Apply(Mes(EMesmerizedState::Slow, 5.0f, 20.0f));
	// Clearing acts at once, without waiting for a tick: both containers go, the owner stands up
	// and the tick is switched off.
	Host->Mes->SetMesmerizedState(EMesmerizedState::None);
	EXPECT_TRUE(Host->Mes->GetMesmerizedInfoList().IsEmpty());
	EXPECT_EQ(Host->Count(TEXT("StopAnimMontage")), 1);
	EXPECT_EQ(Host->State, ECharState::CS_Stand);
	EXPECT_FALSE(Host->Mes->IsComponentTickEnabled());

	// At death the containers stay (the body keeps its look) but the tick stops.
	Apply(Mes(EMesmerizedState::Frost, 5.0f, 20.0f));
	// bDead is still false here, so it is the event alone that stops the tick.
	Host->DeathEvent.Broadcast(nullptr);
	EXPECT_TRUE(Host->Mes->FindMesmerizedState(EMesmerizedState::Frost));
	EXPECT_FALSE(Host->Mes->IsComponentTickEnabled());
	Host->bDead = true;
	// For a living owner None clears everything. A dead one ignores it, so Frost stays until
	// ClearData, which works regardless of death.
	Apply(Mes(EMesmerizedState::None, 0.0f));
	EXPECT_TRUE(Host->Mes->FindMesmerizedState(EMesmerizedState::Frost));

	Host->Mes->ClearData();
	EXPECT_TRUE(Host->Mes->GetMesmerizedInfoList().IsEmpty());
	// Without an owner nothing is admitted until the next InitMesEffect.
	Host->bDead = false;
	Apply(Mes(EMesmerizedState::Slow, 5.0f));
	EXPECT_FALSE(Host->Mes->FindMesmerizedState(EMesmerizedState::Slow));
}

TEST_F(CharacterMesEffectTest, FrostRefreshesBothSpeedsAndRemovalEndsAStateAtOnce)
{
	Apply(Mes(EMesmerizedState::Frost, 5.0f, 20.0f));
	// Frost slows animation and movement alike, so its arrival refreshes each exactly once.
	EXPECT_EQ(Host->Count(TEXT("RefreshAnimationSpeed")), 1);
	EXPECT_EQ(Host->Count(TEXT("RefreshMoveSpeed")), 1);
	// A weaker stack changes no selection, so nothing is refreshed.
	Apply(Mes(EMesmerizedState::Frost, 5.0f, 10.0f));
	EXPECT_EQ(Host->Count(TEXT("RefreshMoveSpeed")), 1);
	Apply(Mes(EMesmerizedState::Airborne, 5.0f));
	// Removal takes effect without a tick and touches just the named state: the owner can move
	// again while Frost keeps its stronger entry of 20.
	Host->Mes->RemoveMesmerizeState(EMesmerizedState::Airborne);
	EXPECT_FALSE(Host->Mes->FindMesmerizedState(EMesmerizedState::Airborne));
	EXPECT_TRUE(Host->Mes->IsMovable());
	EXPECT_EQ(Host->Mes->GetMesmerizedStatePtr(EMesmerizedState::Frost)->Value, 20.0f);
	// A state that was never applied gives null, so callers must check before reading.
	EXPECT_EQ(Host->Mes->GetMesmerizedStatePtr(EMesmerizedState::Panic), nullptr);
}
